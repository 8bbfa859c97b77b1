/*
 * Draws a rounded orange frame with a translucent fill over the page view's viewport, around a
 * keyword box given in page points. frame() stores the page and the box, places the widget through
 * follow() and shows it. follow() runs again whenever either scroll bar changes its value or its
 * range. It maps the box through the view's layout and scroll position each time. clear() sets the
 * page to 0, so follow() keeps the frame hidden until the next frame().
 */
#include "matchhighlight.h"

#include "pageview.h"

#include <QPainter>
#include <QScrollBar>

namespace {

// Widens the widget on each side, so the frame drawn inside the widget's edge sits outside the
// keyword rather than over it.
constexpr int kMargin = 3; // pixels of frame around the keyword

} // namespace

MatchHighlight::MatchHighlight(PageView &view)
    : QWidget(view.viewport())
    , m_view(view)
{
    setObjectName(QStringLiteral("matchHighlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing fills the widget's background, so the page stays visible through the translucent
    // fill.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    // Scrolling, zooming and a new layout all move the scroll bars or their ranges.
    for (QScrollBar *bar : {view.verticalScrollBar(), view.horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &MatchHighlight::follow);
        connect(bar, &QScrollBar::rangeChanged, this, &MatchHighlight::follow);
    }
}

void MatchHighlight::frame(int page, const QRectF &box)
{
    m_page = page;
    m_box = box;
    follow();
    show();
    // Keeps the frame above any other children of the viewport.
    raise();
}

void MatchHighlight::clear()
{
    // Page 0 is out of range, so later scroll-bar changes make follow() hide the frame again
    // instead of showing it.
    m_page = 0;
    hide();
}

void MatchHighlight::follow()
{
    const PageLayout &layout = m_view.layout();
    // Page 0 after clear(), or a page past the count of a newly shown document, hides the frame.
    if (m_page < 1 || m_page > layout.pageCount()) {
        hide();
        return;
    }
    const QRect page = layout.pageRect(m_page);
    const double zoom = layout.zoom();
    // Example: a page rect at (100, 500), a box at (72, 36) sized 40×10 and zoom 1.5 give content
    // (208, 554) sized 60×15.
    const QRectF content(page.topLeft() + m_box.topLeft() * zoom, m_box.size() * zoom);
    const QRect onView(m_view.toView(content.topLeft().toPoint()), content.size().toSize());
    setGeometry(onView.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    update();
}

void MatchHighlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 120, 0), 2));
    painter.setBrush(QColor(255, 200, 0, 60));
    // The rect is inset by 1 so that the 2-pixel pen is not clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}
