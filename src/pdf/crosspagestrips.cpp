/*
 * Builds the cross-page strips of one seal picture. Plan derives the cut length and millimetres
 * per pixel from the edge, the cut size and the picture's resolution. It lets CrossPagePlan::make
 * assign the strips and turns each into a picture region and a size in millimetres. Add registers
 * each region as an image of the document by page, and Draw places one on the selected page.
 */
#include "crosspagestrips.h"

#include "pdfdocument.h"

namespace CrossPageStrips {

namespace {
constexpr double kMmPerInch = 25.4;
}

QList<PlannedStrip> Plan(const QSizeF &pixels, const SealMeasure::Resolution &dpi, const QSize &cutSize,
                         const QSizeF &sealMm, const CrossPageSettings &settings, int pages, const QString &pdfPath,
                         const QString &sealPath)
{
    const bool rows = CrossPagePlan::cutsRows(settings.edge);
    const float across = rows ? dpi.y : dpi.x;
    const int cutLength = rows ? cutSize.height() : cutSize.width();
    // No resolution gives 0, which turns off the minimum strip width in the plan.
    const double mmPerPixel = across > 0 ? kMmPerInch / double(across) : 0.0;
    const CrossPagePlan::Plan plan = CrossPagePlan::make(settings, pages, cutLength, mmPerPixel, pdfPath, sealPath);
    QList<PlannedStrip> strips;
    for (const CrossPagePlan::Strip &strip : plan.strips) {
        // The same arithmetic as the measure of a strip file: pixels over dots per inch.
        const double mm = across > 0 ? strip.span.width / double(across) * kMmPerInch : 0.0;
        strips.append({strip.page, CrossPagePlan::sourceRegion(settings.edge, strip.span, cutLength, pixels),
                       rows ? QSizeF(sealMm.width(), mm) : QSizeF(mm, sealMm.height())});
    }
    return strips;
}

QHash<int, PageStrip> Add(PdfDocument &document, int sealId, const QString &sealPath, const QSize &cutSize,
                          const QSizeF &sealMm, const CrossPageSettings &settings, int pages, const QString &pdfPath)
{
    QHash<int, PageStrip> strips;
    const QList<PlannedStrip> planned = Plan(SealMeasure::GetImagePixelSize(sealPath), SealMeasure::GetImageResolution(sealPath),
                                             cutSize, sealMm, settings, pages, pdfPath, sealPath);
    for (const PlannedStrip &strip : planned)
        strips.insert(strip.page, {document.AddImageRegion(sealId, strip.region), strip.sizeMm});
    return strips;
}

void Draw(PdfDocument &document, const CrossPageSettings &settings, const PageStrip &strip)
{
    document.SelectImage(strip.imageId);
    // placement needs the page size in the unit of sizeMm.
    const QRectF box = CrossPagePlan::placement(settings, QSizeF(document.PageWidth(), document.PageHeight()), strip.sizeMm);
    document.DrawRotatedImage(box.x(), box.y(), box.width(), box.height(), 0);
}

} // namespace CrossPageStrips
