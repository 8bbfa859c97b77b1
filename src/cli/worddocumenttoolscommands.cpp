#include "commands.h"

#include "deletepicturesjob.h"
#include "headerwatermarkjob.h"
#include "renumberpagesjob.h"
#include "headlesswordprocessor.h"

// marvessa-cli word-renumber, word-watermark, word-delete-pictures: the Word document tools,
// saved as a copy because no user is there to check and save the open document.

namespace {

// "1 picture", "2 pictures".
QString counted(int number, const char *one, const char *many)
{
    return QString::number(number) + u' ' + QLatin1String(number == 1 ? one : many);
}

} // namespace

int Cli::wordRenumber(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("out"), QStringLiteral("the renumbered copy (.docx, .odt or .pdf)"), QStringLiteral("FILE")},
    });
    Word::RenumberPagesOptions options;
    const std::optional<QString> document = parseWordArguments(parser, QStringLiteral("word-renumber"), arguments, true);
    if (!document)
        return Success;
    options.documentPath = *document;
    options.saveAs = parser.value(QStringLiteral("out"));

    HeadlessWordProcessor processor;
    const Word::RenumberPagesResult result = Word::RenumberPagesContinuously(*processor, options);
    printLine(QStringLiteral("%1 pages numbered in %2 sections").arg(result.pages).arg(result.sections));
    return Success;
}

int Cli::wordWatermark(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("text"), QStringLiteral("the watermark text (required)"), QStringLiteral("T")},
        {QStringLiteral("lang"), QStringLiteral("zh (font 仿宋, default) or en (font Arial)"), QStringLiteral("LANG"), QStringLiteral("zh")},
        {QStringLiteral("out"), QStringLiteral("the watermarked copy (.docx, .odt or .pdf)"), QStringLiteral("FILE")},
    });
    Word::HeaderWatermarkOptions options;
    const std::optional<QString> document = parseWordArguments(parser, QStringLiteral("word-watermark"), arguments, true);
    if (!document)
        return Success;
    options.documentPath = *document;
    options.text = parser.value(QStringLiteral("text"));
    if (options.text.isEmpty())
        throw UsageError(QStringLiteral("--text T is needed"));
    const QString language = parser.value(QStringLiteral("lang"));
    if (language != QLatin1String("zh") && language != QLatin1String("en"))
        throw UsageError(QStringLiteral("--lang must be zh or en"));
    options.fontName = Word::HeaderWatermarkFont(language == QLatin1String("zh"));
    options.saveAs = parser.value(QStringLiteral("out"));

    HeadlessWordProcessor processor;
    const Word::HeaderWatermarkResult result = Word::AddHeaderWatermark(*processor, options);
    printLine(QStringLiteral("%1 text boxes added in %2 sections").arg(result.boxes).arg(result.sections));
    return Success;
}

int Cli::wordDeletePictures(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("out"), QStringLiteral("the copy without pictures (.docx, .odt or .pdf)"), QStringLiteral("FILE")},
    });
    Word::DeletePicturesOptions options;
    const std::optional<QString> document = parseWordArguments(parser, QStringLiteral("word-delete-pictures"), arguments, true);
    if (!document)
        return Success;
    options.documentPath = *document;
    options.saveAs = parser.value(QStringLiteral("out"));

    HeadlessWordProcessor processor;
    const Word::DeletePicturesResult result = Word::DeleteAllPictures(*processor, options);
    printLine(QStringLiteral("%1 deleted (%2, %3)")
                  .arg(counted(result.floatingShapes + result.inlinePictures, "picture", "pictures"),
                       counted(result.floatingShapes, "floating shape", "floating shapes"),
                       counted(result.inlinePictures, "inline picture", "inline pictures")));
    return Success;
}
