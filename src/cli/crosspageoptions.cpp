/*
 * Turns the cross-page options into a CrossPageSettings record and reads W:H seal sizes in
 * millimetres. addCrossPageOptions must run on the parser before parsing, and crossPageSettings
 * reads it afterwards. The options with a default are always read, while --cross-page-at and
 * --cross-page-max change the record only when given. Every value outside its range ends in
 * UsageError.
 */
#include "crosspageoptions.h"

#include "cliarguments.h"
#include "clicommand.h"

#include <QRegularExpression>

#include <cmath>

namespace Cli {

namespace {

// Upper bound for page numbers in a page list, and for --cross-page-skip and --cross-page-max.
constexpr int kMostPages = 1000000;
// Largest accepted length in millimetres, for --cross-page-min-mm and for each side of a seal
// size.
constexpr double kMostMm = 1000;

double millimetresOrPercent(const QCommandLineParser &parser, const QString &name, double highest)
{
    bool ok = false;
    const double value = parser.value(name).toDouble(&ok);
    // Both ends of the range are allowed: with highest 100, '0' and '100' pass while '100.5', '-1'
    // and 'abc' throw. The finiteness test also rejects any non-finite value the conversion
    // returns.
    if (!ok || !std::isfinite(value) || value < 0 || value > highest)
        throw UsageError(QStringLiteral("--%1 must be a number from 0 to %2").arg(name).arg(highest));
    return value;
}

} // namespace

void addCrossPageOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {QStringLiteral("cross-page-pages"),
         QStringLiteral("pages that carry a strip: all, odd, even or a list like 1-3,7,10- (the file's page numbers)"),
         QStringLiteral("PAGES"), QStringLiteral("all")},
        {QStringLiteral("cross-page-skip"), QStringLiteral("leave the first N pages clean (before the choice of pages)"),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("cross-page-edge"), QStringLiteral("right, left, top or bottom"), QStringLiteral("EDGE"),
         QStringLiteral("right")},
        {QStringLiteral("cross-page-at"),
         QStringLiteral("place along the edge, 0 = top or left end to 100 = the other end (default: the strip's "
                        "top or left end on the page's middle line)"),
         QStringLiteral("PERCENT")},
        {QStringLiteral("cross-page-max"),
         QStringLiteral("at most N pages per whole seal, each seal halved first (default: groups of six)"),
         QStringLiteral("N")},
        {QStringLiteral("cross-page-min-mm"), QStringLiteral("no strip narrower than MM millimetres (default 0: none)"),
         QStringLiteral("MM"), QStringLiteral("0")},
    });
}

CrossPageSettings crossPageSettings(const QCommandLineParser &parser)
{
    CrossPageSettings settings;
    const QString pages = parser.value(QStringLiteral("cross-page-pages"));
    if (pages == QLatin1String("odd")) {
        settings.pages = CrossPagePages::Odd;
    } else if (pages == QLatin1String("even")) {
        settings.pages = CrossPagePages::Even;
    } else if (pages != QLatin1String("all")) {
        // The list is only checked here, against page numbers up to kMostPages; the text itself is
        // what is kept in pageList.
        if (!CrossPagePlan::parsePageList(pages, kMostPages))
            throw UsageError(QStringLiteral("--cross-page-pages must be all, odd, even or a page list like 1-3,7,10-"));
        settings.pages = CrossPagePages::List;
        settings.pageList = pages;
    }
    settings.skip = wholeNumber(parser, QStringLiteral("cross-page-skip"), 0, kMostPages);
    const QString edge = oneOf(parser, QStringLiteral("cross-page-edge"),
                               {QStringLiteral("right"), QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("bottom")});
    // oneOf has already limited edge to four names, so whatever is not left, top or bottom is
    // right.
    settings.edge = edge == QLatin1String("left")  ? CrossPageEdge::Left
                    : edge == QLatin1String("top") ? CrossPageEdge::Top
                    : edge == QLatin1String("bottom") ? CrossPageEdge::Bottom
                                                      : CrossPageEdge::Right;
    if (parser.isSet(QStringLiteral("cross-page-at")))
        settings.atPercent = millimetresOrPercent(parser, QStringLiteral("cross-page-at"), 100);
    if (parser.isSet(QStringLiteral("cross-page-max")))
        settings.maxStrips = wholeNumber(parser, QStringLiteral("cross-page-max"), 1, kMostPages);
    // Read in every case because the option defaults to "0", which passes the range check.
    settings.minStripMm = millimetresOrPercent(parser, QStringLiteral("cross-page-min-mm"), kMostMm);
    return settings;
}

QSizeF sealMillimetres(const QString &value, const QString &option)
{
    // Only unsigned decimals, with no sign or exponent: '39.5:40' matches, while '-4:40' and
    // '40x40' do not.
    static const QRegularExpression form(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?):([0-9]+(?:\\.[0-9]+)?)$"));
    const QRegularExpressionMatch match = form.match(value);
    // Without a match the size is QSizeF(), whose negative sides fail the test below just as a
    // zero side does. So '0:40', '1001:40' and 'abc' all get the same message.
    const QSizeF size = match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
    if (!(size.width() > 0 && size.height() > 0 && size.width() <= kMostMm && size.height() <= kMostMm))
        throw UsageError(QStringLiteral("--%1 must be W:H in millimetres, each above 0 and at most %2, for example 40:40")
                             .arg(option)
                             .arg(kMostMm));
    return size;
}

} // namespace Cli
