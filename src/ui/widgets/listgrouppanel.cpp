#include "listgrouppanel.h"

#include <QEvent>
#include <QPainter>

ListGroupPanel::ListGroupPanel(QWidget *parent)
    : QWidget(parent)
{
    setContentsMargins(8, headerHeight() + 5, 8, 6);
}

int ListGroupPanel::headerHeight() const
{
    return fontMetrics().height() + 8;
}

void ListGroupPanel::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void ListGroupPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        setContentsMargins(8, headerHeight() + 5, 8, 6);
    QWidget::changeEvent(event);
}

void ListGroupPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(frame, QColor(0xfb, 0xfc, 0xfe));
    const QRect header(0, 0, width(), headerHeight());
    QLinearGradient band(header.topLeft(), header.bottomLeft());
    band.setColorAt(0, QColor(0xee, 0xf3, 0xfa));
    band.setColorAt(1, QColor(0xdd, 0xe7, 0xf4));
    painter.fillRect(header, band);
    painter.setPen(QColor(0xb8, 0xc7, 0xda));
    painter.drawRect(frame);
    painter.drawLine(header.bottomLeft(), header.bottomRight());
    painter.setPen(QColor(0x1f, 0x3b, 0x5c));
    const QRect titleRect = header.adjusted(8, 0, -8, 0);
    painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(m_title, Qt::ElideRight, titleRect.width()));
}
