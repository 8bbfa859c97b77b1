/*
 * Lays out watermark rows: first each row's rotated extent, then that many bands centred across
 * the page with equal gaps.
 */
#include "textrowlayout.h"

#include <cmath>

namespace TextRowLayout {

QSizeF rotatedExtent(const QSizeF &line, double angle)
{
    const double theta = angle * 0.017453292519943295769;
    const double c = std::abs(std::cos(theta));
    const double s = std::abs(std::sin(theta));
    return {c * line.width() + s * line.height(), c * line.height() + s * line.width()};
}

QList<QRectF> bands(const QSizeF &page, const QSizeF &line, double angle, int rows)
{
    const QSizeF extent = rotatedExtent(line, angle);
    // For example, a page 297 high with three rows of height 50 gives a gap of (297 − 150) / 4 =
    // 36.75, and bands at y 36.75, 123.5 and 210.25.
    const double gap = (page.height() - rows * extent.height()) / (rows + 1);
    QList<QRectF> result;
    for (int i = 0; i < rows; ++i) {
        const double x = page.width() / 2 - extent.width() / 2;
        const double y = gap + i * (extent.height() + gap);
        result.append(QRectF(QPointF(x, y), extent));
    }
    return result;
}

} // namespace TextRowLayout
