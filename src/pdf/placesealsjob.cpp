/*
 * Loads the source PDF, refuses an output that resolves to the source itself, and checks every
 * hand-placed seal's page before anything is drawn. It then draws in three passes: the placed
 * seals in list order, an optional centred seal on each page, and the optional cross-page strips
 * on the pages the plan names. One SealImages serves all three passes, so each picture path is
 * added to the document only once. drawSeal turns point offsets and sizes into the document's
 * millimetres and flips y to the bottom-up origin. Only after drawing is the output name chosen
 * and the document saved, whole or as an incremental update.
 */
#include "placesealsjob.h"

#include "crosspagestrips.h"
#include "filehelpers.h"
#include "joberror.h"
#include "pdfdocument.h"
#include "pdfprotection.h"
#include "pdfwatermarkjob.h"
#include "sealmeasure.h"
#include "sealscale.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace {

// 72 points per inch over 25.4 mm per inch, about 2.835 points per millimetre.
constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kMmPerInch = 25.4;

// The pictures of a document by path: each file is added once, so its seals and strips share
// one image object in the output.
class SealImages
{
public:
    explicit SealImages(PdfDocument &document)
        : m_document(document)
    {
    }

    struct Image
    {
        int id = 0;
        QSizeF pixels;
    };

    // The cache is keyed by the path string as given, so two spellings of one file add two images.
    // A repeat path returns the stored id and pixel size without touching the file again.
    Image of(const QString &path)
    {
        const auto found = m_images.constFind(path);
        if (found != m_images.constEnd())
            return found.value();
        const Image image{m_document.AddImageFromFile(path), SealMeasure::GetImagePixelSize(path)};
        m_images.insert(path, image);
        return image;
    }

private:
    PdfDocument &m_document;
    QHash<QString, Image> m_images;
};

// Where the batch button puts a seal: centred on the page picture in whole pixels (points).
QPointF centredOffset(const QSizeF &pagePoints, const QSizeF &sealPixels)
{
    // Example: an A4 page of 595.28 × 841.89 points rounds to 595 × 842. A seal of 200.5 × 120
    // truncates to 200 × 120. Integer halves then give (297 − 100, 421 − 60) = (197, 361).
    const int pageWidth = static_cast<int>(std::nearbyint(pagePoints.width()));
    const int pageHeight = static_cast<int>(std::nearbyint(pagePoints.height()));
    return QPointF(pageWidth / 2 - static_cast<int>(sealPixels.width()) / 2,
                   pageHeight / 2 - static_cast<int>(sealPixels.height()) / 2);
}

// The seal's size on the page in points: sizeMm, or one point per pixel.
QSizeF sealPoints(const SealImages::Image &image, const QSizeF &sizeMm)
{
    // Example: sizeMm 40 × 40 gives 113.39 × 113.39 points; an empty size takes one point per
    // pixel.
    return sizeMm.isEmpty() ? image.pixels : sizeMm * kPointsPerMm;
}

// Dividing by kPointsPerMm brings offset and size into the millimetres that PageHeight and
// DrawRotatedImage use. The y passed is the seal's bottom edge measured up from the page bottom.
// Example: on a 297 mm page, a 40 mm seal 10 mm below the top gets y = 297 − 50 = 247.
void drawSeal(PdfDocument &document, const SealImages::Image &image, const QPointF &offsetPoints, const QSizeF &sizeMm)
{
    // The offset runs down from the page's top edge.
    const QSizeF size = sealPoints(image, sizeMm) / kPointsPerMm;
    const QPointF offset = offsetPoints / kPointsPerMm;
    // The image must be selected before the draw call that places it.
    document.SelectImage(image.id);
    document.DrawRotatedImage(offset.x(), document.PageHeight() - (size.height() + offset.y()), size.width(),
                              size.height(), 0);
}

// Every seal is checked before the first one is drawn, so a bad page throws with nothing drawn or
// saved.
void checkPages(const PlaceSealsOptions &options, const QString &pdfPath, int pages)
{
    for (const PlacedSeal &seal : options.seals) {
        if (seal.page < 1 || seal.page > pages) {
            throw JobError(JobError::Kind::Other, JobError::Subject::Pdf, pdfPath,
                           QStringLiteral("Page %1 is out of range: the PDF file %2 has %3 pages.")
                               .arg(seal.page)
                               .arg(pdfPath)
                               .arg(pages));
        }
    }
}

} // namespace

