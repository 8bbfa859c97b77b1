/*
 * Checks PageLayout geometry and PageCache eviction with plain values and no window. Page sizes in
 * points are rounded to pixels, stacked top to bottom with 8-row gaps and centred in the client
 * width. Content rows are mapped back to pages, page keys are clamped to the scroll range, and
 * seals are cut into parts at page edges. Each layout test builds its own PageLayout, setting the
 * client width, where it sets one, before the page sizes. The cache test follows eviction by least
 * recent use, which spares the pages listed as in view.
 */
#include "stamping/pagecache.h"
#include "stamping/pagelayout.h"

#include <QTest>

namespace {
// The A4 page in points; at zoom one it rounds to 595 × 842 pixels.
const QSizeF kA4Points(595.276, 841.89);
}

class TestPageLayout : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreOnePixelPerPointAtZoomOne();
    void roundingGoesToTheEvenPixel_data();
    void roundingGoesToTheEvenPixel();
    void threeA4PagesStackWithGaps();
    void scrollPositionOfAPage_data();
    void scrollPositionOfAPage();
    void pageKeys_data();
    void pageKeys();
    void pagesFoundByContentRows();
    void zoomScalesEveryPage();
    void widePagesStartAtTheLeftEdge();
    void sealsAreCutAtPageEdges_data();
    void sealsAreCutAtPageEdges();
    void cacheStaysWithinItsBudget();
};

void TestPageLayout::pagesAreOnePixelPerPointAtZoomOne()
{
    PageLayout layout;
    layout.setPageSizes({kA4Points});
    QCOMPARE(layout.pageRect(1).size(), QSize(595, 842));
    QCOMPARE(layout.pageSizeAtOneZoom(1), QSize(595, 842));
}

void TestPageLayout::roundingGoesToTheEvenPixel_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    // Halfway values go to the even neighbour: 0.5 to 0, and 1.5 and 2.5 both to 2. Other values
    // round to the nearest pixel, so 612.4 gives 612 and 612.6 gives 613.
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("612.4") << 612.4 << 612;
    QTest::newRow("612.6") << 612.6 << 613;
}

void TestPageLayout::roundingGoesToTheEvenPixel()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    QCOMPARE(PageLayout::toPixels(points, 1), pixels);
}

void TestPageLayout::threeA4PagesStackWithGaps()
{
    PageLayout layout;
    layout.setClientWidth(909);
    layout.setPageSizes({kA4Points, kA4Points, kA4Points});
    // Each page is centred at (909 − 595) / 2 = 157; page 2 starts 842 + 8 = 850 rows down and
    // page 3 at 1700.
    QCOMPARE(layout.pageRect(1), QRect(157, 0, 595, 842));
    QCOMPARE(layout.pageRect(2), QRect(157, 850, 595, 842));
    QCOMPARE(layout.pageRect(3), QRect(157, 1700, 595, 842));
    // The range is 3 × 850 = 2550, so the last page is followed by an 8-row gap as well.
    QCOMPARE(layout.scrollRange(), 2550);
}

void TestPageLayout::scrollPositionOfAPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("position");
    QTest::newRow("page 1") << 1 << 0;
    QTest::newRow("page 3") << 3 << 1700;
    // Page 0, negative pages and pages past the last give −1 rather than a position.
    QTest::newRow("page 0") << 0 << -1;
    QTest::newRow("negative") << -2 << -1;
    QTest::newRow("beyond the last") << 4 << -1;
}

void TestPageLayout::scrollPositionOfAPage()
{
    QFETCH(int, page);
    QFETCH(int, position);
    PageLayout layout;
    layout.setPageSizes({kA4Points, kA4Points, kA4Points});
    QCOMPARE(layout.scrollPositionOf(page), position);
}

void TestPageLayout::pageKeys_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Page down adds the 610-row page but stops at 2550 − 610 = 1940, the last position that still
    // fills the view, so 1800 goes to 1940 rather than 2410.
    QTest::newRow("down from the top") << true << 0 << 610;
    QTest::newRow("down again") << true << 610 << 1220;
    QTest::newRow("down near the end") << true << 1800 << 1940;
    // Page up subtracts 610 and stops at 0, so 300 and 610 both go to 0, while 611 keeps a row and
    // goes to 1.
    QTest::newRow("up at 300") << false << 300 << 0;
    QTest::newRow("up to exactly 0") << false << 610 << 0;
    QTest::newRow("up to 1 stays 1") << false << 611 << 1;
    QTest::newRow("up from 1940") << false << 1940 << 1330;
}

