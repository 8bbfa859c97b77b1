/*
 * Paints a vertical gradient from the palette's highlight colour and turns left-button drags into
 * moves of the top-level window. This works on the bar itself and on any widget passed to
 * dragsWindow. Both routes go through dragEvent: the bar's own mouse handlers and eventFilter for
 * the handles share m_manualDrag and m_dragOffset, which are set on a press and cleared on a
 * release.
 */
#include "captionbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

CaptionBar::CaptionBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
}

void CaptionBar::dragsWindow(QWidget *handle)
{
    // Only the filter is installed, and nothing here removes it.
    handle->installEventFilter(this);
}

void CaptionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor base = palette().color(QPalette::Highlight);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, base.lighter(125));
    gradient.setColorAt(1, base.darker(115));
    painter.fillRect(rect(), gradient);
}

bool CaptionBar::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the event, so the handle itself never sees a press that starts a
    // drag.
    if (dragEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CaptionBar::mousePressEvent(QMouseEvent *event)
{
    if (!dragEvent(event))
        QWidget::mousePressEvent(event);
}

void CaptionBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragEvent(event))
        QWidget::mouseMoveEvent(event);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragEvent(event))
        QWidget::mouseReleaseEvent(event);
}

bool CaptionBar::dragEvent(QEvent *event)
{
    QWidget *frame = window();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A maximised window is not dragged, and the press goes on to normal handling.
        if (mouse->button() != Qt::LeftButton || frame->isMaximized())
            return false;
        // Let the window manager move the window where it can; otherwise follow the mouse.
        QWindow *handle = frame->windowHandle();
        // When startSystemMove fails or there is no native window, later mouse moves are followed
        // by hand; after a system move starts, moves are left to the window manager.
        m_manualDrag = !(handle && handle->startSystemMove());
        // The offset is the cursor's distance from the frame's corner. A press at (500, 300) on a
        // frame at (400, 280) gives (100, 20), and moving to (600, 350) puts the frame at (500,
        // 330).
        m_dragOffset = mouse->globalPosition().toPoint() - frame->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_manualDrag && (mouse->buttons() & Qt::LeftButton)) {
            frame->move(mouse->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        m_manualDrag = false;
        // A release is never consumed, so normal release handling still runs.
        return false;
    default:
        return false;
    }
}
