/*
 * Turns the command line into PdfWatermarkOptions, checking each value against its range, and then
 * takes one of three paths: a preview picture of one page, stamping one PDF, or stamping every PDF
 * of a folder. The options are built and validated before the path is chosen, so a preview refuses
 * the same bad values as a real run. Job errors from stamping are rewritten into messages that
 * point at --incremental or --allow-signed where these apply. The exit code is Success only when
 * nothing failed.
 */
#include "cliarguments.h"
#include "commands.h"
#include "crosspageoptions.h"

#include "pdffolderjob.h"
#include "pdfwatermarkjob.h"
#include "previewoutput.h"
#include "stopsignals.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <malloc.h>

// marvessa-cli pdf-watermark: the PDF page's watermark job without the window, for one PDF or for
// every PDF of a folder (--folder DIR --out DIR). Prints each output path alone on a line of
// standard output; failures, files left out and a folder's counts go to standard error. With
// --preview PAGE:OUT.png it writes instead only that page of the PDF (of the folder's first PDF)
// as the output would show it, rendered at 72 dpi, and prints OUT.png.

namespace {


// The PDF page's ranges: a value the window cannot take is refused here too, infinities and
// "nan" included, instead of stamping nothing or running for minutes.
double number(const QCommandLineParser &parser, const QString &name, double lowest, double highest)
{
    // Both ends are inclusive. Text that is not a number, such as "20pt", fails the conversion and
    // gives the same message with the range.
    bool ok = false;
    const double value = parser.value(name).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < lowest || value > highest)
        throw Cli::UsageError(QStringLiteral("--%1 must be a number from %2 to %3").arg(name).arg(lowest).arg(highest));
    return value;
}

void readSealSize(const QCommandLineParser &parser, PdfWatermarkOptions &options)
{
    const QString size = parser.value(QStringLiteral("seal-size"));
    // "own" returns without touching the options, so the seal keeps the width, height and own-size
    // flag that PdfWatermarkOptions starts with.
    if (size == QLatin1String("own"))
        return;
    // Each side is 1 to 9999 whole millimetres without a leading zero, joined by a lowercase x.
    // "40x40" gives 40 by 40, while "0x40", "40X40", "40x40.5" and "10000x5" are refused.
    static const QRegularExpression wxh(QStringLiteral("^([1-9][0-9]{0,3})x([1-9][0-9]{0,3})$"));
    const QRegularExpressionMatch match = wxh.match(size);
    if (!match.hasMatch())
        throw Cli::UsageError(QStringLiteral("--seal-size must be own or WxH in whole millimetres, for example 40x40"));
    options.sealOwnSize = false;
    options.sealWidthMm = match.captured(1).toInt();
    options.sealHeightMm = match.captured(2).toInt();
}

PdfWatermarkOptions pdfWatermarkOptions(const QCommandLineParser &parser, const QString &pdfPath)
{
    PdfWatermarkOptions options;
    options.pdfPath = pdfPath;
    // oneOf is given exactly the three accepted names; anything other than "text" or "seal" maps
    // to TextAndSeal below.
    const QString mode = Cli::oneOf(parser, QStringLiteral("mode"), {QStringLiteral("text"), QStringLiteral("seal"), QStringLiteral("both")});
    options.mode = mode == QLatin1String("text")   ? PdfWatermarkMode::Text
                   : mode == QLatin1String("seal") ? PdfWatermarkMode::Seal
                                                   : PdfWatermarkMode::TextAndSeal;
    options.text = parser.value(QStringLiteral("text"));
    // The pattern admits only a hash and six hex digits. Names such as "red" and short forms such
    // as "#fff" are therefore refused before QColor::fromString, which would accept them.
    static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!rgb.match(parser.value(QStringLiteral("color"))).hasMatch())
        throw Cli::UsageError(QStringLiteral("--color must look like #rrggbb"));
    options.color = QColor::fromString(parser.value(QStringLiteral("color")));
    options.fontFamily = parser.value(QStringLiteral("font"));
    options.textSize = number(parser, QStringLiteral("size"), PdfWatermarkLimits::kMinTextSize, PdfWatermarkLimits::kMaxTextSize);
    options.angle = number(parser, QStringLiteral("angle"), PdfWatermarkLimits::kMinAngle, PdfWatermarkLimits::kMaxAngle);
    bool ok = false;
    // toInt refuses fractions and words, so "2.5" and "three" both give the rows message.
    options.rows = parser.value(QStringLiteral("rows")).toInt(&ok);
    if (!ok || options.rows < 1 || options.rows > PdfWatermarkLimits::kMaxRows) {
        throw Cli::UsageError(QStringLiteral("--rows must be a whole number from 1 to %1").arg(PdfWatermarkLimits::kMaxRows));
    }
    options.sealPath = parser.value(QStringLiteral("seal"));
    // readSealSize runs for every mode, so a malformed --seal-size is refused even with --mode
    // text.
    readSealSize(parser, options);
    options.position = Cli::sealPositionOption(parser);
    options.crossPage = parser.isSet(QStringLiteral("cross-page"));
    options.crossPageOnly = parser.isSet(QStringLiteral("cross-page-only"));
    options.crossPageSettings = Cli::crossPageSettings(parser);
    // Without --out the outputs go beside the PDF. In folder mode --out is required outside
    // preview, so this default is not taken there.
    options.outputFolder = parser.isSet(QStringLiteral("out")) ? parser.value(QStringLiteral("out"))
                                                               : QFileInfo(pdfPath).absolutePath();
    options.allowSigned = parser.isSet(QStringLiteral("allow-signed"));
    options.incremental = parser.isSet(QStringLiteral("incremental"));

    // These cross-option checks come after every value is read, so a bad value is reported before
    // a missing combination. --mode seal may have empty text, and --mode text needs no seal.
    if (options.mode != PdfWatermarkMode::Seal && options.text.isEmpty())
        throw Cli::UsageError(QStringLiteral("--text must not be empty"));
    if (options.mode != PdfWatermarkMode::Text && options.sealPath.isEmpty())
        throw Cli::UsageError(QStringLiteral("--mode %1 needs --seal FILE").arg(mode));
    if (options.crossPageOnly && !options.crossPage)
        throw Cli::UsageError(QStringLiteral("--cross-page-only requires --cross-page"));
    return options;
}

