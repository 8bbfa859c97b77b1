#include "sealjob.h"

#include "joberror.h"
#include "randominrange.h"
#include "sealmeasure.h"

#include <map>
#include <vector>

namespace Word {

QPointF SealPlacement(const PageSetup &setup, const QSizeF &seal, SealPosition position)
{
    const auto whole = [](double points) { return static_cast<qint64>(SealMeasure::roundHalfEven(points)); };
    // The page's horizontal and vertical extent as it lies: Writer, like Word, reports a
    // landscape page with its longer side as the width.
    const qint64 across = whole(setup.pageWidth) - whole(setup.leftMargin) - whole(setup.rightMargin);
    const qint64 down = whole(setup.pageHeight) - whole(setup.topMargin) - whole(setup.bottomMargin);
    const double right = static_cast<double>(across) - seal.width();
    const double bottom = static_cast<double>(down) - seal.height();
    switch (position) {
    case SealPosition::TopLeft:
        return {0, 0};
    case SealPosition::TopRight:
        return {right, 0};
    case SealPosition::Centre:
        break;
    case SealPosition::BottomLeft:
        return {0, bottom};
    case SealPosition::BottomRight:
        return {right, bottom};
    }
    return {right / 2, bottom / 2};
}

namespace {

// Rounds of checking and mending before the job gives up on a layout that will not settle.
constexpr int kMendRounds = 5;

// What the seals look like on the document as laid out now: the seals on each page.
std::map<int, std::vector<std::size_t>> sealsByPage(std::vector<std::unique_ptr<PlacedPicture>> &seals)
{
    std::map<int, std::vector<std::size_t>> pages;
    for (std::size_t i = 0; i < seals.size(); ++i) {
        if (seals[i])
            pages[seals[i]->page()].push_back(i);
    }
    return pages;
}

} // namespace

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
    const std::unique_ptr<WordDocument> document = processor.open(options.documentPath);
    PagesAndPictures &layout = document->require<PagesAndPictures>();
    int pages = layout.pageCount();
    const PageSetup setup = layout.firstPageSetup();
    // The table's offsets are from the margins; the word processor gets them from the page.
    const QPointF place = SealPlacement(setup, size, options.position) + QPointF(setup.leftMargin, setup.topMargin);
    const auto seal = [&](int page) {
        FloatingPicture picture;
        picture.path = options.picturePath;
        picture.size = size;
        picture.position = place;
        picture.rotation = options.randomRotation ? RandomInRange(0, 360) : 0;
        return layout.addFloatingPictureOnPage(page, picture);
    };

    if (progress)
        progress(0, pages);
    std::vector<std::unique_ptr<PlacedPicture>> seals;
    for (int page = 1; page <= pages; ++page) {
        seals.push_back(seal(page));
        if (progress)
            progress(page, pages);
    }
    // Adding pictures can still move page breaks of a long document (Writer lays out lazily):
    // look at every page of the finished layout, mend what moved, until nothing does.
    for (int round = 0;; ++round) {
        pages = layout.pageCount();
        std::map<int, std::vector<std::size_t>> onPage = sealsByPage(seals);
        bool mended = false;
        for (auto &[page, indexes] : onPage) {
            for (std::size_t extra = 1; extra < indexes.size(); ++extra) {
                seals[indexes[extra]]->remove();
                seals[indexes[extra]].reset();
                mended = true;
            }
        }
        for (int page = 1; page <= pages; ++page) {
            if (onPage.find(page) == onPage.end()) {
                seals.push_back(seal(page));
                mended = true;
            }
        }
        if (!mended)
            break;
        if (round + 1 == kMendRounds)
            throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, options.documentPath,
                           QStringLiteral("The pages of %1 kept moving while the seals were placed").arg(options.documentPath));
    }
    if (progress)
        progress(pages, pages);
    if (!options.saveAs.isEmpty())
        document->saveAs(options.saveAs);
    SealJobResult result;
    result.count = pages;
    return result;
}

} // namespace Word