void TestPageLayout::pageKeys()
{
    QFETCH(bool, down);
    QFETCH(int, from);
    QFETCH(int, to);
    QCOMPARE(down ? PageLayout::pageDownFrom(from, 610, 2550) : PageLayout::pageUpFrom(from, 610), to);
}

void TestPageLayout::pagesFoundByContentRows()
{
    PageLayout layout;
    layout.setClientWidth(909);
    layout.setPageSizes({kA4Points, kA4Points, kA4Points});
    QCOMPARE(layout.pageAt(0), 1);
    // Rows of a gap belong to the page above it, so row 849 is still page 1; rows past the end
    // belong to the last page.
    QCOMPARE(layout.pageAt(849), 1);
    QCOMPARE(layout.pageAt(850), 2);
    QCOMPARE(layout.pageAt(99999), 3);
    QCOMPARE(layout.pageUnder(QPoint(500, 1000)), 2);
    // Unlike pageAt, pageUnder gives 0 for a point in a gap or beside a page (x 100 is left of
    // 157).
    QCOMPARE(layout.pageUnder(QPoint(500, 845)), 0); // the gap
    QCOMPARE(layout.pageUnder(QPoint(100, 1000)), 0); // beside the page
    QCOMPARE(layout.pagesBetween(0, 610), QList<int>({1}));
    // pagesBetween lists each page that any row of the range touches: 1710 reaches into page 3,
    // which starts at 1700, and a range beyond 2550 touches none.
    QCOMPARE(layout.pagesBetween(800, 1710), QList<int>({1, 2, 3}));
    QCOMPARE(layout.pagesBetween(2600, 3000), QList<int>());
}

void TestPageLayout::zoomScalesEveryPage()
{
    PageLayout layout;
    layout.setClientWidth(909);
    layout.setPageSizes({kA4Points, kA4Points});
    layout.setZoom(2);
    // At zoom 2 the page is 1190.55 × 1683.78 pixels, rounded to 1191 × 1684; being wider than 909
    // it starts at 0, and the gap stays 8 rows.
    QCOMPARE(layout.pageRect(2), QRect(0, 1684 + 8, 1191, 1684));
    QCOMPARE(layout.pageSizeAtOneZoom(2), QSize(595, 842));
    QCOMPARE(layout.contentWidth(), 1191);
    layout.setZoom(0.5);
    // At zoom 0.5 the page rounds to 298 × 421 and is centred again, at (909 − 298) / 2 = 305.
    QCOMPARE(layout.pageRect(2), QRect((909 - 298) / 2, 421 + 8, 298, 421));
}

void TestPageLayout::widePagesStartAtTheLeftEdge()
{
    PageLayout layout;
    layout.setClientWidth(500);
    layout.setPageSizes({kA4Points, QSizeF(300, 200)});
    QCOMPARE(layout.pageRect(1).left(), 0);
    // The 300-wide page is still centred, at (500 − 300) / 2 = 100, while the wider A4 page starts
    // at 0.
    QCOMPARE(layout.pageRect(2).left(), 100);
}

