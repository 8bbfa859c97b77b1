/*
 * Shows a PDF's pages stacked by PageLayout and paints cached renders, numbered placeholders,
 * cross-page strips and placed seals. It also turns mouse input into signals for the window.
 * showDocument() resets the sizes, cache, renderer and scroll. Each scroll, resize or zoom calls
 * requestPages(), which reads sizes near the view, gives the renderer an ordered list of
 * unrendered pages and reports the page shown most. Once every page in view is rendered or has
 * failed, a zero-interval timer reads the remaining sizes one chunk per turn. Seal drags are
 * previewed by shifting the dragged seal's placement until release emits sealDropped.
 */
#include "pageview.h"

#include "crosspage/crosspagepainting.h"
#include "placedseals.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor kBackground(0xE6, 0xE6, 0xE6);
const QColor kPlaceholderText(0xB0, 0xB0, 0xB0);
// Marks that the last press did not start a possible click on a page.
constexpr QPoint kNoPress(-1, -1);

} // namespace

PageView::PageView(PlacedSeals &seals, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_seals(seals)
    , m_cache(kCacheBudget)
    , m_pressedOnPage(kNoPress)
{
    setObjectName(QStringLiteral("ScrollBox1"));
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_renderer, &PageRenderer::rendered, this, &PageView::pageRendered);
    connect(&m_renderer, &PageRenderer::failed, this, [this](int page) {
        // One message per page and document, however often the view asks for it again.
        if (!m_failed.contains(page)) {
            m_failed.insert(page);
            emit renderFailed(page);
        }
    });
    // Any change to the placed seals repaints the whole viewport.
    connect(&m_seals, &PlacedSeals::changed, viewport(), qOverload<>(&QWidget::update));
    // One chunk of sizes per turn of the event loop, between the user's events and the pages
    // arriving from the renderer.
    m_sizeReading.setInterval(0);
    // Queued, so the check runs on a later turn of the event loop, after pageRendered has cached
    // the page.
    connect(&m_renderer, &PageRenderer::rendered, this, &PageView::readRestOnceViewShown, Qt::QueuedConnection);
    connect(&m_renderer, &PageRenderer::failed, this, &PageView::readRestOnceViewShown, Qt::QueuedConnection);
    // Each timeout reads one more chunk past the pages already read.
    connect(&m_sizeReading, &QTimer::timeout, this, [this] { readSizesThrough(m_sizes.pagesRead() + PageSizes::kChunk); });
}

bool PageView::showDocument(const QString &path)
{
    // Stops chunked reading of the previous document before its sizes are replaced.
    m_sizeReading.stop();
    // An empty path never opens. A failed open leaves no sizes, so the layout gets an empty page
    // list.
    const bool opened = !path.isEmpty() && m_sizes.open(path);
    if (!opened)
        m_sizes.close();
    m_cache.clear();
    m_failed.clear();
    // The cached pictures, failures and any drag all belonged to the document before.
    m_drag = {};
    m_layout.setPageSizes(m_sizes.points());
    m_layout.setClientWidth(viewport()->width());
    // The renderer gets an empty path on failure, so it renders nothing.
    m_renderer.open(opened ? path : QString());
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    // Reset so requestPages reports the first shown page of the new document. Without pages it
    // returns early and reports nothing.
    m_lastShownPage = 0;
    requestPages();
    viewport()->update();
    return opened;
}

void PageView::clearDocument()
{
    showDocument(QString());
}

const PageLayout &PageView::completeLayout()
{
    // Reads every size left now, so positions and widths taken from the returned layout are final.
    readSizesThrough(m_sizes.pageCount());
    return m_layout;
}

void PageView::readSizesThrough(int page)
{
    const bool changed = m_sizes.readThrough(page);
    if (m_sizes.complete())
        m_sizeReading.stop();
    // The layout and scroll ranges are rebuilt only when a size read differs from the one assumed.
    if (!changed)
        return;
    // The pages read lie above the ones assumed, so the pages in view keep their place.
    m_layout.setPageSizes(m_sizes.points());
    updateScrollBars();
    viewport()->update();
}

