#include "sealjob.h"

#include "joberror.h"
#include "randominrange.h"
#include "sealmeasure.h"

namespace Word {

QPointF SealPlacement(const PageSetup &setup, const QSizeF &seal, int position)
{
    const auto whole = [](double points) { return static_cast<qint64>(SealMeasure::roundHalfEven(points)); };
    // The page's horizontal and vertical extent as it lies: Writer, like Word, reports a
    // landscape page with its longer side as the width.
    const qint64 across = whole(setup.pageWidth) - whole(setup.leftMargin) - whole(setup.rightMargin);
    const qint64 down = whole(setup.pageHeight) - whole(setup.topMargin) - whole(setup.bottomMargin);
    const double right = static_cast<double>(across) - seal.width();
    const double bottom = static_cast<double>(down) - seal.height();
    switch (position) {
    case TopLeft:
        return {0, 0};
    case TopRight:
        return {right, 0};
    case Center:
        return {right / 2, bottom / 2};
    case BottomLeft:
        return {0, bottom};
    case BottomRight:
        return {right, bottom};
    default:
        throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, {},
                       QStringLiteral("Unknown seal position %1 (1 to 5)").arg(position));
    }
}

SealJobResult InsertPicOk(WordProcessor &processor, const SealJobOptions &options, const JobProgress &progress)
{
    QSizeF size;
    if (options.customSize) {
        size = *options.customSize;
    } else {
        size = SealMeasure::GetImagePixelSize(options.picturePath);
        if (size.isEmpty())
            throw JobError(JobError::Kind::PictureUnreadable, JobError::Subject::Seal, options.picturePath);
    }
    // Checked before the document is touched, so a wrong position stamps nothing.
    SealPlacement(PageSetup{}, size, options.position);

    const std::unique_ptr<WordDocument> document = processor.open(options.documentPath);
    PagesAndPictures &layout = document->require<PagesAndPictures>();
    const int pages = layout.pageCount();
    const QPointF place = SealPlacement(layout.firstPageSetup(), size, options.position);
    if (progress)
        progress(0, pages);
    SealJobResult result;
    for (int page = 1; page <= pages; ++page) {
        FloatingPicture picture;
        picture.path = options.picturePath;
        picture.size = size;
        picture.position = place;
        picture.rotation = options.randomRotation ? RandomInRange(0, 360) : 0;
        layout.addFloatingPictureOnPage(page, picture);
        result.count = page;
        if (progress)
            progress(page, pages);
    }
    if (!options.saveAs.isEmpty())
        document->saveAs(options.saveAs);
    return result;
}

} // namespace Word
