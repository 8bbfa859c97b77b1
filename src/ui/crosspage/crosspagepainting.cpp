/*
 * Paints one planned seal strip on a page preview. It maps the box that CrossPagePlan::placement
 * gives in millimetres from the lower-left corner onto the page picture's rectangle.
 */
#include "crosspagepainting.h"

#include <QPainter>

namespace CrossPagePainting {

namespace {
constexpr double kPointsPerMm = 72 / 25.4;
}

void paintStrip(QPainter &painter, const QImage &seal, const CrossPageSettings &settings,
                const CrossPageStrips::PlannedStrip &strip, const QRectF &pageRect, const QSizeF &pagePoints)
{
    // An empty page size would divide by zero in the scales below.
    if (pagePoints.isEmpty())
        return;
    // Millimetres from the lower-left corner, as the save places it, to the page picture.
    const QRectF box = CrossPagePlan::placement(settings, pagePoints / kPointsPerMm, strip.sizeMm);
    const double scaleX = pageRect.width() / pagePoints.width();
    const double scaleY = pageRect.height() / pagePoints.height();
    // box.bottom() is the strip's upper edge in y-up millimetres. Taking it from the page height
    // in points gives the distance from the top. For example, 100 mm on an 842-pt page is 842 −
    // 283.46 = 558.54 pt down.
    const QRectF target(pageRect.left() + box.left() * kPointsPerMm * scaleX,
                        pageRect.top() + (pagePoints.height() - box.bottom() * kPointsPerMm) * scaleY,
                        box.width() * kPointsPerMm * scaleX, box.height() * kPointsPerMm * scaleY);
    // strip.region is the part of the seal that gets scaled into target.
    painter.drawImage(target, seal, strip.region);
}

} // namespace CrossPagePainting