void PageView::readRestOnceViewShown()
{
    // The renderer and the reading share one PDF library lock: reading waits until the user has
    // the pages in view, so it cannot slow them down.
    if (m_sizes.complete() || m_sizeReading.isActive())
        return;
    // A page in view that is neither rendered at the current scale nor failed postpones reading.
    // Its later rendered or failed signal calls this again.
    for (int page : pagesInView()) {
        if (!isRendered(page) && !m_failed.contains(page))
            return;
    }
    m_sizeReading.start();
}

void PageView::readSizesNearView()
{
    // Reading can change sizes, and with them which pages fall within one screen above and two
    // below. Example: top 0 and height 1000 cover rows −1000…2000. The loop repeats until the last
    // such page has been read.
    for (;;) {
        const int top = position();
        const int height = viewport()->height();
        const QList<int> near = m_layout.pagesBetween(top - height, top + 2 * height);
        if (near.isEmpty() || near.last() <= m_sizes.pagesRead())
            return;
        // Reads a chunk beyond the last page near the view, so small scrolls need no more reading.
        readSizesThrough(near.last() + PageSizes::kChunk);
    }
}

int PageView::position() const
{
    return verticalScrollBar()->value();
}

void PageView::setPosition(int position)
{
    verticalScrollBar()->setValue(position);
}

int PageView::clientHeight() const
{
    return viewport()->height();
}

void PageView::updateScrollBars()
{
    m_layout.setClientWidth(viewport()->width());
    QScrollBar *vertical = verticalScrollBar();
    // The maximum is the content height less the viewport height, never below 0.
    vertical->setRange(0, std::max(0, m_layout.scrollRange() - viewport()->height()));
    vertical->setPageStep(viewport()->height());
    vertical->setSingleStep(kWheelLine);
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, m_layout.contentWidth() - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(kWheelLine);
}

void PageView::setZoom(double zoom, const QPoint &anchor)
{
    // Without pages, or at a zoom qFuzzyCompare takes to be equal, nothing changes.
    if (m_layout.pageCount() == 0 || qFuzzyCompare(zoom, m_layout.zoom()))
        return;
    // Keep the page point under the anchor (or the top of the view) in place.
    const QPoint viewPoint = anchor.x() >= 0 ? anchor : QPoint(viewport()->width() / 2, 0);
    const QPoint content = toContent(viewPoint);
    const int page = m_layout.pageAt(content.y());
    const QRect before = m_layout.pageRect(page);
    // The anchored spot in page points. Example: content (400, 1200) on a page at (100, 1000) at
    // zoom 2 gives (150, 100). At the new zoom, the scroll puts that point back under the view
    // point.
    const QPointF onPage((content.x() - before.left()) / m_layout.zoom(), (content.y() - before.top()) / m_layout.zoom());
    m_layout.setZoom(zoom);
    updateScrollBars();
    const QRect after = m_layout.pageRect(page);
    verticalScrollBar()->setValue(qRound(after.top() + onPage.y() * zoom) - viewPoint.y());
    horizontalScrollBar()->setValue(qRound(after.left() + onPage.x() * zoom) - viewPoint.x());
    requestPages();
    viewport()->update();
}

double PageView::fitWidthZoom()
{
    completeLayout();
    double widest = 0;
    for (int page = 1; page <= m_layout.pageCount(); ++page)
        widest = std::max(widest, m_layout.pagePoints(page).width());
    // Room for the vertical scroll bar, which a fitted document always needs.
    const int width = viewport()->width() - (verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width());
    // Leaves a gap's width on each side, with a floor of 0.1. Example: widest 595 points and width
    // 1206 give (1206 − 16) / 595 = 2.0. Without pages the zoom is 1.0.
    return widest > 0 ? std::max(0.1, (width - 2 * PageLayout::kGap) / widest) : 1.0;
}

int PageView::topPage() const
{
    return m_layout.pageAt(position());
}