// The job's message, with the way out for a file refused because stamping would break it.
QString failureText(const JobError &failure)
{
    // Signed files get both ways out and PDF/A files only --allow-signed. Any other kind keeps the
    // job's message unchanged.
    if (failure.kind() == JobError::Kind::Signed)
        return failure.message()
            + QStringLiteral(" Use --incremental to add the watermark as an incremental update that keeps the signature valid,"
                             " or --allow-signed to stamp it anyway.");
    if (failure.kind() == JobError::Kind::PdfA)
        return failure.message() + QStringLiteral(" Use --allow-signed to stamp it anyway.");
    return failure.message();
}

int stampFile(const PdfWatermarkOptions &options)
{
    // The job's ::JobError is rethrown as Cli::JobError carrying the extended message; other
    // exceptions pass through untouched.
    try {
        Cli::printLine(StampPdfFile(options, Cli::stopOnSignal()).outputPath);
    } catch (const JobError &failure) {
        throw Cli::JobError(failureText(failure));
    }
    return Cli::Success;
}

// Output paths on standard output, as for one file; on standard error each file left out or
// failed with why, and then how many files were stamped, skipped and failed.
int stampFolder(const QString &folder, const PdfWatermarkOptions &options)
{
    // StampPdfFolder handles the whole folder first. Standard output then lists all outputs before
    // standard error lists any skipped or failed file.
    const PdfFolderResult result = StampPdfFolder(folder, options, Cli::stopOnSignal());
    for (const QString &output : result.outputs)
        Cli::printLine(output);
    for (const QString &skipped : result.earlierOutputs)
        std::fprintf(stderr, "%s: skipped, an earlier output of this program\n", skipped.toUtf8().constData());
    for (const JobFailure &failure : result.failures)
        std::fprintf(stderr, "%s: %s\n", failure.path.toUtf8().constData(), failureText(failure.error).toUtf8().constData());
    // Counts are cast to long long to match %lld, whatever the container's size type is.
    std::fprintf(stderr, "%lld stamped, %lld skipped, %lld failed.\n", static_cast<long long>(result.outputs.size()),
                 static_cast<long long>(result.earlierOutputs.size()), static_cast<long long>(result.failures.size()));
    // The exit code comes from result.succeeded(), not from the counts printed above.
    return result.succeeded() ? Cli::Success : Cli::JobFailed;
}

// The page and the picture file of --preview PAGE:OUT.png.
std::pair<int, QString> previewRequest(const QString &value)
{
    // The page is 1 to 999999 with no leading zero, and everything after the first colon is the
    // file. So "3:C:/tmp/page.png" gives page 3 and "C:/tmp/page.png", while "0:a.png" and "a.png"
    // are refused.
    static const QRegularExpression pageAndFile(QStringLiteral("^([1-9][0-9]{0,5}):(.+)$"));
    const QRegularExpressionMatch match = pageAndFile.match(value);
    if (!match.hasMatch())
        throw Cli::UsageError(QStringLiteral("--preview must be PAGE:OUT.png, PAGE a page number from 1"));
    return {match.captured(1).toInt(), Cli::previewFile(match.captured(2))};
}

// Fixed resolution of every preview picture, as the help text of --preview states.
constexpr int kPreviewDpi = 72;

} // namespace