PlaceSealsResult SaveStampedPdf(const PlaceSealsOptions &options, const JobProgress &progress)
{
    const QString pdfPath = options.pdfPath.trimmed();
    PdfDocument document;
    document.LoadFromFile(pdfPath);
    const QFileInfo output(options.outputPath);
    // The exists test matters because QFileInfo::canonicalFilePath is empty for a missing file. A
    // new output therefore never compares equal to the source here.
    if (!options.outputPath.isEmpty() && output.exists() && output.canonicalFilePath() == QFileInfo(pdfPath).canonicalFilePath())
        throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Pdf, options.outputPath,
                       QStringLiteral("it is the source PDF, which is only read"));
    const int pages = document.PageCount();
    // A PDF with no pages is refused before the page checks, which would report every seal as out
    // of range.
    if (pages == 0)
        throw JobError(JobError::Kind::NoPages, JobError::Subject::Pdf, pdfPath);
    checkPages(options, pdfPath, pages);
    const bool incremental = StampsIncrementally(document.Protection(), options.incremental, pdfPath);
    const bool centred = !options.centredSealPath.isEmpty();
    const bool crossPage = !options.crossPageSealPath.isEmpty();
    // Example: 3 placed seals on a 10-page PDF with both the centred and the cross-page seal give
    // 3 + 10 + 10 = 23. The 24 calls to step report 0 through 23 of 23.
    const int steps = static_cast<int>(options.seals.size()) + (centred ? pages : 0) + (crossPage ? pages : 0);
    int done = 0;
    // done advances only when a callback is set; without one the count is never read.
    const auto step = [&] {
        if (progress)
            progress(done++, steps);
    };
    step();

    SealImages images(document);
    for (const PlacedSeal &seal : options.seals) {
        document.SelectPage(seal.page);
        drawSeal(document, images.of(seal.sealPath), seal.offset, seal.sizeMm);
        step();
    }
    if (centred) {
        const SealImages::Image image = images.of(options.centredSealPath);
        for (int page = 1; page <= pages; ++page) {
            document.SelectPage(page);
            // The page size is in millimetres; times kPointsPerMm gives the point size that
            // centredOffset rounds.
            const QSizeF pagePoints = QSizeF(document.PageWidth(), document.PageHeight()) * kPointsPerMm;
            drawSeal(document, image, centredOffset(pagePoints, sealPoints(image, options.sealSizeMm)), options.sealSizeMm);
            step();
        }
    }
    if (crossPage) {
        const SealImages::Image seal = images.of(options.crossPageSealPath);
        // Maps page number to a region of the one stored seal image. A second planned strip for
        // the same page would replace the first.
        QHash<int, CrossPageStrips::PageStrip> strips;
        for (const CrossPageStrips::PlannedStrip &strip : PlanCrossPageSeal(options.crossPageSealPath, options.sealSizeMm,
                                                                             options.crossPageSettings, pages, pdfPath))
            strips.insert(strip.page, {document.AddImageRegion(seal.id, strip.region), strip.sizeMm});
        // Every page counts one step, also a page with no strip, so the progress total stays
        // pages.
        for (int page = 1; page <= pages; ++page) {
            if (const auto strip = strips.constFind(page); strip != strips.constEnd()) {
                document.SelectPage(page);
                CrossPageStrips::Draw(document, options.crossPageSettings, strip.value());
            }
            step();
        }
    }

    const QString folder = options.outputFolder.isEmpty() ? QFileInfo(pdfPath).absolutePath() : options.outputFolder;
    PlaceSealsResult result;
    // An explicit outputPath is used as is, and the save replaces an existing file there.
    result.outputPath = options.outputPath.isEmpty() ? FileHelpers::FirstFreeName(MakeStampedFileName(pdfPath, folder))
                                                     : options.outputPath;
    if (incremental)
        document.SaveIncrementalToFile(result.outputPath);
    else
        document.SaveToFile(result.outputPath);
    result.warnings = document.Warnings();
    return result;
}

QList<CrossPageStrips::PlannedStrip> PlanCrossPageSeal(const QString &sealPath, const QSizeF &sealSizeMm,
                                                       const CrossPageSettings &settings, int pages, const QString &pdfPath)
{
    const QSizeF pixels = SealMeasure::GetImagePixelSize(sealPath);
    const SealMeasure::Resolution dpi = SealMeasure::GetImageResolution(sealPath);
    if (!sealSizeMm.isEmpty()) {
        // A seal of a custom size is cut as rescaled to it: the same parts of the picture, stretched.
        return CrossPageStrips::Plan(pixels, dpi, SealScale::ScaledSealPixelSize(sealPath, sealSizeMm.width(), sealSizeMm.height()),
                                     sealSizeMm, settings, pages, pdfPath, sealPath);
    }
    // Without a custom size, the strips take the picture's size from its resolution. Example: 600
    // × 600 pixels at 300 dpi gives 50.8 × 50.8 mm. An axis with no resolution gets 0 mm.
    const QSizeF ownMm(dpi.x > 0 ? pixels.width() / double(dpi.x) * kMmPerInch : 0.0,
                       dpi.y > 0 ? pixels.height() / double(dpi.y) * kMmPerInch : 0.0);
    return CrossPageStrips::Plan(pixels, dpi, pixels.toSize(), ownMm, settings, pages, pdfPath, sealPath);
}
