#pragma once

#include "crosspagestrips.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

// A planned cross-page strip painted on a page picture where the save draws it on the page: the
// same part of the seal, the same size in millimetres, the same place.
namespace CrossPagePainting {

// pageRect: where the page picture lies in the painter's coordinates; pagePoints: the page's size
// as shown, in points.
void paintStrip(QPainter &painter, const QImage &seal, const CrossPageSettings &settings,
                const CrossPageStrips::PlannedStrip &strip, const QRectF &pageRect, const QSizeF &pagePoints);

} // namespace CrossPagePainting