int Cli::pdfWatermark(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Text rows, a seal and a cross-page seal on every page of a PDF, "
                                                    "written as FILE_YYYYMMDD_HHNNSS.pdf."));
    parser.addOptions({
        {QStringLiteral("mode"), QStringLiteral("text, seal or both"), QStringLiteral("MODE"), QStringLiteral("text")},
        {QStringLiteral("text"), QStringLiteral("watermark text"), QStringLiteral("TEXT"), QStringLiteral("仅用来XXXX项目投标使用，它用无效")},
        {QStringLiteral("color"), QStringLiteral("text colour #rrggbb"), QStringLiteral("COLOR"), QStringLiteral("#e9e9e9")},
        {QStringLiteral("font"), QStringLiteral("English family name (SimSun, SimHei, KaiTi, FangSong, Arial, ...)"), QStringLiteral("FAMILY"), QStringLiteral("fangsong")},
        {QStringLiteral("size"), QStringLiteral("text size in points, 1 to 70"), QStringLiteral("PT"), QStringLiteral("20")},
        {QStringLiteral("angle"), QStringLiteral("text angle in degrees, counter-clockwise, -360 to 360"), QStringLiteral("DEG"), QStringLiteral("45")},
        {QStringLiteral("rows"), QStringLiteral("text rows per page, 1 to 50"), QStringLiteral("N"), QStringLiteral("3")},
        {QStringLiteral("seal"), QStringLiteral("seal picture (modes seal and both)"), QStringLiteral("FILE")},
        {QStringLiteral("seal-size"), QStringLiteral("own, or WxH in whole millimetres"), QStringLiteral("SIZE"), QStringLiteral("own")},
        {QStringLiteral("position"), QStringLiteral("seal position: ") + Cli::sealPositionChoices(), QStringLiteral("POS"), QStringLiteral("center")},
        {QStringLiteral("cross-page"), QStringLiteral("add a cross-page seal (on the right edges unless --cross-page-edge)")},
        {QStringLiteral("cross-page-only"), QStringLiteral("only the cross-page seal, no whole seal (requires --cross-page)")},
        {QStringLiteral("out"), QStringLiteral("output folder (default: the PDF's folder; required with --folder)"), QStringLiteral("DIR")},
        {QStringLiteral("folder"), QStringLiteral("stamp every PDF at the top level of this folder instead of one file"), QStringLiteral("DIR")},
        {QStringLiteral("allow-signed"), QStringLiteral("stamp signed, certified and PDF/A files too (their signature or conformance is lost)")},
        {QStringLiteral("incremental"), QStringLiteral("stamp signed and certified files as an incremental update after their original "
                                                       "bytes: the signature stays valid for the signed revision, and PDF readers list "
                                                       "the stamp as a change made after signing (not for encrypted files; files "
                                                       "certified to allow no changes are refused either way)")},
        {QStringLiteral("preview"), QStringLiteral("write only page PAGE as the output would show it, at 72 dpi, to OUT.png; no output PDF"), QStringLiteral("PAGE:OUT.png")},
    });
    // The cross-page options are added after the main table; Cli::crossPageSettings reads them
    // back when the options are built.
    addCrossPageOptions(parser);
    parser.addPositionalArgument(QStringLiteral("pdf"), QStringLiteral("the PDF file to stamp (not with --folder)"),
                                 QStringLiteral("[FILE.pdf]"));
    if (!parseCommandLine(parser, QStringLiteral("pdf-watermark"), arguments))
        return Success;
    const bool folder = parser.isSet(QStringLiteral("folder"));
    const bool preview = parser.isSet(QStringLiteral("preview"));
    // These checks accept exactly one source, a positional PDF or --folder but not both. --out is
    // demanded for a folder unless only a preview is written.
    if (folder && !parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("give either one PDF file or --folder DIR, not both"));
    if (folder && !preview && parser.value(QStringLiteral("out")).isEmpty())
        throw UsageError(QStringLiteral("--folder needs --out DIR"));
    if (!folder && parser.positionalArguments().size() != 1)
        throw UsageError(QStringLiteral("give exactly one PDF file, or --folder DIR --out DIR"));
    // A preview of a folder shows its first PDF.
    const QString pdfPath = folder ? (preview ? parser.value(QStringLiteral("folder")) : QString())
                                   : parser.positionalArguments().constFirst();
    const PdfWatermarkOptions options = pdfWatermarkOptions(parser, pdfPath);
    if (preview) {
        const auto [page, file] = previewRequest(parser.value(QStringLiteral("preview")));
        // The preview returns straight away with writePreview's code, before the allocator tuning
        // below and without writing any PDF.
        return writePreview(PreviewPdfPage(options, page, kPreviewDpi).picture, file);
    }

    // glibc's adaptive trimming makes qpdf several times slower on large streams; fixed
    // thresholds keep big buffers mapped for the length of the job.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);

    // Folder mode takes the folder from --folder, since pdfPath is empty in that case.
    return folder ? stampFolder(parser.value(QStringLiteral("folder")), options) : stampFile(options);
}