int PageView::shownPage() const
{
    const int top = position();
    const int bottom = top + viewport()->height();
    int shown = topPage();
    int shownRows = 0;
    for (int page : pagesInView()) {
        const QRect rect = m_layout.pageRect(page);
        // Rows of the page picture inside the view. Gaps do not count, and with a strict
        // comparison a tie keeps the earlier page.
        const int rows = std::min(bottom, rect.top() + rect.height()) - std::max(top, rect.top());
        if (rows > shownRows) {
            shown = page;
            shownRows = rows;
        }
    }
    return shown;
}

QPoint PageView::toContent(const QPoint &viewPoint) const
{
    return viewPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint PageView::toView(const QPoint &contentPoint) const
{
    return contentPoint - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

PageView::Placement PageView::movedPlacement(const SealRecord &record, const QPointF &shift) const
{
    // The seal belongs to the page under its centre, or the nearest page above or below.
    const QRect from = m_layout.pageRect(record.savePage);
    const double zoom = m_layout.zoom();
    // The seal's top-left in content pixels: its saved offset scaled by the zoom, plus the drag
    // shift.
    const QPointF topLeft(from.left() + record.x * zoom + shift.x(), from.top() + record.y * zoom + shift.y());
    const QSize size = m_seals.picture(record.image).size();
    // The picture's size is taken in points and scaled by the zoom. The centre row picks the page,
    // and a gap belongs to the page above it.
    const int page = m_layout.pageAt(qRound(topLeft.y() + size.height() * zoom / 2));
    return {page, offsetOnPage(page, topLeft)};
}

PageView::Placement PageView::placementOf(const SealRecord &record) const
{
    // While the seal is being dragged, painting and hit tests use the previewed spot instead of
    // the saved one.
    if (m_drag.moving && m_drag.image == record.image)
        return movedPlacement(record, m_drag.shift);
    return {record.savePage, QPoint(record.x, record.y)};
}

QList<PageView::SealPartRect> PageView::sealParts(int image) const
{
    const int index = m_seals.indexOf(image);
    // An image not among the placed seals has no parts.
    return index < 0 ? QList<SealPartRect>() : partsOf(m_seals.list().at(index));
}

QList<PageView::SealPartRect> PageView::partsOf(const SealRecord &record) const
{
    QList<SealPartRect> parts;
    // A seal whose saved page lies outside the layout is neither drawn nor hit.
    if (record.savePage < 1 || record.savePage > m_layout.pageCount())
        return parts;
    const Placement placement = placementOf(record);
    const QSize size = m_seals.picture(record.image).size();
    const double zoom = m_layout.zoom();
    for (const PageLayout::SealPart &part : m_layout.sealParts(placement.page, placement.offset, size)) {
        const QRect page = m_layout.pageRect(part.page);
        // Source rows of the seal picture. The target sits at the part's offset plus its first
        // row, scaled by the zoom. Example: offset y −30 with first row 30 puts the target at the
        // page's top.
        const QRectF source(0, part.firstRow, size.width(), part.endRow - part.firstRow);
        parts.append({QRectF(page.left() + part.offset.x() * zoom, page.top() + (part.offset.y() + part.firstRow) * zoom,
                             source.width() * zoom, source.height() * zoom),
                      source});
    }
    return parts;
}

int PageView::sealAt(const QPoint &contentPoint) const
{
    const QList<SealRecord> &list = m_seals.list();
    // Walks from last to first because later seals are painted over earlier ones, so the topmost
    // seal is hit.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        for (const SealPartRect &part : partsOf(list.at(i))) {
            if (part.target.contains(contentPoint))
                return list.at(i).image;
        }
    }
    return 0;
}

QPoint PageView::offsetOnPage(int page, const QPointF &contentPoint) const
{
    const QRect rect = m_layout.pageRect(page);
    const double zoom = m_layout.zoom();
    // Rounds to the nearest point. The result is negative for a content point above or left of the
    // page.
    return QPoint(static_cast<int>(std::nearbyint((contentPoint.x() - rect.left()) / zoom)),
                  static_cast<int>(std::nearbyint((contentPoint.y() - rect.top()) / zoom)));
}

