#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSizeF>

// Where the pages of the flexible-stamping window lie in its scroll box: one picture per page,
// stacked from top to bottom in the scroll box's content coordinates. At zoom 1 a page picture
// has one pixel per point, its size rounded to the nearest pixel (ties to the even one); every
// page is centred in the client width and the next page starts 8 pixels below the one before.
// The layout knows only page sizes, so it is complete before any page is rendered.
class PageLayout
{
public:
    static constexpr int kGap = 8;

    // Page sizes in points as the pages are shown (after their rotation), page 1 first.
    void setPageSizes(const QList<QSizeF> &points);
    void setZoom(double zoom);
    void setClientWidth(int width);

    int pageCount() const { return static_cast<int>(m_points.size()); }
    double zoom() const { return m_zoom; }
    QSizeF pagePoints(int page) const { return m_points.at(page - 1); }

    // The page picture of page 1 … pageCount(), in content pixels at the zoom.
    QRect pageRect(int page) const;
    // The same page's picture at zoom 1, in pixels (= points): the size the offsets of placed
    // seals are measured against.
    QSize pageSizeAtOneZoom(int page) const;

    // The part of a placed seal that lies on one page: the seal's offset on that page (points,
    // from its top-left corner) and the rows of the seal picture that fall on it.
    struct SealPart
    {
        int page;
        QPoint offset;
        int firstRow;
        int endRow; // one past the last
    };
    // A seal of size (points) placed at offset on page, cut where it crosses the edge between two
    // pages, as on paper: the pages lie edge to edge there, the gap between their pictures is no
    // paper, so the parts continue each other without a row lost. Rows above page 1 stay with
    // page 1, rows below the last page with the last page. Across pages of other widths the seal
    // keeps its place relative to the pages' common middle line. Empty for a page out of range.
    QList<SealPart> sealParts(int page, const QPoint &offset, const QSize &size) const;

    // Sum over all pages of (height + gap): the height of the content.
    int scrollRange() const;
    // The widest page, or the client width when that is wider.
    int contentWidth() const;

    // The page whose picture or the gap below it holds content y; the first or last page above
    // or below the content; 0 without pages.
    int pageAt(int y) const;
    // The page whose picture contains the point, or 0.
    int pageUnder(const QPoint &point) const;
    // Pages whose slot (picture and gap) meets the content rows top … bottom.
    QList<int> pagesBetween(int top, int bottom) const;

    // The scroll position that shows page at the top (its top), or -1 for a page out of range.
    int scrollPositionOf(int page) const;

    // The keys of the scroll box: Page Down stops at the last full screen, Page Up at the top.
    static int pageDownFrom(int position, int clientHeight, int range);
    static int pageUpFrom(int position, int clientHeight);

    // A length in points at the zoom, rounded to the nearest pixel, ties to the even one.
    static int toPixels(double points, double zoom);

private:
    void relayout();

    QList<QSizeF> m_points;
    QList<QSize> m_sizes;   // at the zoom
    QList<int> m_tops;      // at the zoom
    double m_zoom = 1;
    int m_clientWidth = 0;
    int m_range = 0;
    int m_widest = 0;
};
