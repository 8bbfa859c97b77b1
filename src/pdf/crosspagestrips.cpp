#include "crosspagestrips.h"

#include "pdfdocument.h"
#include "sealmeasure.h"

namespace CrossPageStrips {

namespace {
constexpr double kMmPerInch = 25.4;
}

QList<SealStrips::SealStrip> Add(PdfDocument &document, int sealId, const QString &sealPath, int cutWidth, int pages)
{
    const QSizeF pixels = SealMeasure::GetImagePixelSize(sealPath);
    const float dpi = SealMeasure::GetImageResolution(sealPath).x;
    const double toSource = pixels.width() / cutWidth;
    const QList<SealStrips::Span> spans = SealStrips::halfFirstSpans(cutWidth, pages);
    SealStrips::requireWholeStrips(spans, cutWidth, sealPath);
    QList<SealStrips::SealStrip> strips;
    for (const SealStrips::Span &span : spans) {
        const QRectF region(span.x * toSource, 0, span.width * toSource, pixels.height());
        strips.append({document.AddImageRegion(sealId, region), dpi > 0 ? span.width / double(dpi) * kMmPerInch : 0.0});
    }
    return strips;
}

void Draw(PdfDocument &document, const SealStrips::SealStrip &strip, double heightMm)
{
    document.SelectImage(strip.imageId);
    document.DrawRotatedImage(document.PageWidth() - strip.widthMm, document.PageHeight() / 2 - heightMm, strip.widthMm,
                              heightMm, 0);
}

} // namespace CrossPageStrips