void TestPageLayout::sealsAreCutAtPageEdges_data()
{
    // Pages: A4, A4, A4 landscape, two strips of 300 x 40; lefts 157, 157, 33, 304, 304.
    // Each part as "page: x, y rows first-end".
    QTest::addColumn<int>("page");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("parts");
    const QSize seal(200, 150);
    QTest::newRow("within a page") << 2 << QPoint(243, 75) << seal << QStringList{"2: 243, 75 rows 0-150"};
    // 795 + 150 overruns the 842-row page, so rows 0-47 stay on page 1 and the rest go on page 2
    // at y −47; the 8-row gap is not counted.
    QTest::newRow("over the bottom edge") << 1 << QPoint(243, 795) << seal
                                          << QStringList{"1: 243, 795 rows 0-47", "2: 243, -47 rows 47-150"};
    // A negative y on page 2 puts the seal's first 55 rows on page 1, at 842 − 55 = 787.
    QTest::newRow("over the top edge") << 2 << QPoint(243, -55) << seal
                                       << QStringList{"1: 243, 787 rows 0-55", "2: 243, -55 rows 55-150"};
    // 692 + 150 = 842 ends exactly on the edge, so there is only one part.
    QTest::newRow("touching the bottom edge") << 1 << QPoint(243, 692) << seal << QStringList{"1: 243, 692 rows 0-150"};
    // With no page above page 1, or below the last page, all rows stay in a single part.
    QTest::newRow("above page 1") << 1 << QPoint(10, -200) << seal << QStringList{"1: 10, -200 rows 0-150"};
    QTest::newRow("below the last page") << 5 << QPoint(0, 30) << seal << QStringList{"5: 0, 30 rows 0-150"};
    // Page 3 starts 124 further left than page 2 (33 against 157), so x 243 becomes 367 on it.
    QTest::newRow("onto a wider page") << 2 << QPoint(243, 795) << seal
                                       << QStringList{"2: 243, 795 rows 0-47", "3: 367, -47 rows 47-150"};
    // Three parts: 10 rows at 595 − 10 = 585 on landscape page 3 with x 50 + (304 − 33) = 321,
    // then page 4's 40 rows, then the last 50 rows on page 5 at −50, running past its foot.
    QTest::newRow("over three pages") << 4 << QPoint(50, -10) << QSize(100, 100)
                                      << QStringList{"3: 321, 585 rows 0-10", "4: 50, -10 rows 10-50",
                                                     "5: 50, -50 rows 50-100"};
    // A page beyond the five gives no parts at all.
    QTest::newRow("page out of range") << 6 << QPoint(0, 0) << seal << QStringList{};
}

void TestPageLayout::sealsAreCutAtPageEdges()
{
    QFETCH(int, page);
    QFETCH(QPoint, offset);
    QFETCH(QSize, size);
    QFETCH(QStringList, parts);
    PageLayout layout;
    layout.setClientWidth(909);
    layout.setPageSizes({kA4Points, kA4Points, kA4Points.transposed(), QSizeF(300, 40), QSizeF(300, 40)});
    // Formats each part so that a failing compare shows its page, offset and rows.
    const auto cut = [&] {
        QStringList found;
        for (const PageLayout::SealPart &part : layout.sealParts(page, offset, size)) {
            found.append(QStringLiteral("%1: %2, %3 rows %4-%5")
                             .arg(part.page)
                             .arg(part.offset.x())
                             .arg(part.offset.y())
                             .arg(part.firstRow)
                             .arg(part.endRow));
        }
        return found;
    };
    QCOMPARE(cut(), parts);
    // The parts are in points: the same at another zoom, where wide pages start at the left edge.
    layout.setZoom(2);
    // At zoom 2 pages 2 and 3 both start at 0 on screen, yet page 3's part keeps x 367.
    QCOMPARE(cut(), parts);
}

void TestPageLayout::cacheStaysWithinItsBudget()
{
    QImage page(100, 100, QImage::Format_ARGB32); // 40 000 bytes
    // A budget of exactly three such images, 120 000 bytes.
    PageCache cache(3 * page.sizeInBytes());
    // Pages 1 to 3 fill the budget; the last argument lists the pages in view, none here.
    for (int p = 1; p <= 3; ++p)
        cache.insert(p, page, 1, {});
    QVERIFY(cache.use(1)); // page 1 is now the most recently used
    // A fourth page must push one out: page 2, since page 1 was used after it.
    cache.insert(4, page, 1, {});
    QVERIFY(cache.bytes() <= cache.budget());
    QVERIFY(!cache.find(2)); // used longest ago
    QVERIFY(cache.find(1));
    // Pages in view stay even when they are the oldest.
    cache.insert(5, page, 1, {3, 4});
    // Page 3 is now the oldest entry, but 3 and 4 are listed as in view, so page 1 is evicted
    // instead.
    QVERIFY(cache.find(3));
    QVERIFY(cache.find(4));
    QVERIFY(!cache.find(1));
    QCOMPARE(cache.pages().size(), 3);
}

QTEST_GUILESS_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
