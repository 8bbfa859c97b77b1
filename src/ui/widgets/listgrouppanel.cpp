#include "listgrouppanel.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

ListGroupPanel::ListGroupPanel(QWidget *parent)
    : QWidget(parent)
{
    fitHeader();
}

QRect ListGroupPanel::titleRect() const
{
    return QRect(8, 0, std::max(1, width() - 16), 0);
}

int ListGroupPanel::headerHeight() const
{
    // Until a layout has given the panel its width, the default width of a new widget would
    // wrap the title into a tall column and claim that height from the window.
    if (!testAttribute(Qt::WA_Resized))
        return fontMetrics().height() + 8;
    const QRect wrapped = fontMetrics().boundingRect(titleRect(), Qt::TextWordWrap, m_title);
    return std::max(wrapped.height(), fontMetrics().height()) + 8;
}

// A long title (English ones are) wraps onto a second line instead of losing its end; the
// contents move down with the header.
void ListGroupPanel::fitHeader()
{
    const int top = headerHeight() + 5;
    if (contentsMargins().top() != top)
        setContentsMargins(8, top, 8, 6);
}

void ListGroupPanel::setTitle(const QString &title)
{
    m_title = title;
    fitHeader();
    update();
}

void ListGroupPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitHeader();
    QWidget::changeEvent(event);
}

void ListGroupPanel::resizeEvent(QResizeEvent *event)
{
    fitHeader();
    QWidget::resizeEvent(event);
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
    painter.drawText(header.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_title);
}
