/*
 * Tests the cross-page seal planner: which pages of a file get a strip, how the seal picture is
 * cut into groups that are each a whole seal, which part each page carries, where a strip sits on
 * its page, and which region of the picture it takes. Each test builds CrossPageSettings, directly
 * or through withPages, and calls CrossPagePlan::make or one of its helpers. The results are
 * compared with literal values or with SealStrips spans. make throws JobError when the choice
 * leaves no page or a strip would be narrower than the minimum; those tests catch the error and
 * check its kind, detail and path.
 */
#include "crosspageplan.h"
#include "joberror.h"
#include "sealstrips.h"

#include <QTest>

#include <numeric>

// Registering these types lets QTest data columns carry them and QFETCH read them back.
Q_DECLARE_METATYPE(CrossPageSettings)
Q_DECLARE_METATYPE(CrossPageEdge)
Q_DECLARE_METATYPE(CrossPagePages)
Q_DECLARE_METATYPE(SealStrips::Span)

using CrossPagePlan::Plan;
using SealStrips::Span;

namespace {

// 25.4 mm per inch over 96 pixels, about 0.2646 mm; a 300 px seal is 79.375 mm.
constexpr double kMmPerPixelAt96 = 25.4 / 96;

// Page numbers of the plan's strips in plan order, which is the form chosenPages returns.
QList<int> pagesOf(const Plan &plan)
{
    QList<int> pages;
    for (const CrossPagePlan::Strip &strip : plan.strips)
        pages.append(strip.page);
    return pages;
}

// The strips of each whole seal in stacking order, as the plan gives them by page.
QList<QList<Span>> spansByGroup(const Plan &plan, bool lastOnTop)
{
    // One list per group, sized from groupSizes; strip.group indexes it, so it must stay below
    // groupSizes.size().
    QList<QList<Span>> groups(plan.groupSizes.size());
    for (const CrossPagePlan::Strip &strip : plan.strips)
        groups[strip.group].append(strip.span);
    // Reversing each group's page order lists its strips from the top sheet down when the last
    // page lies on top.
    if (lastOnTop) {
        for (QList<Span> &group : groups)
            std::reverse(group.begin(), group.end());
    }
    return groups;
}

// list is used only with CrossPagePages::List; skip drops that many leading pages before the
// choice applies.
CrossPageSettings withPages(CrossPagePages pages, const QString &list = {}, int skip = 0)
{
    CrossPageSettings settings;
    settings.pages = pages;
    settings.pageList = list;
    settings.skip = skip;
    return settings;
}

} // namespace

