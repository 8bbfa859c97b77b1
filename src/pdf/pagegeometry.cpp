#include "pagegeometry.h"

PageGeometry::PageGeometry(const QRectF &visibleBox, int rotate)
    : m_box(visibleBox.normalized())
{
    const int turned = ((rotate % 360) + 360) % 360;
    m_rotate = turned % 90 == 0 ? turned : 0;
}

QSizeF PageGeometry::viewSize() const
{
    return m_rotate % 180 == 0 ? m_box.size() : m_box.size().transposed();
}

QTransform PageGeometry::placement() const
{
    // /Rotate turns the page clockwise for display, so the view's lower-left corner is the
    // box corner that the turn brings there, and the view's axes run along the box's edges.
    const double x0 = m_box.left();
    const double y0 = m_box.top(); // lower edge: QRectF's "top" is its smaller y
    const double x1 = m_box.right();
    const double y1 = m_box.bottom();
    switch (m_rotate) {
    case 90:
        return QTransform(0, 1, -1, 0, x1, y0);
    case 180:
        return QTransform(-1, 0, 0, -1, x1, y1);
    case 270:
        return QTransform(0, -1, 1, 0, x0, y1);
    default:
        return QTransform(1, 0, 0, 1, x0, y0);
    }
}

QPointF SealCornerFlush(SealPosition position, const QSizeF &page, const QSizeF &seal)
{
    switch (position) {
    case SealPosition::TopLeft:
        return {0, page.height() - seal.height()};
    case SealPosition::TopRight:
        return {page.width() - seal.width(), page.height() - seal.height()};
    case SealPosition::Centre:
        return {page.width() / 2 - seal.width() / 2, page.height() / 2 - seal.height() / 2};
    case SealPosition::BottomLeft:
        return {0, 0};
    case SealPosition::BottomRight:
        return {page.width() - seal.width(), 0};
    }
    return {};
}
