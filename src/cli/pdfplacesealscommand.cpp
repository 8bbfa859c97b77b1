/*
 * Builds PlaceSealsOptions from the command line and saves the stamped PDF with SaveStampedPdf,
 * printing only its output path. Seals come from four sources that may be combined: each --at,
 * --centre, --cross-page and --keyword, all using the one --seal picture. The keyword search runs
 * last, after the other arguments are checked and the output place is chosen.
 */
#include "cliarguments.h"
#include "commands.h"
#include "crosspageoptions.h"

#include "keywordsealarguments.h"
#include "placesealsjob.h"
#include "stopsignals.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

// marvessa-cli pdf-place-seals: the save of the flexible-stamping window without the window.
// Prints the output path alone on standard output.

namespace {

// "PAGE:X:Y": a page number from 1, then the seal's top-left corner in points right of and below
// the top-left corner of the page as shown.
PlacedSeal placedSeal(const QString &at, const QString &sealPath)
{
    // The page is unsigned digits; X and Y may be negative decimals, which puts a seal partly off
    // the top or left edge.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]+):(-?[0-9]+(?:\\.[0-9]+)?):(-?[0-9]+(?:\\.[0-9]+)?)$"));
    const QRegularExpressionMatch match = form.match(at);
    bool pageOk = false;
    // pageOk stays false both without a match and when the digits overflow int. So '2:243' and
    // '99999999999:1:1' end in the same usage message, while '2:243:75' gives page 2 at (243, 75).
    const int page = match.hasMatch() ? match.captured(1).toInt(&pageOk) : 0;
    if (!pageOk)
        throw Cli::UsageError(QStringLiteral("--at must be PAGE:X:Y, for example 2:243:75 (got '%1')").arg(at));
    return {page, QPointF(match.captured(2).toDouble(), match.captured(3).toDouble()), sealPath};
}

} // namespace

int Cli::pdfPlaceSeals(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Seals placed at points on pages, a seal in the centre of every "
                                                    "page and a cross-page seal, written as FILE_yyyymmdd_hhnnss.pdf."));
    parser.addOptions({
        {QStringLiteral("seal"), QStringLiteral("the seal picture, drawn at its size in pixels as points unless --seal-mm"), QStringLiteral("S.png")},
        {QStringLiteral("seal-mm"), QStringLiteral("every seal and the cross-page seal W × H millimetres, for example 40:40"), QStringLiteral("W:H")},
        {QStringLiteral("at"), QStringLiteral("one seal with its top-left corner X, Y points right of and below the "
                                              "top-left corner of page PAGE as shown; repeatable"),
         QStringLiteral("PAGE:X:Y")},
        {QStringLiteral("centre"), QStringLiteral("one seal centred on every page")},
        {QStringLiteral("cross-page"), QStringLiteral("a cross-page seal (on the right edges unless --cross-page-edge)")},
        {QStringLiteral("out"), QStringLiteral("output folder (default: the PDF's folder), or the output file when it "
                                               "ends in .pdf and is not a folder"),
         QStringLiteral("DIR|OUT.pdf")},
        {QStringLiteral("incremental"), QStringLiteral("stamp a signed or certified file as an incremental update after its "
                                                       "original bytes: the signature stays valid for the signed revision, and PDF "
                                                       "readers list the seals as a change made after signing (not for encrypted files; "
                                                       "files certified to allow no changes are refused either way)")},
    });
    parser.addOptions(keywordSealOptions());
    addCrossPageOptions(parser);
    parser.addPositionalArgument(QStringLiteral("pdf"), QStringLiteral("the PDF file to stamp"), QStringLiteral("FILE.pdf"));
    if (!parseCommandLine(parser, QStringLiteral("pdf-place-seals"), arguments))
        return Success;
    if (parser.positionalArguments().size() != 1)
        throw UsageError(QStringLiteral("give exactly one PDF file"));
    const QString sealPath = parser.value(QStringLiteral("seal"));
    // Checked here directly rather than through requiredValue, with a message of its own.
    if (sealPath.isEmpty())
        throw UsageError(QStringLiteral("--seal S.png is required"));

    PlaceSealsOptions options;
    options.pdfPath = parser.positionalArguments().constFirst();
    // Read before the --at loop so each --at seal takes this size; without --seal-mm the size
    // keeps PlaceSealsOptions' default.
    if (parser.isSet(QStringLiteral("seal-mm")))
        options.sealSizeMm = sealMillimetres(parser.value(QStringLiteral("seal-mm")), QStringLiteral("seal-mm"));
    for (const QString &at : parser.values(QStringLiteral("at"))) {
        options.seals.append(placedSeal(at, sealPath));
        options.seals.last().sizeMm = options.sealSizeMm;
    }
    if (parser.isSet(QStringLiteral("centre")))
        options.centredSealPath = sealPath;
    if (parser.isSet(QStringLiteral("cross-page")))
        options.crossPageSealPath = sealPath;
    // Read even without --cross-page, so a bad cross-page value is refused in every case.
    options.crossPageSettings = crossPageSettings(parser);
    const bool byKeyword = parser.isSet(QStringLiteral("keyword"));
    // --keyword counts as something to place, although its seals are only found further down.
    if (options.seals.isEmpty() && options.centredSealPath.isEmpty() && options.crossPageSealPath.isEmpty() && !byKeyword)
        throw UsageError(QStringLiteral("nothing to place: give --at, --centre, --cross-page or --keyword"));
    const QString out = parser.value(QStringLiteral("out"));
    // 'out.PDF' that is not an existing folder becomes the output file, while an existing folder
    // named 'x.pdf' stays a folder. Without --out, the file goes into the PDF's absolute folder.
    if (out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && !QFileInfo(out).isDir())
        options.outputPath = out;
    else
        options.outputFolder = parser.isSet(QStringLiteral("out")) ? out : QFileInfo(options.pdfPath).absolutePath();
    // The PDF is searched only after every other argument has passed its checks. A keyword that
    // occurs nowhere fails the job here with KeywordNotFound.
    options.seals += keywordSeals(parser, options.pdfPath, sealPath);
    options.incremental = parser.isSet(QStringLiteral("incremental"));

    printLine(SaveStampedPdf(options, Cli::stopOnSignal()).outputPath);
    return Success;
}