class TestCrossPagePlan : public QObject
{
    Q_OBJECT

private slots:
    // The default record is the design's cross-page seal: every page, the half-first rule with
    // its groups of six, page k carrying strip k.
    void defaultPlanIsTheDesignRule_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<int>>("groups");
        // Up to six pages form one seal; beyond that the pages are split into groups of six with
        // the remainder last, so 13 gives 6 + 6 + 1.
        QTest::newRow("1 page") << 1 << QList<int>{1};
        QTest::newRow("4 pages") << 4 << QList<int>{4};
        QTest::newRow("8 pages") << 8 << QList<int>{6, 2};
        QTest::newRow("13 pages") << 13 << QList<int>{6, 6, 1};
    }

    void defaultPlanIsTheDesignRule()
    {
        QFETCH(int, pages);
        QFETCH(QList<int>, groups);
        // Default settings with a 300 px seal must reproduce halfFirstSpans for the whole file,
        // position by position.
        const Plan plan = CrossPagePlan::make({}, pages, 300, kMmPerPixelAt96);
        const QList<Span> design = SealStrips::halfFirstSpans(300, pages);
        QCOMPARE(plan.strips.size(), design.size());
        for (int page = 1; page <= pages; ++page) {
            QCOMPARE(plan.strips.at(page - 1).page, page);
            QCOMPARE(plan.strips.at(page - 1).span, design.at(page - 1));
        }
        QCOMPARE(plan.groupSizes, groups);
        // With no atPercent set, the seal goes to the design's place on the right edge.
        QCOMPARE(CrossPageSettings{}.edge, CrossPageEdge::Right);
        QVERIFY(!CrossPageSettings{}.atPercent);
    }

    // The skip first, then the choice; the file's own page numbers.
    void chosenPages_data()
    {
        QTest::addColumn<CrossPageSettings>("settings");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("all") << withPages(CrossPagePages::All) << 4 << QList<int>{1, 2, 3, 4};
        QTest::newRow("odd of 9") << withPages(CrossPagePages::Odd) << 9 << QList<int>{1, 3, 5, 7, 9};
        QTest::newRow("even of 9") << withPages(CrossPagePages::Even) << 9 << QList<int>{2, 4, 6, 8};
        // Skipping 2 of 5 keeps the file's numbers 3 to 5 rather than renumbering them from 1.
        QTest::newRow("skip 2") << withPages(CrossPagePages::All, {}, 2) << 5 << QList<int>{3, 4, 5};
        // The skip leaves pages 3 to 8, and odd is judged by the file's numbering, giving 3, 5 and
        // 7.
        QTest::newRow("skip 2 then odd") << withPages(CrossPagePages::Odd, {}, 2) << 8 << QList<int>{3, 5, 7};
        // "10-" is an open range that runs to the last page, here 12.
        QTest::newRow("list") << withPages(CrossPagePages::List, QStringLiteral("1-3,7,10-")) << 12
                              << QList<int>{1, 2, 3, 7, 10, 11, 12};
        // Blanks are trimmed, the repeated 3 appears once, the result is sorted, and 8-20 is
        // clipped at page 9 rather than refused.
        QTest::newRow("list with blanks, repeats, past the end")
            << withPages(CrossPagePages::List, QStringLiteral(" 5 , 2-3,3, 8-20 ")) << 9 << QList<int>{2, 3, 5, 8, 9};
        QTest::newRow("skip then list") << withPages(CrossPagePages::List, QStringLiteral("1-4"), 2) << 9 << QList<int>{3, 4};
    }

    void chosenPages()
    {
        QFETCH(CrossPageSettings, settings);
        QFETCH(int, pageCount);
        QFETCH(QList<int>, pages);
        QCOMPARE(CrossPagePlan::chosenPages(settings, pageCount), pages);
        // make must pick exactly the pages that chosenPages returns.
        QCOMPARE(pagesOf(CrossPagePlan::make(settings, pageCount, 300, kMmPerPixelAt96)), pages);
    }

    void pagesThatAreNotThere_data()
    {
        QTest::addColumn<CrossPageSettings>("settings");
        QTest::addColumn<QString>("firstNeeded");
        // Skipping 3 of 3 pages leaves none; the detail names page 4, the first page the choice
        // would need.
        QTest::newRow("skip all") << withPages(CrossPagePages::All, {}, 3) << QStringLiteral("4");
        QTest::newRow("even of one page") << withPages(CrossPagePages::Even) << QStringLiteral("2");
        QTest::newRow("list past the end") << withPages(CrossPagePages::List, QStringLiteral("7,9-")) << QStringLiteral("7");
    }

    void pagesThatAreNotThere()
    {
        QFETCH(CrossPageSettings, settings);
        QFETCH(QString, firstNeeded);
        // Even needs a one-page file to choose nothing; the other rows use three pages.
        const int pageCount = settings.pages == CrossPagePages::Even ? 1 : 3;
        try {
            // The fifth argument is the PDF path that the error carries.
            CrossPagePlan::make(settings, pageCount, 300, kMmPerPixelAt96, QStringLiteral("/tmp/x.pdf"));
            QFAIL("no page is chosen, yet a plan was made");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::PagesMissing);
            QCOMPARE(error.detail(), firstNeeded);
            QCOMPARE(error.path(), QStringLiteral("/tmp/x.pdf"));
        }
    }

    void pageListsThatAreNotLists_data()
    {
        QTest::addColumn<QString>("text");
        // Refused in turn: empty text, page zero, a backward range, an empty item, a letter, a
        // leading dash, two dashes and a wrong separator.
        for (const char *text : {"", "0", "3-1", "1,,2", "a", "-4", "1-2-3", "1;2"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }

    void pageListsThatAreNotLists()
    {
        QFETCH(QString, text);
        // parsePageList reports refusal by a result that tests false, while chosenPages throws
        // JobError for the same text.
        QVERIFY(!CrossPagePlan::parsePageList(text, 10));
        QVERIFY_THROWS_EXCEPTION(JobError, CrossPagePlan::chosenPages(withPages(CrossPagePages::List, text), 10));
    }

    // A maximum of five on 23 pages: groups 5, 5, 5, 5, 3, each one whole seal halved first,
    // whose strips lie side by side and add up to the seal's width.
    void maximumSplitsIntoWholeSeals()
    {
        CrossPageSettings settings;
        settings.maxStrips = 5;
        // With an odd width of 301 px the halves cannot be equal, yet each group must still tile 0
        // to 301 with no gap or overlap.
        const Plan plan = CrossPagePlan::make(settings, 23, 301, kMmPerPixelAt96);
        QCOMPARE(plan.groupSizes, (QList<int>{5, 5, 5, 5, 3}));
        QCOMPARE(pagesOf(plan).size(), 23);
        const QList<QList<Span>> groups = spansByGroup(plan, false);
        for (int group = 0; group < groups.size(); ++group) {
            const QList<Span> &spans = groups.at(group);
            // Each group is cut as its own seal by halfFirstGroupSpans for that group's size.
            QCOMPARE(spans, SealStrips::halfFirstGroupSpans(301, static_cast<int>(spans.size())));
            int x = 0;
            for (const Span &span : spans) {
                QCOMPARE(span.x, x);
                x += span.width;
            }
            QCOMPARE(x, 301);
        }
        // Larger than six: still one seal per group, not the design's groups of six.
        settings.maxStrips = 9;
        // 20 pages with a maximum of 9 give 9 + 9 + 2.
        QCOMPARE(CrossPagePlan::make(settings, 20, 300, kMmPerPixelAt96).groupSizes, (QList<int>{9, 9, 2}));
        settings.maxStrips = 1;
        // A maximum of 1 gives every page the whole seal, span {0, 300}.
        const Plan single = CrossPagePlan::make(settings, 3, 300, kMmPerPixelAt96);
        for (const CrossPagePlan::Strip &strip : single.strips)
            QCOMPARE(strip.span, (Span{0, 300}));
    }

    // A minimum width lowers the group size until every strip reaches it; the design's grouping
    // stays when it already does.
    void minimumWidthFormsGroups_data()
    {
        QTest::addColumn<int>("maxStrips");
        QTest::addColumn<double>("minMm");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<int>>("groups");
        // 300 px at 96 dpi: 79.375 mm, half 39.6875 mm; six pages give rests of 30 px = 7.94 mm.
        QTest::newRow("design met") << 0 << 7.9 << 12 << QList<int>{6, 6};
        // 10 mm fails for groups of six, and also for five, where the rests are 37.5 px or 9.92
        // mm. Groups of four leave 50 px or 13.23 mm, so 12 pages give 4 + 4 + 4.
        QTest::newRow("design not met") << 0 << 10.0 << 12 << QList<int>{4, 4, 4};
        // Nine pages give a group of six and a remainder of three, whose rests are 75 px each.
        QTest::newRow("remainder cut evenly") << 0 << 7.9 << 9 << QList<int>{6, 3};
        // Five per group leaves 9.92 mm, under 13 mm; four per group leaves 13.23 mm, so 10 pages
        // give 4 + 4 + 2.
        QTest::newRow("under a maximum") << 5 << 13.0 << 10 << QList<int>{4, 4, 2};
        // The minimum is 75 px in mm, exactly the rest width of a three-page group, so equality
        // must pass; groups of six give only 30 px.
        QTest::newRow("exactly the width") << 0 << 150 * kMmPerPixelAt96 / 2 << 6 << QList<int>{3, 3};
    }

    void minimumWidthFormsGroups()
    {
        QFETCH(int, maxStrips);
        QFETCH(double, minMm);
        QFETCH(int, pages);
        QFETCH(QList<int>, groups);
        CrossPageSettings settings;
        settings.maxStrips = maxStrips;
        settings.minStripMm = minMm;
        const Plan plan = CrossPagePlan::make(settings, pages, 300, kMmPerPixelAt96);
        QCOMPARE(plan.groupSizes, groups);
        for (const CrossPagePlan::Strip &strip : plan.strips)
            QVERIFY2(strip.span.width * kMmPerPixelAt96 + 1e-9 >= minMm, qPrintable(QString::number(strip.span.width)));
    }

    // Two pages share a seal by halves; when a half is too narrow, the refusal names the seal
    // width the minimum needs.
    void minimumThatCannotBeMet()
    {
        CrossPageSettings settings;
        settings.minStripMm = 50;
        try {
            // The fifth argument is empty; the sixth is the seal picture's path, which the error
            // reports.
            CrossPagePlan::make(settings, 4, 300, kMmPerPixelAt96, {}, QStringLiteral("/tmp/seal.png"));
            QFAIL("a minimum of 50 mm on a 79 mm seal was accepted");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::StripsTooNarrow);
            QCOMPARE(error.path(), QStringLiteral("/tmp/seal.png"));
            // Halves of 189 px at 96 dpi: 2 × 189 px = 100.01 mm.
            QCOMPARE(error.detail(), QStringLiteral("50 100.1 79.4"));
            QVERIFY2(error.message().contains(QStringLiteral("100.1 mm")), qPrintable(error.message()));
        }
    }

    // The top sheet carries the part farthest from the edge; for even pages (the backs, the
    // stack turned over) the last page is the top sheet.
    void whichPageCarriesWhichPart_data()
    {
        QTest::addColumn<CrossPageEdge>("edge");
        QTest::addColumn<CrossPagePages>("pages");
        QTest::addColumn<QList<Span>>("spans"); // by page, 3 pages of a 300 px seal
        // The expected cut of a 300 px seal on three pages: a half of 150 px, then the rest split
        // into 75 px and 75 px.
        const Span half{0, 150}, rest1{150, 75}, rest2{225, 75};
        // mirrored flips a span within the 300 px width, so {150, 75} becomes {75, 75} and {0,
        // 150} becomes {150, 150}.
        const auto mirrored = [](const Span &span) { return Span{300 - span.x - span.width, span.width}; };
        QTest::newRow("right: left half first") << CrossPageEdge::Right << CrossPagePages::All << QList<Span>{half, rest1, rest2};
        QTest::newRow("bottom: top half first") << CrossPageEdge::Bottom << CrossPagePages::All << QList<Span>{half, rest1, rest2};
        QTest::newRow("left: right half first") << CrossPageEdge::Left << CrossPagePages::All
                                                << QList<Span>{mirrored(half), mirrored(rest1), mirrored(rest2)};
        QTest::newRow("top: bottom half first") << CrossPageEdge::Top << CrossPagePages::All
                                                << QList<Span>{mirrored(half), mirrored(rest1), mirrored(rest2)};
        // Even pages of six are 2, 4 and 6; page 6 is on top and carries the half, so in page
        // order the parts run rest2, rest1, half.
        QTest::newRow("right, even pages: the last on top") << CrossPageEdge::Right << CrossPagePages::Even
                                                            << QList<Span>{rest2, rest1, half};
    }

    void whichPageCarriesWhichPart()
    {
        QFETCH(CrossPageEdge, edge);
        QFETCH(CrossPagePages, pages);
        QFETCH(QList<Span>, spans);
        CrossPageSettings settings;
        settings.edge = edge;
        settings.pages = pages;
        // Six pages for Even and three for the others, so every row plans three strips.
        const Plan plan = CrossPagePlan::make(settings, pages == CrossPagePages::Even ? 6 : 3, 300, kMmPerPixelAt96);
        QCOMPARE(plan.strips.size(), 3);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(plan.strips.at(k).span, spans.at(k));
    }

    void placement_data()
    {
        QTest::addColumn<CrossPageEdge>("edge");
        // A negative value leaves atPercent unset, so the design's place is used.
        QTest::addColumn<double>("percent"); // < 0: the design's place
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<QSizeF>("strip");
        QTest::addColumn<QRectF>("box");
        const QSizeF a4(210, 297), landscape(297, 210), column(10, 40), row(40, 10);
        // The box origin is at the page's bottom left, so a strip on the top edge sits at y = 297
        // - 10 = 287.
        QTest::newRow("right, design") << CrossPageEdge::Right << -1.0 << a4 << column << QRectF(200, 108.5, 10, 40);
        QTest::newRow("left, design") << CrossPageEdge::Left << -1.0 << a4 << column << QRectF(0, 108.5, 10, 40);
        QTest::newRow("top, design") << CrossPageEdge::Top << -1.0 << a4 << row << QRectF(85, 287, 40, 10);
        QTest::newRow("bottom, design") << CrossPageEdge::Bottom << -1.0 << landscape << row << QRectF(128.5, 0, 40, 10);
        // Along the side edges 0 % is the top, where y = 297 - 40 = 257, and 100 % is the bottom.
        // Along the top and bottom 0 % is the left and 100 % the right, at x = 210 - 40 = 170.
        QTest::newRow("right at 0 %") << CrossPageEdge::Right << 0.0 << a4 << column << QRectF(200, 257, 10, 40);
        QTest::newRow("right at 100 %") << CrossPageEdge::Right << 100.0 << a4 << column << QRectF(200, 0, 10, 40);
        // On a landscape page 210 mm high, 25 % from the top gives y = (210 - 40) × 0.75 = 127.5.
        QTest::newRow("left at 25 %, landscape") << CrossPageEdge::Left << 25.0 << landscape << column << QRectF(0, 127.5, 10, 40);
        QTest::newRow("top at 0 %") << CrossPageEdge::Top << 0.0 << a4 << row << QRectF(0, 287, 40, 10);
        QTest::newRow("bottom at 100 %") << CrossPageEdge::Bottom << 100.0 << a4 << row << QRectF(170, 0, 40, 10);
    }

    void placement()
    {
        QFETCH(CrossPageEdge, edge);
        QFETCH(double, percent);
        QFETCH(QSizeF, page);
        QFETCH(QSizeF, strip);
        QFETCH(QRectF, box);
        CrossPageSettings settings;
        settings.edge = edge;
        if (percent >= 0)
            settings.atPercent = percent;
        QCOMPARE(CrossPagePlan::placement(settings, page, strip), box);
    }

    // Columns of the picture for the side edges, rows for the top and bottom, scaled from the
    // seal as cut to the picture.
    void sourceRegion()
    {
        const Span span{150, 75};
        // Span 150 to 225 of a 300 px seal is scaled by 600 / 300 = 2 onto the picture: columns
        // 300 to 450, full height.
        QCOMPARE(CrossPagePlan::sourceRegion(CrossPageEdge::Right, span, 300, QSizeF(600, 400)), QRectF(300, 0, 150, 400));
        // For the top edge the same scaling applies to rows of a picture 600 px high.
        QCOMPARE(CrossPagePlan::sourceRegion(CrossPageEdge::Top, span, 300, QSizeF(400, 600)), QRectF(0, 300, 400, 150));
    }
};

// The planner is tested without creating an application object.
QTEST_APPLESS_MAIN(TestCrossPagePlan)
#include "tst_crosspageplan.moc"
