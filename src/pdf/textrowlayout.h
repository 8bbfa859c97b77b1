#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// The bands of evenly spaced watermark rows on a page, in millimetres from the lower-left corner.
namespace TextRowLayout {

// Extent of a line of w × h turned by angle degrees: bw = |cos θ|·w + |sin θ|·h,
// bh = |cos θ|·h + |sin θ|·w.
QSizeF rotatedExtent(const QSizeF &line, double angle);

// `rows` bands of the rotated line's extent, centred across the page, with equal gaps
// (PH − rows·bh) / (rows + 1) below, between and above them; the first band is the lowest. The
// rectangles' y is the band's lower edge. Rows that do not fit overlap and reach below the page;
// nothing is clipped.
QList<QRectF> bands(const QSizeF &page, const QSizeF &line, double angle, int rows);

} // namespace TextRowLayout
