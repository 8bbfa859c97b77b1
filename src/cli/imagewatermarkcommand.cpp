/*
 * Runs the picture watermark job from the command line. imageWatermarkOptions turns the parsed
 * options into ImageWatermarkOptions. The command then picks exactly one input form and either
 * writes a preview or runs the job on picture files, a folder or a .docx. Results go through
 * print: output paths on standard output, failure messages on standard error. Each job gets the
 * stop-signal watcher, and picture mode turns an early end into a JobError after reporting what
 * was done.
 */
#include "cliarguments.h"
#include "commands.h"

#include "imagewatermarkjob.h"
#include "previewoutput.h"
#include "stopsignals.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>

// marvessa-cli image-watermark: the Word pictures page without the window. One input form:
// picture files as arguments (picture mode), --folder DIR --out DIR, or --docx FILE --out DIR.
// With --preview OUT.png it writes instead only the preview of the first picture (at most
// 1000 pixels on its longer side), and needs no --out.

namespace {

ImageWatermarkOptions imageWatermarkOptions(const QCommandLineParser &parser)
{
    ImageWatermarkOptions options;
    // --lang only chooses defaults: zh turns chineseDefaults on and en turns it off; any other
    // value is a UsageError.
    options.chineseDefaults = Cli::oneOf(parser, QStringLiteral("lang"), {QStringLiteral("zh"), QStringLiteral("en")})
        == QLatin1String("zh");
    options.mode = Cli::oneOf(parser, QStringLiteral("mode"), {QStringLiteral("text"), QStringLiteral("seal")})
            == QLatin1String("seal")
        ? ImageWatermarkMode::Seal
        : ImageWatermarkMode::Text;
    options.text = parser.value(QStringLiteral("text"));
    options.rows = Cli::wholeNumber(parser, QStringLiteral("rows"), 1, 50);
    options.angle = Cli::wholeNumber(parser, QStringLiteral("angle"), -360, 360);
    options.fontFamily = parser.value(QStringLiteral("font"));
    // Without --color the options keep their own colour, so the default described in the help
    // stays in effect.
    if (parser.isSet(QStringLiteral("color"))) {
        const QString color = parser.value(QStringLiteral("color"));
        static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        // Only '#' followed by exactly six hex digits passes, so QColor::fromString never sees
        // colour names or other forms.
        if (!rgb.match(color).hasMatch())
            throw Cli::UsageError(QStringLiteral("--color must look like #rrggbb"));
        options.color = QColor::fromString(color);
    }
    options.sealPath = parser.value(QStringLiteral("seal"));
    options.position = Cli::sealPositionOption(parser);

    // These checks come after every option is read, so a bad --rows or --color is reported before
    // a missing text or seal. --text has a default, so an empty text comes only from an explicitly
    // empty value.
    if (options.mode == ImageWatermarkMode::Text && options.text.isEmpty())
        throw Cli::UsageError(QStringLiteral("--text must not be empty"));
    if (options.mode == ImageWatermarkMode::Seal && options.sealPath.isEmpty())
        throw Cli::UsageError(QStringLiteral("--mode seal needs --seal FILE"));
    return options;
}

void print(const ImageWatermarkResult &result)
{
    // Outputs are printed one per line in the order the job returned them, and failures after all
    // of them.
    for (const QString &output : std::as_const(result.outputs))
        Cli::printLine(output);
    // Each failure's message names its picture.
    for (const JobFailure &failure : std::as_const(result.failures))
        std::fprintf(stderr, "%s\n", failure.error.what());
}

// Picture mode reports the pictures before one that ends it, then that picture's error.
ImageWatermarkResult pictureMode(const QStringList &pictures, const ImageWatermarkOptions &options)
{
    try {
        return WatermarkPictureFiles(pictures, options, Cli::stopOnSignal());
    } catch (const PictureRunStopped &stopped) {
        // The pictures finished before the end are printed first. The JobError then reaches
        // main(), which reports "stopped" if a stop signal came, and otherwise prints the message
        // and exits with 1.
        print(stopped.done);
        throw Cli::JobError(QString::fromUtf8(stopped.what()));
    }
}

} // namespace