double PageView::renderScale() const
{
    // Cached pictures and requests carry this scale, so a change of zoom or device pixel ratio
    // makes every cached picture stale.
    return m_layout.zoom() * devicePixelRatioF();
}

bool PageView::isRendered(int page) const
{
    const PageCache::Entry *entry = m_cache.find(page);
    return entry && qFuzzyCompare(entry->scale, renderScale());
}

QList<int> PageView::pagesInView() const
{
    return m_layout.pagesBetween(position(), position() + viewport()->height());
}

void PageView::requestPages()
{
    if (m_layout.pageCount() == 0)
        return;
    // Sizes are read first, so the pages chosen below come from real sizes near the view.
    readSizesNearView();
    const int top = position();
    const int height = viewport()->height();
    // In view first, then the screen below (where reading goes), then the screen above.
    QList<int> order = pagesInView();
    for (int page : m_layout.pagesBetween(top + height, top + 2 * height))
        if (!order.contains(page))
            order.append(page);
    for (int page : m_layout.pagesBetween(top - height, top))
        if (!order.contains(page))
            order.append(page);

    const double scale = renderScale();
    QList<PageRenderer::Request> wanted;
    for (int page : std::as_const(order)) {
        // Failed pages are not asked for again until another document is shown.
        if (m_failed.contains(page) || isRendered(page))
            continue;
        const QSizeF points = m_layout.pagePoints(page);
        // Rounded and at least 1 pixel each way. Example: 595.3×841.9 points at scale 1.5 give
        // 893×1263.
        const QSize pixels(std::max(1, qRound(points.width() * scale)), std::max(1, qRound(points.height() * scale)));
        wanted.append({page, pixels, scale});
    }
    // Replaces the renderer's list, so pages scrolled out of these three screens drop out of its
    // queue.
    m_renderer.setWanted(wanted);

    const int page = shownPage();
    if (page != m_lastShownPage) {
        m_lastShownPage = page;
        emit shownPageChanged(page);
    }
}

void PageView::pageRendered(int page, const QImage &image, double scale)
{
    // A result for a page beyond the current layout is dropped.
    if (page > m_layout.pageCount())
        return;
    // Pages in view are never evicted, even when they alone exceed the budget.
    m_cache.insert(page, image, scale, pagesInView());
    // Repaints only when the page picture meets the visible region.
    if (m_layout.pageRect(page).intersects(QRect(toContent(QPoint(0, 0)), viewport()->size())))
        viewport()->update();
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kBackground);
    // From here on the painter works in content coordinates, so page and seal rects are used as
    // they are.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int page : pagesInView()) {
        paintPage(painter, page);
        paintCrossPageStrip(painter, page);
    }
    const QRect visible(toContent(QPoint(0, 0)), viewport()->size());
    // Seals are painted after every page and strip, so they lie over them.
    for (const SealRecord &record : m_seals.list()) {
        const bool dragged = m_drag.moving && m_drag.image == record.image;
        for (const SealPartRect &part : partsOf(record)) {
            if (!part.target.intersects(visible))
                continue;
            painter.drawImage(part.target, m_seals.picture(record.image), part.source);
            // A dashed frame marks each part of the seal being dragged.
            if (dragged) {
                painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
                painter.drawRect(part.target);
            }
        }
    }
}

void PageView::paintPage(QPainter &painter, int page)
{
    const QRect rect = m_layout.pageRect(page);
    painter.fillRect(rect, Qt::white);
    // use() marks the page as recently used, protecting it from eviction.
    const PageCache::Entry *entry = m_cache.use(page);
    if (entry) {
        // A picture of another zoom is shown stretched until its sharp one arrives.
        painter.drawImage(rect, entry->image);
        return;
    }
    painter.setPen(kPlaceholderText);
    QFont font = painter.font();
    // Example: a picture 595 pixels wide gets 49-pixel digits. Narrow pictures never go below 8.
    font.setPixelSize(std::max(8, rect.width() / 12));
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter, QString::number(page));
}

