/*
 * Turns the cross-page settings into a plan of strips. chosenPages picks the pages. make stacks
 * them and asks groupsFor for group sizes and for one span per page in stacking order. It then
 * hands each stacked page its span and group and sorts the strips by page. sourceRegion and
 * placement then map one strip onto the seal picture and onto its page.
 */
#include "crosspageplan.h"

#include "joberror.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>

namespace CrossPagePlan {

namespace {

// Millimetres compared as the user typed them, not as the pixel arithmetic rounds them.
constexpr double kMmSlack = 1e-9;

[[noreturn]] void refuseMissing(const QString &pdfPath, int page)
{
    throw JobError(JobError::Kind::PagesMissing, JobError::Subject::Pdf, pdfPath, QString::number(page));
}

// All and List let every page through; a list is filtered in chosenPages, not here.
bool isChosen(CrossPagePages pages, int page)
{
    switch (pages) {
    case CrossPagePages::Odd:
        return page % 2 == 1;
    case CrossPagePages::Even:
        return page % 2 == 0;
    case CrossPagePages::All:
    case CrossPagePages::List:
        break;
    }
    return true;
}

// Whether the top sheet carries the end of the seal at pixel 0 (its left column or top row).
bool startsAtZero(CrossPageEdge edge)
{
    return edge == CrossPageEdge::Right || edge == CrossPageEdge::Bottom;
}

// INT_MAX for no spans, so wideEnough accepts an empty list.
int narrowest(const QList<SealStrips::Span> &spans)
{
    int least = INT_MAX;
    for (const SealStrips::Span &span : spans)
        least = std::min(least, span.width);
    return least;
}

bool wideEnough(const QList<SealStrips::Span> &spans, double mmPerPixel, double minMm)
{
    // No minimum, or no resolution (mmPerPixel 0), accepts any width; the slack keeps a strip of
    // exactly the minimum from failing on rounding.
    return minMm <= 0 || mmPerPixel <= 0 || narrowest(spans) * mmPerPixel + kMmSlack >= minMm;
}

// Pages of each whole seal, in stacking order, and the strips across the cut in that order.
struct Groups
{
    QList<int> sizes;
    QList<SealStrips::Span> spans;
};

// Sizes by page count: 5 pages give 5; 14 pages give 6, 6, 2. The spans come from one call over
// all pages, one per page in stacking order.
Groups designGroups(int cutLength, qsizetype pages)
{
    const int n = static_cast<int>(pages);
    Groups groups{{}, SealStrips::halfFirstSpans(cutLength, n)};
    if (n <= 6) {
        groups.sizes.append(n);
        return groups;
    }
    for (int group = 0; group < n / 6; ++group)
        groups.sizes.append(6);
    if (n % 6 > 0)
        groups.sizes.append(n % 6);
    return groups;
}

Groups cappedGroups(int cutLength, qsizetype pages, int cap)
{
    Groups groups;
    // cap is at least 1 here, since groupsFor throws first otherwise; 7 pages with cap 3 give
    // sizes 3, 3, 1, each group's spans appended after the last.
    for (qsizetype done = 0; done < pages; done += cap) {
        const int size = static_cast<int>(std::min<qsizetype>(cap, pages - done));
        groups.sizes.append(size);
        groups.spans.append(SealStrips::halfFirstGroupSpans(cutLength, size));
    }
    return groups;
}

// The largest group, up to `most` pages, whose strips are all at least minMm wide; 0 when not
// even the whole seal is.
int largestWideGroup(int cutLength, int most, double mmPerPixel, double minMm)
{
    for (int size = most; size >= 1; --size) {
        if (wideEnough(SealStrips::halfFirstGroupSpans(cutLength, size), mmPerPixel, minMm))
            return size;
    }
    return 0;
}

QString millimetres(double mm)
{
    // Rounds up to a tenth, and the slack keeps an exact tenth as it is: 6.096 gives "6.1", while
    // 2.3, whose tenfold may come out a hair above 23, stays "2.3".
    return QString::number(std::ceil(mm * 10 - kMmSlack) / 10, 'f', 1);
}

Groups groupsFor(const CrossPageSettings &settings, qsizetype pages, int cutLength, double mmPerPixel,
                 const QString &sealPath)
{
    // Only without a maximum is the design's grouping tried; if its strips are too narrow, the
    // search below runs over all pages.
    if (settings.maxStrips <= 0) {
        Groups design = designGroups(cutLength, pages);
        if (wideEnough(design.spans, mmPerPixel, settings.minStripMm))
            return design;
    }
    const int most = static_cast<int>(settings.maxStrips > 0 ? std::min<qsizetype>(settings.maxStrips, pages) : pages);
    const int cap = largestWideGroup(cutLength, most, mmPerPixel, settings.minStripMm);
    // One page per seal is no cross-page seal: two pages must share one.
    if (cap < std::min(2, most)) {
        // Two pages share a seal by halves: each half must reach the minimum.
        const double needed = 2 * std::ceil(settings.minStripMm / mmPerPixel - kMmSlack) * mmPerPixel;
        // Reached only with a positive minimum and resolution, as otherwise every size passes.
        // needed is twice the minimum rounded up to whole pixels: 3 mm at 0.254 mm a pixel needs
        // 12 pixels, 3.048 mm a half, so "6.1"; a 500-pixel cut adds "127.0".
        throw JobError(JobError::Kind::StripsTooNarrow, JobError::Subject::Seal, sealPath,
                       QStringLiteral("%1 %2 %3")
                           .arg(QString::number(settings.minStripMm), millimetres(needed),
                                millimetres(cutLength * mmPerPixel)));
    }
    return cappedGroups(cutLength, pages, cap);
}

// One item of a page list: first … last, last INT_MAX for "10-".
struct PageRange
{
    int first = 0;
    int last = 0;
};

std::optional<QList<PageRange>> pageRanges(const QString &text)
{
    // Nine digits at most stay below INT_MAX, so toInt cannot overflow; blanks are allowed around
    // each part.
    static const QRegularExpression item(QStringLiteral("^\\s*([0-9]{1,9})\\s*(?:(-)\\s*([0-9]{0,9})\\s*)?$"));
    QList<PageRange> ranges;
    // An empty text splits into one empty item, which does not match, so the result is nullopt.
    const QStringList items = text.split(u',');
    for (const QString &part : items) {
        const QRegularExpressionMatch match = item.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        PageRange range;
        range.first = match.captured(1).toInt();
        range.last = match.captured(2).isEmpty()   ? range.first
                     : match.captured(3).isEmpty() ? INT_MAX
                                                   : match.captured(3).toInt();
        // Page 0 or a reversed item such as "5-3" makes the whole list unreadable.
        if (range.first < 1 || range.last < range.first)
            return std::nullopt;
        ranges.append(range);
    }
    return ranges;
}

} // namespace

bool cutsRows(CrossPageEdge edge)
{
    return edge == CrossPageEdge::Top || edge == CrossPageEdge::Bottom;
}

std::optional<QList<int>> parsePageList(const QString &text, int lastPage)
{
    const std::optional<QList<PageRange>> ranges = pageRanges(text);
    if (!ranges)
        return std::nullopt;
    QList<int> pages;
    for (const PageRange &range : *ranges) {
        // Ranges stop at lastPage: "10-" on 12 pages gives 10, 11, 12, and a range wholly past it
        // adds nothing.
        for (int page = range.first; page <= std::min(range.last, lastPage); ++page)
            pages.append(page);
    }
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

QList<int> chosenPages(const CrossPageSettings &settings, int pageCount, const QString &pdfPath)
{
    // A negative skip counts as 0; first is the first page that may carry a strip.
    const int first = std::max(0, settings.skip) + 1;
    QList<int> pages;
    if (settings.pages == CrossPagePages::List) {
        // Parsed here as well, to tell an unreadable list (Other) from one that names no usable
        // page (PagesMissing).
        const std::optional<QList<PageRange>> ranges = pageRanges(settings.pageList);
        if (!ranges) {
            throw JobError(JobError::Kind::Other, JobError::Subject::Pdf, {},
                           QStringLiteral("The cross-page pages \"%1\" are not a page list like 1-3,7,10-.").arg(settings.pageList));
        }
        const QList<int> listed = parsePageList(settings.pageList, pageCount).value_or(QList<int>());
        for (int page : listed) {
            if (page >= first)
                pages.append(page);
        }
        if (pages.isEmpty()) {
            // The first listed page past the skipped ones, whatever the page count.
            int wanted = INT_MAX;
            // Example: "2-3,9" with skip 4 on 8 pages: first is 5, 2-3 ends before it, so the
            // refusal names page 9.
            for (const PageRange &range : *ranges) {
                if (range.last >= first)
                    wanted = std::min(wanted, std::max(range.first, first));
            }
            refuseMissing(pdfPath, wanted == INT_MAX ? first : wanted);
        }
        return pages;
    }
    for (int page = first; page <= pageCount; ++page) {
        if (isChosen(settings.pages, page))
            pages.append(page);
    }
    if (pages.isEmpty())
        refuseMissing(pdfPath, isChosen(settings.pages, first) ? first : first + 1);
    return pages;
}

Plan make(const CrossPageSettings &settings, int pageCount, int cutLength, double mmPerPixel, const QString &pdfPath,
          const QString &sealPath)
{
    QList<int> stack = chosenPages(settings, pageCount, pdfPath);
    // The backs of a double-sided print are seen with the stack turned over: the last on top.
    if (settings.pages == CrossPagePages::Even)
        std::reverse(stack.begin(), stack.end());
    const Groups groups = groupsFor(settings, stack.size(), cutLength, mmPerPixel, sealPath);
    SealStrips::requireWholeStrips(groups.spans, cutLength, sealPath);

    Plan plan;
    plan.groupSizes = groups.sizes;
    int group = 0;
    int inGroup = 0;
    // The k-th sheet of the stack takes the k-th span, since groups.spans holds one span per page.
    for (qsizetype k = 0; k < stack.size(); ++k) {
        SealStrips::Span span = groups.spans.at(k);
        // Left and Top edges mirror the span: with a cut of 300, x 0 and width 150 become x 150.
        if (!startsAtZero(settings.edge))
            span.x = cutLength - span.x - span.width;
        plan.strips.append({stack.at(k), span, group});
        if (++inGroup == groups.sizes.at(group)) {
            ++group;
            inGroup = 0;
        }
    }
    // Page order for the caller; group numbers keep stacking order. Pages are unique, so the
    // unstable sort is unambiguous.
    std::sort(plan.strips.begin(), plan.strips.end(), [](const Strip &a, const Strip &b) { return a.page < b.page; });
    return plan;
}

QRectF sourceRegion(CrossPageEdge edge, const SealStrips::Span &span, int cutLength, const QSizeF &pixelSize)
{
    if (cutsRows(edge)) {
        // Scales cut pixels to picture pixels: a cut 300 high and a picture 600 high turn span x
        // 150, width 75 into y 300, height 150.
        const double toSource = pixelSize.height() / cutLength;
        return QRectF(0, span.x * toSource, pixelSize.width(), span.width * toSource);
    }
    const double toSource = pixelSize.width() / cutLength;
    return QRectF(span.x * toSource, 0, span.width * toSource, pixelSize.height());
}

QRectF placement(const CrossPageSettings &settings, const QSizeF &pageSize, const QSizeF &stripSize)
{
    const double along = settings.atPercent.value_or(0) / 100;
    if (cutsRows(settings.edge)) {
        const double left = (settings.atPercent ? along : 0.5) * (pageSize.width() - stripSize.width());
        const double bottom = settings.edge == CrossPageEdge::Top ? pageSize.height() - stripSize.height() : 0;
        return QRectF(QPointF(left, bottom), stripSize);
    }
    // 0 % is the top end and y runs upwards, hence 1 − along: page 297, strip 40, at 25 % gives
    // bottom 192.75. Unset: bottom at H/2 − h, the strip's top on the middle line.
    const double bottom = settings.atPercent ? (1 - along) * (pageSize.height() - stripSize.height())
                                             : pageSize.height() / 2 - stripSize.height();
    const double left = settings.edge == CrossPageEdge::Right ? pageSize.width() - stripSize.width() : 0;
    return QRectF(QPointF(left, bottom), stripSize);
}

} // namespace CrossPagePlan
