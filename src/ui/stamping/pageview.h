#pragma once

#include "pagecache.h"
#include "pagelayout.h"
#include "pagerenderer.h"
#include "pagesizes.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <QTimer>

class PlacedSeals;
struct SealRecord;

// The scroll box of the flexible-stamping window ("ScrollBox1"): every page of the PDF as a
// picture, stacked as PageLayout says, with the cross-page seal and the placed seals over them.
// Pages are laid out from their sizes at once and rendered lazily: the pages in view and a
// screen around them are rendered on a worker, sharp at the zoom and the screen's device pixel
// ratio, and kept in a bounded cache; a page not rendered yet shows as a blank page of its size.
// The sizes of a long PDF's later pages are read in the background (PageSizes); the pages near
// the view are always read before they are shown, so the user never sees an assumed size.
//
// The view draws what PlacedSeals holds and reports what the mouse does (a click on a page, a
// placed seal dragged or asking for its menu, the wheel); the window decides what follows.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Bytes of rendered pages kept: about 60 A4 pages at 100 % on a normal screen.
    static constexpr qint64 kCacheBudget = 128LL * 1024 * 1024;
    // Content pixels scrolled by one notch of the wheel.
    static constexpr int kWheelLine = 60;

    explicit PageView(PlacedSeals &seals, QWidget *parent = nullptr);

    // Shows the pages of the PDF at path and renders them from now on; false, showing nothing,
    // when the PDF cannot be read or has no pages.
    bool showDocument(const QString &path);
    void clearDocument();

    // Exact for the pages near the view; a page further on may still have an assumed size.
    const PageLayout &layout() const { return m_layout; }
    // Reads the sizes of the pages not read yet: exact for every page.
    const PageLayout &completeLayout();
    int pageCount() const { return m_layout.pageCount(); }

    // The vertical scroll position (content y at the top of the view) and the scroll range.
    int position() const;
    void setPosition(int position);
    int clientHeight() const;

    // Zoom 1 shows one pixel per point. The content point under anchor (view coordinates) stays
    // where it is; without an anchor the top of the view stays on the same page row.
    double zoom() const { return m_layout.zoom(); }
    void setZoom(double zoom, const QPoint &anchor = QPoint(-1, -1));
    // The zoom at which the widest page fills the width of the view.
    double fitWidthZoom();

    // The page at the top of the view (1 … page count), 0 without pages.
    int topPage() const;
    // The page that fills most of the view (the upper one of two that fill it alike), 0 without
    // pages: the page the user is looking at.
    int shownPage() const;

    // Content coordinates of a point of the view, and back.
    QPoint toContent(const QPoint &viewPoint) const;
    QPoint toView(const QPoint &contentPoint) const;

    // A part of a placed seal as it is drawn: where in the content, and which rectangle of the
    // seal's picture. A seal over the edge between two pages shows one part on each, continuing
    // each other across the gap as they will on paper (PageLayout::sealParts).
    struct SealPartRect
    {
        QRectF target;
        QRectF source;
    };
    QList<SealPartRect> sealParts(int image) const;
    // The topmost placed seal at a content point, or 0.
    int sealAt(const QPoint &contentPoint) const;

    // The page offset at zoom 1 of a content point on page (rounded to whole points).
    QPoint offsetOnPage(int page, const QPointF &contentPoint) const;

    PageRenderer &renderer() { return m_renderer; }
    PageCache &cache() { return m_cache; }
    // Whether the page's picture at the current zoom and pixel ratio is at hand.
    bool isRendered(int page) const;

signals:
    // A left click on a page, outside any placed seal.
    void pageClicked(int page, const QPoint &contentPoint);
    // A placed seal was clicked without being dragged, or right-clicked: its menu is wanted.
    void sealMenuRequested(int image, const QPoint &globalPosition);
    // A placed seal was dragged and dropped with its top-left corner at offset on page.
    void sealDropped(int image, int page, const QPoint &offset);
    // The wheel turned by notches (positive = up) over the view; ctrl: the Ctrl key was down.
    void wheelTurned(int notches, bool ctrl, const QPoint &viewPoint);
    // The page that fills most of the view changed.
    void shownPageChanged(int page);
    // A page could not be rendered.
    void renderFailed(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Placement
    {
        int page;
        QPoint offset;
    };
    // Where a placed seal lies: its page and offset, or where the drag in progress would drop it.
    Placement placementOf(const SealRecord &record) const;
    // The page under the centre of the seal moved by shift (content pixels), and its offset there.
    Placement movedPlacement(const SealRecord &record, const QPointF &shift) const;
    QList<SealPartRect> partsOf(const SealRecord &record) const;
    void updateScrollBars();
    void readSizesThrough(int page);
    void readSizesNearView();
    void readRestOnceViewShown();
    void requestPages();
    void pageRendered(int page, const QImage &image, double scale);
    double renderScale() const;
    void paintPage(QPainter &painter, int page);
    void paintCrossPageStrip(QPainter &painter, int page);
    QList<int> pagesInView() const;

    PlacedSeals &m_seals;
    PageSizes m_sizes;
    QTimer m_sizeReading;
    PageLayout m_layout;
    PageCache m_cache;
    PageRenderer m_renderer;
    int m_lastShownPage = 0;
    QSet<int> m_failed;

    struct Drag
    {
        int image = 0;
        QPoint pressed;     // content point of the press
        QPointF shift;      // how far the seal has been moved, content pixels
        bool moving = false;
    };
    Drag m_drag;
    QPoint m_pressedOnPage; // content point of a left press outside the seals; (-1, -1) when none
    int m_wheelRemainder = 0;
};
