#pragma once

#include "sealposition.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

// Where a page shows itself: its visible box (CropBox ∩ MediaBox, in default user space) and its
// /Rotate. Stamps are laid out in "view space", points from the lower-left corner of the page as
// the user sees it, y upwards; placement() maps view space into the page's user space.
class PageGeometry
{
public:
    // rotate is any multiple of 90 (negative and above 270 are normalised); other values count
    // as 0, as viewers do.
    PageGeometry(const QRectF &visibleBox, int rotate);

    // Width and height of the page as shown, in points.
    QSizeF viewSize() const;

    // Maps view space to default user space.
    QTransform placement() const;

    int rotate() const { return m_rotate; }

private:
    QRectF m_box; // normalised: x() ≤ right(), y() ≤ bottom() mean lower and upper edges
    int m_rotate = 0;
};

// Lower-left corner of a whole seal at a position on a page as shown (y upwards), flush with the
// page's edges: where the PDF stamp and a signature's seal go.
QPointF SealCornerFlush(SealPosition position, const QSizeF &page, const QSizeF &seal);