int Cli::imageWatermark(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Text or seal watermark on pictures, a folder of pictures or the pictures of a .docx."));
    parser.addOptions({
        {QStringLiteral("mode"), QStringLiteral("text or seal"), QStringLiteral("MODE"), QStringLiteral("text")},
        {QStringLiteral("text"), QStringLiteral("watermark text"), QStringLiteral("TEXT"), QStringLiteral("仅用来XXXX项目投标使用，它用无效")},
        {QStringLiteral("color"), QStringLiteral("text colour #rrggbb, drawn at alpha 128 (default: white at alpha 80)"), QStringLiteral("COLOR")},
        {QStringLiteral("font"), QStringLiteral("font family (default: 黑体 with --lang zh, Arial with --lang en)"), QStringLiteral("FAMILY")},
        {QStringLiteral("angle"), QStringLiteral("rotation in degrees, -360 to 360"), QStringLiteral("DEG"), QStringLiteral("45")},
        {QStringLiteral("rows"), QStringLiteral("number of text rows, 1 to 50"), QStringLiteral("N"), QStringLiteral("3")},
        {QStringLiteral("seal"), QStringLiteral("seal picture (seal mode)"), QStringLiteral("FILE")},
        {QStringLiteral("position"), QStringLiteral("seal position: ") + Cli::sealPositionChoices(), QStringLiteral("POS"), QStringLiteral("center")},
        {QStringLiteral("lang"), QStringLiteral("zh or en: default font and Word output prefix"), QStringLiteral("LANG"), QStringLiteral("zh")},
        {QStringLiteral("folder"), QStringLiteral("watermark the pictures at the top of this folder"), QStringLiteral("DIR")},
        {QStringLiteral("docx"), QStringLiteral("watermark the pictures inside this .docx"), QStringLiteral("FILE")},
        {QStringLiteral("out"), QStringLiteral("output folder for --folder and --docx"), QStringLiteral("DIR")},
        {QStringLiteral("preview"), QStringLiteral("write only the first picture as it would be watermarked, scaled to fit %1 pixels, to OUT.png; no other output").arg(kPicturePreviewSide), QStringLiteral("OUT.png")},
    });
    parser.addPositionalArgument(QStringLiteral("pictures"), QStringLiteral("picture files (each output beside its source)"), QStringLiteral("[PICTURE...]"));
    // Returns Success at once after printing the help.
    if (!parseCommandLine(parser, QStringLiteral("image-watermark"), arguments))
        return Success;

    // The options are checked before the input form, so option errors are reported first.
    const ImageWatermarkOptions options = imageWatermarkOptions(parser);
    const QStringList pictures = parser.positionalArguments();
    const bool folder = parser.isSet(QStringLiteral("folder"));
    const bool docx = parser.isSet(QStringLiteral("docx"));
    // Counts the input forms given: picture files plus --folder gives 2 and no form gives 0, and
    // both are refused.
    if (int(!pictures.isEmpty()) + int(folder) + int(docx) != 1)
        throw UsageError(QStringLiteral("give picture files, or --folder DIR, or --docx FILE (exactly one)"));
    const QString out = parser.value(QStringLiteral("out"));
    // The preview is handled before the --out checks, so --folder or --docx need no --out when
    // --preview is given. Its source is the .docx, else the folder, else the first picture file.
    if (parser.isSet(QStringLiteral("preview"))) {
        const QString file = previewFile(parser.value(QStringLiteral("preview")));
        const QString source = docx ? parser.value(QStringLiteral("docx"))
                               : folder ? parser.value(QStringLiteral("folder"))
                                        : pictures.constFirst();
        return writePreview(PreviewPictureWatermark(source, options), file);
    }
    if ((folder || docx) && out.isEmpty())
        throw UsageError(QStringLiteral("--folder and --docx need --out DIR"));
    // Picture mode has no output folder, so a --out there is refused rather than ignored.
    if (!folder && !docx && parser.isSet(QStringLiteral("out")))
        throw UsageError(QStringLiteral("--out is for --folder and --docx; picture outputs go beside their sources"));

    ImageWatermarkResult result;
    if (docx)
        result = WatermarkDocxPictures(parser.value(QStringLiteral("docx")), out, options, Cli::stopOnSignal());
    else if (folder)
        result = WatermarkImagesInFolder(parser.value(QStringLiteral("folder")), out, options, Cli::stopOnSignal());
    else
        result = pictureMode(pictures, options);

    print(result);
    // Outputs and failures have been printed either way; only the exit code follows
    // result.succeeded().
    return result.succeeded() ? Success : JobFailed;
}
