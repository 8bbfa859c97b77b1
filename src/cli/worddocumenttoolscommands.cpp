/*
 * Three word-* subcommands that save a changed copy. Each builds a WordCommand with its --out
 * description and passes runWordCommand the job's options type, an optional option reader and a
 * runner. The runners call the job, pass the stop-on-signal callback where the job takes one, and
 * print a one-line count of what was done.
 */
#include "cliarguments.h"
#include "commands.h"

#include "deletepicturesjob.h"
#include "headerwatermarkjob.h"
#include "renumberpagesjob.h"
#include "wordcommand.h"
#include "stopsignals.h"

// marvessa-cli word-renumber, word-watermark, word-delete-pictures: the Word document tools,
// saved as a copy.

namespace {

// "1 picture", "2 pictures".
QString counted(int number, const char *one, const char *many)
{
    // Only number == 1 chooses the singular, so 0 gives "0 pictures".
    return QString::number(number) + u' ' + QLatin1String(number == 1 ? one : many);
}

void renumberPages(Word::WordProcessor &office, const Word::RenumberPagesOptions &options)
{
    const Word::RenumberPagesResult result = Word::RenumberPagesContinuously(office, options);
    // Prints pages and sections from the job's result, for example "12 pages numbered in 3
    // sections".
    Cli::printLine(QStringLiteral("%1 pages numbered in %2 sections").arg(result.pages).arg(result.sections));
}

void readWatermarkOptions(const QCommandLineParser &parser, Word::HeaderWatermarkOptions &options)
{
    options.text = Cli::requiredValue(parser, QStringLiteral("text"), QStringLiteral("T"));
    const QString language = parser.value(QStringLiteral("lang"));
    // --lang defaults to zh, so this refuses only an explicit other value; the comparison is
    // case-sensitive, so --lang EN fails.
    if (language != QLatin1String("zh") && language != QLatin1String("en"))
        throw Cli::UsageError(QStringLiteral("--lang must be zh or en"));
    // HeaderWatermarkFont gets true for zh and false for en.
    options.fontName = Word::HeaderWatermarkFont(language == QLatin1String("zh"));
}

void addWatermark(Word::WordProcessor &office, const Word::HeaderWatermarkOptions &options)
{
    const Word::HeaderWatermarkResult result = Word::AddHeaderWatermark(office, options, Cli::stopOnSignal());
    Cli::printLine(QStringLiteral("%1 text boxes added in %2 sections").arg(result.boxes).arg(result.sections));
}

void deletePictures(Word::WordProcessor &office, const Word::DeletePicturesOptions &options)
{
    const Word::DeletePicturesResult result = Word::DeleteAllPictures(office, options, Cli::stopOnSignal());
    // The total adds both kinds: 2 floating and 1 inline print "3 pictures deleted (2 floating
    // shapes, 1 inline picture)".
    Cli::printLine(QStringLiteral("%1 deleted (%2, %3)")
                       .arg(counted(result.floatingShapes + result.inlinePictures, "picture", "pictures"),
                            counted(result.floatingShapes, "floating shape", "floating shapes"),
                            counted(result.inlinePictures, "inline picture", "inline pictures")));
}

} // namespace

int Cli::wordRenumber(const QStringList &arguments)
{
    const WordCommand command{QStringLiteral("word-renumber"), {}, QStringLiteral("the renumbered copy (.docx, .odt or .pdf)")};
    // No options of its own and no reader, so only the document and --out fill
    // RenumberPagesOptions.
    return runWordCommand<Word::RenumberPagesOptions>(command, arguments, {}, renumberPages);
}

int Cli::wordWatermark(const QStringList &arguments)
{
    const WordCommand command{
        QStringLiteral("word-watermark"),
        {
            {QStringLiteral("text"), QStringLiteral("the watermark text (required)"), QStringLiteral("T")},
            {QStringLiteral("lang"), QStringLiteral("zh (font 仿宋, default) or en (font Arial)"), QStringLiteral("LANG"), QStringLiteral("zh")},
        },
        QStringLiteral("the watermarked copy (.docx, .odt or .pdf)"),
    };
    return runWordCommand<Word::HeaderWatermarkOptions>(command, arguments, readWatermarkOptions, addWatermark);
}

int Cli::wordDeletePictures(const QStringList &arguments)
{
    const WordCommand command{QStringLiteral("word-delete-pictures"), {}, QStringLiteral("the copy without pictures (.docx, .odt or .pdf)")};
    return runWordCommand<Word::DeletePicturesOptions>(command, arguments, {}, deletePictures);
}
