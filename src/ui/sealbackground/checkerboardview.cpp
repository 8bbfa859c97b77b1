/*
 * Paints a picture centred over a checkerboard made by tiling one small pixmap, or the bare board
 * while no picture is set. setPicture stores the image and asks for a repaint.
 */
#include "checkerboardview.h"

#include <QPainter>

namespace {

constexpr int kSquare = 8;
constexpr int kInset = 6;

QPixmap checkerTile()
{
    // A 16×16 tile of four 8-pixel squares, grey at top right and bottom left, so repeating it
    // gives the alternating board.
    QPixmap tile(2 * kSquare, 2 * kSquare);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    const QColor grey(204, 204, 204);
    painter.fillRect(kSquare, 0, kSquare, kSquare, grey);
    painter.fillRect(0, kSquare, kSquare, kSquare, grey);
    return tile;
}

} // namespace

CheckerboardView::CheckerboardView(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(240, 240);
}

void CheckerboardView::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void CheckerboardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect area = rect().adjusted(kInset, kInset, -kInset, -kInset);
    if (m_picture.isNull()) {
        painter.drawTiledPixmap(area, checkerTile());
        return;
    }
    // A small seal is not blown up into blurred blocks; a large scan is shrunk to fit.
    QSize shown = m_picture.size();
    if (shown.width() > area.width() || shown.height() > area.height())
        shown.scale(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
    // The board lies only under the picture's own rectangle; around it the window colour shows.
    painter.drawTiledPixmap(target, checkerTile());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}
