/*
 * Computes where pages lie from their sizes in points and a zoom. relayout() rounds each size to
 * pixels and stacks the pages with a gap between them. It caches each page's top, the total height
 * and the widest width, and runs whenever the sizes or the zoom change. setClientWidth() does not
 * relayout, because only pageRect() and contentWidth() read the width, and they read it when
 * called. The queries map content rows to pages and pages to rectangles. They also split a placed
 * seal across page edges, working in zoom-1 pixels.
 */
#include "pagelayout.h"

#include <algorithm>
#include <cmath>

// Example: 595.3 points at zoom 1 gives 595. 2.5 gives 2, because ties go to the even value.
int PageLayout::toPixels(double points, double zoom)
{
    // The default rounding mode of the floating-point environment: nearest, ties to even.
    return static_cast<int>(std::nearbyint(points * zoom));
}

void PageLayout::setPageSizes(const QList<QSizeF> &points)
{
    m_points = points;
    relayout();
}

void PageLayout::setZoom(double zoom)
{
    m_zoom = zoom;
    relayout();
}

void PageLayout::setClientWidth(int width)
{
    m_clientWidth = width;
}

void PageLayout::relayout()
{
    m_sizes.clear();
    m_tops.clear();
    m_range = 0;
    m_widest = 0;
    for (const QSizeF &points : std::as_const(m_points)) {
        const QSize size(toPixels(points.width(), m_zoom), toPixels(points.height(), m_zoom));
        m_sizes.append(size);
        m_tops.append(m_range);
        // Each slot adds its height plus the gap, so the range includes one gap after the last
        // page.
        m_range += size.height() + kGap;
        m_widest = std::max(m_widest, size.width());
    }
}

QRect PageLayout::pageRect(int page) const
{
    // page must lie in 1…pageCount(). Example of centring: client 800 and page width 595 give left
    // 102, because the division truncates.
    const QSize size = m_sizes.at(page - 1);
    // Centred like the pictures of the scroll box; a page wider than the client starts at 0 and
    // the view scrolls sideways.
    const int left = std::max(0, (m_clientWidth - size.width()) / 2);
    return QRect(QPoint(left, m_tops.at(page - 1)), size);
}

QSize PageLayout::pageSizeAtOneZoom(int page) const
{
    const QSizeF points = m_points.at(page - 1);
    return {toPixels(points.width(), 1), toPixels(points.height(), 1)};
}

QList<PageLayout::SealPart> PageLayout::sealParts(int page, const QPoint &offset, const QSize &size) const
{
    QList<SealPart> parts;
    if (page < 1 || page > pageCount())
        return parts;
    // top: the top edge of page q in points below the top edge of page, the pages edge to edge.
    int q = page;
    int top = 0;
    while (q > 1 && offset.y() < top) {
        --q;
        top -= pageSizeAtOneZoom(q).height();
    }
    const int width = pageSizeAtOneZoom(page).width();
    for (; q <= pageCount(); ++q) {
        const int height = pageSizeAtOneZoom(q).height();
        // Page 1 takes every row above it as well. The other pages start at the seal row where
        // their top edge falls.
        const int firstRow = q == 1 ? 0 : std::max(0, top - offset.y());
        if (firstRow >= size.height())
            break;
        // The last page takes every remaining row, including those below its bottom.
        const int endRow = q == pageCount() ? size.height() : std::min(size.height(), top + height - offset.y());
        if (endRow > firstRow) {
            // Pages share one middle line, whatever the zoom and however wide the view.
            const int shift = static_cast<int>(std::nearbyint((pageSizeAtOneZoom(q).width() - width) / 2.0));
            // The part's offset is measured from page q's top, so a part on a page above gets a
            // larger y.
            parts.append({q, QPoint(offset.x() + shift, offset.y() - top), firstRow, endRow});
        }
        top += height;
    }
    return parts;
}

int PageLayout::scrollRange() const
{
    return m_range;
}

int PageLayout::contentWidth() const
{
    return std::max(m_clientWidth, m_widest);
}

int PageLayout::pageAt(int y) const
{
    if (m_tops.isEmpty())
        return 0;
    const auto after = std::upper_bound(m_tops.cbegin(), m_tops.cend(), y);
    // upper_bound finds the first top greater than y. Its index is the page whose top is at or
    // above y. Example: tops {0, 850, 1700}, y = 849 gives page 1, y = 850 gives page 2, and y =
    // −5 gives 0, which is raised to 1.
    return std::max(1, static_cast<int>(after - m_tops.cbegin()));
}

int PageLayout::pageUnder(const QPoint &point) const
{
    const int page = pageAt(point.y());
    // A point in a gap or in the side margins gives 0.
    return page > 0 && pageRect(page).contains(point) ? page : 0;
}

QList<int> PageLayout::pagesBetween(int top, int bottom) const
{
    QList<int> pages;
    // Rows lying wholly above or below the content give no pages.
    if (m_tops.isEmpty() || bottom < 0 || top >= m_range)
        return pages;
    // Stops at the first page whose top lies below bottom, or after the last page.
    for (int page = pageAt(top); page <= pageCount() && m_tops.at(page - 1) <= bottom; ++page)
        pages.append(page);
    return pages;
}

int PageLayout::scrollPositionOf(int page) const
{
    return page >= 1 && page <= pageCount() ? m_tops.at(page - 1) : -1;
}

int PageLayout::pageDownFrom(int position, int clientHeight, int range)
{
    // Example: position 1000, client 600 and range 3000 give 1600. Near the end the result is held
    // at range − client. It is 0 when the content is shorter than the client.
    return std::max(0, std::min(position + clientHeight, range - clientHeight));
}

int PageLayout::pageUpFrom(int position, int clientHeight)
{
    const int up = position - clientHeight;
    // Any result below 1 snaps to the top.
    return up < 1 ? 0 : up;
}
