/*
 * Reads the keyword options of pdf-place-seals and turns each keyword occurrence in a PDF's text
 * layer into a placed seal. keywordSealOptions and keywordPlacementOptions supply options to add
 * before parsing. keywordPlacement reads --keyword-at and --keyword-offset, and keywordSeals
 * combines that placement with a keyword search and the seal's pixel size.
 */
#include "keywordsealarguments.h"

#include "cliarguments.h"
#include "clicommand.h"
#include "joberror.h"
#include "keywordseal.h"
#include "keywordsearch.h"
#include "sealmeasure.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

// The option names are shared by the option lists and by the readers, so both use the same
// spelling.
const QString kKeyword = QStringLiteral("keyword");
const QString kAt = QStringLiteral("keyword-at");
const QString kOffset = QStringLiteral("keyword-offset");

// "X:Y" in millimetres, x to the right and y down.
QPointF offsetMm(const QString &value)
{
    // Each part may be negative and have decimals: '10:-5' gives 10 mm right and 5 mm up, while
    // '10,5' or '10:' throws.
    static const QRegularExpression form(QStringLiteral("^(-?[0-9]+(?:\\.[0-9]+)?):(-?[0-9]+(?:\\.[0-9]+)?)$"));
    const QRegularExpressionMatch match = form.match(value);
    if (!match.hasMatch())
        throw Cli::UsageError(QStringLiteral("--keyword-offset must be X:Y in millimetres, for example 10:-5 (got '%1')").arg(value));
    return QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

} // namespace

namespace Cli {

QList<QCommandLineOption> keywordSealOptions()
{
    return QList<QCommandLineOption>{
               {kKeyword, QStringLiteral("one seal at every occurrence of these keywords in the text layer, separated by |"),
                QStringLiteral("A|B")}}
           + keywordPlacementOptions();
}

QList<QCommandLineOption> keywordPlacementOptions()
{
    return {
        {kAt, QStringLiteral("centre: the seal centred on the keyword (default); end: its left edge at the keyword's end"),
         QStringLiteral("centre|end")},
        {kOffset, QStringLiteral("then the seal moved X mm to the right and Y mm down; it stays inside the page"),
         QStringLiteral("X:Y")},
    };
}

KeywordSeal::Placement keywordPlacement(const QCommandLineParser &parser)
{
    // Either placement option without --keyword is an error, even though nothing would be placed
    // with it.
    if (!parser.isSet(kKeyword) && (parser.isSet(kAt) || parser.isSet(kOffset)))
        throw UsageError(QStringLiteral("--keyword-at and --keyword-offset need --keyword"));
    KeywordSeal::Placement placement;
    if (parser.isSet(kAt))
        placement.anchor = oneOf(parser, kAt, {QStringLiteral("centre"), QStringLiteral("end")}) == QLatin1String("end")
                               ? KeywordSeal::Anchor::End
                               : KeywordSeal::Anchor::Centre;
    if (parser.isSet(kOffset))
        placement.offsetMm = offsetMm(parser.value(kOffset));
    return placement;
}

QList<PlacedSeal> keywordSeals(const QCommandLineParser &parser, const QString &pdfPath, const QString &sealPath)
{
    // Read before the --keyword test, so stray placement options are refused even when no keyword
    // seals are made.
    const KeywordSeal::Placement placement = keywordPlacement(parser);
    if (!parser.isSet(kKeyword))
        return {};
    const QString keywords = requiredValue(parser, kKeyword, QStringLiteral("A|B"));

    const KeywordSearchResult found = FindPdfKeywords({pdfPath, keywords});
    if (found.matches.isEmpty())
        throw ::JobError(::JobError::Kind::KeywordNotFound, ::JobError::Subject::Pdf, pdfPath);
    // One pixel of the seal is one point on the page, as in the stamping window.
    const QSizeF seal = SealMeasure::GetImagePixelSize(sealPath);
    QList<PlacedSeal> seals;
    // One seal per match, so a keyword found three times on a page gives three seals there, all
    // with the same seal picture.
    for (const KeywordMatch &match : found.matches)
        seals.append({match.page, KeywordSeal::topLeft(match, seal, placement), sealPath});
    return seals;
}

} // namespace Cli
