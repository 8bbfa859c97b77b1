#include "cliarguments.h"
#include "commands.h"

#include "filehelpers.h"
#include "insertimagesjob.h"
#include "pdftoimagesjob.h"
#include "headlesswordprocessor.h"
#include "stopsignals.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

// marvessa-cli pdf-to-images: the PDF page's conversion to pictures without the window. Prints
// each picture's path in page order, or with --word the saved document's path, since the
// pictures then live only in a temporary folder.

namespace {

const QStringList kFormats = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("tif")};
constexpr int kLastPageLimit = 99999; // the window's page range

PdfToImagesOptions pdfToImagesOptions(const QCommandLineParser &parser, const QString &pdfPath)
{
    PdfToImagesOptions options;
    options.pdfPath = pdfPath;
    const qsizetype format = kFormats.indexOf(parser.value(QStringLiteral("format")));
    if (format < 0)
        throw Cli::UsageError(QStringLiteral("--format must be one of: ") + kFormats.join(QStringLiteral(", ")));
    options.format = PictureFormatAt(static_cast<int>(format));
    options.quality = Cli::wholeNumber(parser, QStringLiteral("quality"), 0, 3);
    options.firstPage = Cli::wholeNumber(parser, QStringLiteral("first"), 1, kLastPageLimit);
    // Without --last, the job takes the document's page count, as the window fills it in.
    options.lastPage = parser.isSet(QStringLiteral("last")) ? Cli::wholeNumber(parser, QStringLiteral("last"), 1, kLastPageLimit) : 0;
    return options;
}

QString wordOutput(const QCommandLineParser &parser, const QString &pdfPath)
{
    const QString out = parser.value(QStringLiteral("word"));
    if (out.isEmpty())
        return {};
    if (QFileInfo(out).suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) != 0)
        throw Cli::UsageError(QStringLiteral("--word must name a .docx file"));
    if (QFileInfo(out).absoluteFilePath() == QFileInfo(pdfPath).absoluteFilePath())
        throw Cli::UsageError(QStringLiteral("--word must name another file than the PDF"));
    return out;
}

} // namespace

int Cli::pdfToImages(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Pages of a PDF as picture files, one per page, in the folder PDF转图片<quality><dpi> beside the PDF."));
    parser.addOptions({
        {QStringLiteral("format"), QStringLiteral("png, jpg, bmp or tif"), QStringLiteral("FORMAT"), QStringLiteral("jpg")},
        {QStringLiteral("quality"), QStringLiteral("0 普通品质 72 dpi, 1 标清品质 150, 2 高清品质 300, 3 超清品质 600"),
         QStringLiteral("Q"), QStringLiteral("3")},
        {QStringLiteral("first"), QStringLiteral("first page"), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("last"), QStringLiteral("last page (default: the document's last page)"), QStringLiteral("N")},
        {QStringLiteral("word"), QStringLiteral("put the pictures into a new document saved as OUT.docx instead; no picture files are kept"),
         QStringLiteral("OUT.docx")},
    });
    parser.addPositionalArgument(QStringLiteral("pdf"), QStringLiteral("the PDF file to convert"), QStringLiteral("FILE.pdf"));
    if (!parseCommandLine(parser, QStringLiteral("pdf-to-images"), arguments))
        return Success;
    if (parser.positionalArguments().size() != 1)
        throw UsageError(QStringLiteral("give exactly one PDF file"));
    const QString pdfPath = parser.positionalArguments().constFirst();
    PdfToImagesOptions options = pdfToImagesOptions(parser, pdfPath);
    const QString document = wordOutput(parser, pdfPath);

    PdfToImagesResult result;
    if (document.isEmpty()) {
        result = ConvertPdfToImages(options, Cli::stopOnSignal(), Cli::stopRequested);
        for (const QString &picture : result.pictures)
            printLine(picture);
    } else {
        // The pictures live only until they are in the document, in a private temporary folder
        // removed with everything in it; nothing is made or removed beside the PDF. The office
        // ends first.
        const QTemporaryDir pictures = FileHelpers::PrivateTemporaryFolder();
        options.folder = pictures.path();
        result = ConvertPdfToImages(options, Cli::stopOnSignal(), Cli::stopRequested);
        HeadlessWordProcessor office;
        Word::InsertImagesIntoWord(*office, result.pictures, Cli::stopOnSignal(), document);
        printLine(QFileInfo(document).absoluteFilePath());
    }
    for (const JobFailure &failure : result.failures)
        std::fprintf(stderr, "%s\n", failure.error.what());
    return result.failures.isEmpty() ? Success : JobFailed;
}
