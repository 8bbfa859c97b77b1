/*
 * Reads a seal scan, options and two file names from the command line and checks them. It then
 * hands the picture to SealExtraction, writes the result as PNG and prints its path. Every usage
 * check on the names and options runs before the input picture is read. The resolution check needs
 * the picture and so comes after reading it. An extraction that leaves no ink ends as a job error,
 * not a usage error.
 */
#include "cliarguments.h"
#include "commands.h"

#include "pictureio.h"
#include "sealextraction.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cmath>

// marvessa-cli seal-extract: a scan or photo of a seal as a transparent, trimmed PNG, as the
// window's "去除背景…" dialog saves it. Prints the output's path.

namespace {

int wholeNumber(const QCommandLineParser &parser, const QString &name, int lowest, int highest)
{
    // Both ends are inclusive. toInt refuses fractions and text, so "--margin 2.5" gives the
    // message with the range.
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < lowest || value > highest)
        throw Cli::UsageError(QStringLiteral("--%1 must be a whole number from %2 to %3").arg(name).arg(lowest).arg(highest));
    return value;
}

// Upper bounds for --margin in pixels and --width-mm in millimetres.
constexpr int kMostMarginPx = 1000;
constexpr double kMostWidthMm = 1000;

SealExtraction::Options sealExtractionOptions(const QCommandLineParser &parser)
{
    SealExtraction::Options options;
    options.tolerance = wholeNumber(parser, QStringLiteral("tolerance"), 0, SealExtraction::kMaxTolerance);
    options.marginPx = wholeNumber(parser, QStringLiteral("margin"), 0, kMostMarginPx);
    // "red" selects KeepColour::Red and "none" selects KeepColour::Any; oneOf is given only these
    // two names.
    options.keepColour = Cli::oneOf(parser, QStringLiteral("keep-colour"), {QStringLiteral("red"), QStringLiteral("none")})
            == QLatin1String("red")
        ? SealExtraction::KeepColour::Red
        : SealExtraction::KeepColour::Any;
    // Without --width-mm the default of SealExtraction::Options is kept. The check after reading
    // the picture treats a width of zero or less as not given.
    if (parser.isSet(QStringLiteral("width-mm"))) {
        bool ok = false;
        options.widthMm = parser.value(QStringLiteral("width-mm")).toDouble(&ok);
        // The width must be finite, above zero and at most 1000 mm: "0", "-5", "inf" and "1500"
        // are refused, and "40" passes.
        if (!ok || !std::isfinite(options.widthMm) || options.widthMm <= 0 || options.widthMm > kMostWidthMm)
            throw Cli::UsageError(QStringLiteral("--width-mm must be a length in millimetres above 0, at most %1").arg(kMostWidthMm));
    }
    return options;
}

bool sameFile(const QString &a, const QString &b)
{
    // When both files exist, the canonical paths are compared, which resolves links and "..".
    // Otherwise, as when OUT does not exist yet, the plain absolute paths are compared.
    const QFileInfo first(a), second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

int Cli::sealExtract(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A scan or photo of a seal on paper as a PNG with a transparent background, trimmed to the seal."));
    parser.addOptions({
        {QStringLiteral("tolerance"), QStringLiteral("how much of a shadow or tint still counts as paper, 0 to 100 (default %1)")
             .arg(SealExtraction::kDefaultTolerance),
         QStringLiteral("N"), QString::number(SealExtraction::kDefaultTolerance)},
        {QStringLiteral("keep-colour"), QStringLiteral("red keeps only red ink (black text showing through goes); none, the default, keeps all ink"),
         QStringLiteral("COLOUR"), QStringLiteral("none")},
        {QStringLiteral("margin"), QStringLiteral("transparent pixels left around the seal (default %1)").arg(SealExtraction::kDefaultMarginPx),
         QStringLiteral("PX"),
         QString::number(SealExtraction::kDefaultMarginPx)},
        {QStringLiteral("width-mm"), QStringLiteral("the seal's real width; records the resolution that gives it. Needed when IN records "
                                                    "no real resolution (none, 72 or 96 dpi, as phones write)"),
         QStringLiteral("MM")},
    });
    parser.addPositionalArgument(QStringLiteral("in"), QStringLiteral("the scan or photo (JPG, PNG, BMP, TIF); it is not changed"), QStringLiteral("IN"));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("the PNG to write"), QStringLiteral("OUT.png"));
    if (!parseCommandLine(parser, QStringLiteral("seal-extract"), arguments))
        return Success;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        throw UsageError(QStringLiteral("give the picture IN and the output OUT.png"));
    const QString &in = files.at(0);
    const QString &out = files.at(1);
    // The suffix test ignores case, so OUT.PNG passes.
    if (QFileInfo(out).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        throw UsageError(QStringLiteral("OUT must be a file name ending in .png"));
    if (sameFile(in, out))
        throw UsageError(QStringLiteral("OUT must be another file than IN: the source is never changed"));
    const SealExtraction::Options options = sealExtractionOptions(parser);

    const QImage picture = PictureIo::readPicture(in, ::JobError::Subject::Seal);
    if (options.widthMm <= 0 && SealExtraction::NeedsRealWidth(picture)) {
        throw UsageError(QStringLiteral("%1 records no real resolution (%2 dpi): give the seal's real width with "
                                        "--width-mm MM (round seals are usually 38 to 42 mm)")
                             .arg(in)
                             .arg(std::lround(picture.dotsPerMeterX() * 0.0254)));
    }
    const SealExtraction::Result result = SealExtraction::ExtractSeal(picture, options);
    // A null seal means nothing survived background removal. The hint to use --keep-colour none is
    // added only when red was asked for.
    if (result.seal.isNull()) {
        throw Cli::JobError(QStringLiteral("No ink is left in %1 once the background is removed: lower --tolerance%2")
                                .arg(in, options.keepColour == SealExtraction::KeepColour::Red
                                             ? QStringLiteral(" or use --keep-colour none")
                                             : QString()));
    }
    SealExtraction::WriteSeal(result.seal, out);
    printLine(out);
    return Success;
}
