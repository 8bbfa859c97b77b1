#include "cliarguments.h"
#include "clicommand.h"
#include "commands.h"
#include "fontsubstitutes.h"
#include "version.h"
#include "joberror.h"
#include "pictureio.h"
#include "stopsignals.h"

#include <QGuiApplication>
#include <QImageReader>

#include <csignal>
#include <cstdio>

// marvessa-cli: the job cores of the Marvessa window, without a window. Each subcommand is a
// thin layer that turns options into a job's options, runs it and prints the outputs.

namespace {

int printVersion(const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!Cli::parseCommandLine(parser, QStringLiteral("version"), arguments))
        return Cli::Success;
    Cli::printLine(QStringLiteral("marvessa-cli ") + QLatin1String(kMarvessaVersion) + QStringLiteral(" beta"));
    return Cli::Success;
}

// One row per subcommand; each runs in its own source file.
const Cli::CommandEntry kCommands[] = {
    {"version", "print the program version", printVersion},
    {"pdf-watermark", "text rows, a seal and a cross-page seal on every page of a PDF", Cli::pdfWatermark},
    {"pdf-to-images", "pages of a PDF as picture files, or into a new .docx", Cli::pdfToImages},
    {"pdf-place-seals", "seals placed by hand and a cross-page seal on a PDF, as the stamping window saves", Cli::pdfPlaceSeals},
    {"pdf-keyword-pages", "pages on which keywords occur in a PDF's text layer", Cli::pdfKeywordPages},
    {"pdf-sign", "sign a PDF with a PKCS#12 certificate, the seal as the signature's appearance", Cli::pdfSign},
    {"word-seal", "seal on every page of a .docx, saved as a copy", Cli::wordSeal},
    {"word-signature", "signature picture after every keyword, saved as a copy", Cli::wordSignature},
    {"word-keyword-pages", "pages on which keywords occur", Cli::wordKeywordPages},
    {"word-renumber", "continuous centred page numbers across sections, saved as a copy", Cli::wordRenumber},
    {"word-watermark", "a text box watermark in the headers of every section, saved as a copy", Cli::wordWatermark},
    {"word-delete-pictures", "all floating shapes and inline pictures deleted, saved as a copy", Cli::wordDeletePictures},
    {"word-replace", "find and replace keywords in every .docx of a folder, copies and Log.txt", Cli::wordReplace},
    {"image-watermark", "text or seal watermark on pictures, a folder or a .docx", Cli::imageWatermark},
    {"seal-extract", "a scan or photo of a seal as a transparent PNG trimmed to the seal", Cli::sealExtract},
};

// Standard error carries the job's message and nothing else, so scripts can show it as it is;
// Qt's own diagnostics (no runtime folder, font fallbacks) appear only when MARVESSA_DEBUG is set.
void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("MARVESSA_DEBUG"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void printUsage(FILE *to)
{
    std::fputs("usage: marvessa-cli COMMAND [options]\n\ncommands:\n", to);
    for (const Cli::CommandEntry &command : kCommands)
        std::fprintf(to, "  %-20s %s\n", command.name, command.synopsis);
}

} // namespace

QString Cli::commandSynopsis(const QString &command)
{
    for (const Cli::CommandEntry &entry : kCommands) {
        if (command == QLatin1String(entry.name))
            return QString::fromUtf8(entry.synopsis);
    }
    return {};
}

void Cli::printLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

int main(int argc, char *argv[])
{
    // A broken pipe (an office that dies while the Word layer writes to it, a reader of our
    // output that went away) must fail the job with a message, not end the process silently.
    std::signal(SIGPIPE, SIG_IGN);
    Cli::watchStopSignals();
    // The jobs draw text and pictures, which needs a GUI application but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("marvessa"));
    // The same Windows font names give the same faces here as in the window.
    InstallFontSubstitutes();
    QImageReader::setAllocationLimit(PictureIo::kAllocationLimitMiB);

    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")) {
        printUsage(arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? Cli::BadArguments : Cli::Success;
    }

    const QString name = arguments.takeFirst();
    for (const Cli::CommandEntry &command : kCommands) {
        if (name != QLatin1String(command.name))
            continue;
        try {
            return command.run(arguments);
        } catch (const Cli::UsageError &error) {
            std::fprintf(stderr, "marvessa-cli %s: %s\n", command.name, error.what());
            return Cli::BadArguments;
        } catch (const std::exception &error) {
            // A stop signal also reaches an office we started, so the job may end with the
            // office's failure rather than its own stop: the signal decides.
            if (Cli::stopRequested()) {
                std::fprintf(stderr, "marvessa-cli %s: stopped\n", command.name);
                return Cli::kStoppedExitCode;
            }
            std::fprintf(stderr, "%s\n", error.what());
            return Cli::JobFailed;
        }
    }
    std::fprintf(stderr, "marvessa-cli: unknown command '%s'\n\n", qPrintable(name));
    printUsage(stderr);
    return Cli::BadArguments;
}