void PageView::paintCrossPageStrip(QPainter &painter, int page)
{
    const PlacedSeals::CrossPage &crossPage = m_seals.crossPage();
    // An empty path means no cross-page seal is planned.
    if (crossPage.path.isEmpty())
        return;
    for (const CrossPageStrips::PlannedStrip &strip : crossPage.strips) {
        if (strip.page == page)
            CrossPagePainting::paintStrip(painter, crossPage.seal, crossPage.settings, strip, m_layout.pageRect(page),
                                          m_layout.pagePoints(page));
    }
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The viewport's new size changes the client width, the scroll ranges and the pages in view.
    updateScrollBars();
    requestPages();
}

// The deltas are ignored. Painting reads the scroll values itself, so the whole viewport is
// repainted.
void PageView::scrollContentsBy(int, int)
{
    requestPages();
    viewport()->update();
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    const QPoint content = toContent(event->position().toPoint());
    const int image = sealAt(content);
    // Every press cancels a pending page click. Only a left press on a page sets it again.
    m_pressedOnPage = kNoPress;
    if (image && event->button() == Qt::RightButton) {
        emit sealMenuRequested(image, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (image) {
        // A left press on a seal starts a drag candidate that is not moving yet.
        m_drag = {image, content, {}, false};
        return;
    }
    m_pressedOnPage = content;
}

void PageView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint content = toContent(event->position().toPoint());
    if (m_drag.image) {
        const QPoint shift = content - m_drag.pressed;
        // Nothing moves until the pointer has travelled startDragDistance. A release before that
        // opens the seal's menu instead.
        if (!m_drag.moving && shift.manhattanLength() >= QApplication::startDragDistance())
            m_drag.moving = true;
        if (m_drag.moving) {
            m_drag.shift = shift;
            viewport()->setCursor(Qt::ClosedHandCursor);
            viewport()->update();
        }
        return;
    }
    // Over a placed seal the hand says it can be moved; elsewhere the view's own cursor shows.
    if (sealAt(content))
        viewport()->setCursor(Qt::OpenHandCursor);
    else
        viewport()->setCursor(cursor());
}

void PageView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint content = toContent(event->position().toPoint());
    if (m_drag.image && event->button() == Qt::LeftButton) {
        // The drag is cleared before the signal, so the seal is painted at its saved place until
        // the window moves it.
        const Drag drag = m_drag;
        m_drag = {};
        viewport()->setCursor(cursor());
        // A left click without a move opens the menu, as a right click does.
        if (!drag.moving) {
            emit sealMenuRequested(drag.image, event->globalPosition().toPoint());
            return;
        }
        const Placement dropped = movedPlacement(m_seals.list().at(m_seals.indexOf(drag.image)), drag.shift);
        viewport()->update();
        emit sealDropped(drag.image, dropped.page, dropped.offset);
        return;
    }
    if (event->button() == Qt::LeftButton && m_pressedOnPage != kNoPress) {
        const int page = m_layout.pageUnder(content);
        // A click counts only when press and release both fall on the same page picture. A release
        // in a gap or on another page emits nothing.
        const bool samePage = page && page == m_layout.pageUnder(m_pressedOnPage);
        m_pressedOnPage = kNoPress;
        if (samePage)
            emit pageClicked(page, content);
    }
}

void PageView::wheelEvent(QWheelEvent *event)
{
    // Notches of 120; a fine-grained wheel or touchpad adds up its parts.
    m_wheelRemainder += event->angleDelta().y();
    // Example: touchpad steps of 40, 40 and 50 sum to 130, giving 1 notch with 10 left over. −130
    // gives −1 with −10 left over, because the division truncates.
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder %= 120;
    if (notches != 0)
        emit wheelTurned(notches, event->modifiers() & Qt::ControlModifier, event->position().toPoint());
    // Accepted even when no notch is complete, so the event does not go on to a parent.
    event->accept();
}

bool PageView::viewportEvent(QEvent *event)
{
    // The scroll area would scroll on its own; the window decides what the wheel does.
    if (event->type() == QEvent::Wheel) {
        // Returning true keeps the scroll area's own wheel scrolling from running.
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
