/*
 * Reads the picture, the keyword and the size switch into SignatureJobOptions, runs
 * InsertSignatures on a headless office and prints the page of each inserted picture. An empty
 * page list becomes a JobError, so a keyword that is never found fails the command instead of
 * printing nothing.
 */
#include "cliarguments.h"
#include "commands.h"

#include "signaturejob.h"
#include "wordcommand.h"
#include "stopsignals.h"

// marvessa-cli word-signature: a signature picture after every occurrence of a keyword, saved as
// a copy; prints the page of each picture, one per line.

namespace {

void readSignatureOptions(const QCommandLineParser &parser, Word::SignatureJobOptions &options)
{
    options.picturePath = Cli::requiredValue(parser, QStringLiteral("picture"), QStringLiteral("FILE"));
    options.keyword = Cli::requiredValue(parser, QStringLiteral("keyword"), QStringLiteral("TEXT"));
    // originalSize comes from the --original/--small pair; the help marks --original as the
    // default and gives --small as 100 x 41 points.
    options.originalSize = Cli::switchedOn(parser, QStringLiteral("original"), QStringLiteral("small"));
}

void signAfterKeywords(Word::WordProcessor &office, const Word::SignatureJobOptions &options)
{
    const Word::SignatureJobResult result = Word::InsertSignatures(office, options, Cli::stopOnSignal());
    if (result.pages.isEmpty())
        throw Cli::JobError(QStringLiteral("Keyword not found."));
    // A page appears as often as the result lists it, in the result's order.
    for (int page : result.pages)
        Cli::printLine(QString::number(page));
}

} // namespace

int Cli::wordSignature(const QStringList &arguments)
{
    const WordCommand command{
        QStringLiteral("word-signature"),
        {
            {QStringLiteral("picture"), QStringLiteral("signature picture (required)"), QStringLiteral("FILE")},
            {QStringLiteral("keyword"), QStringLiteral("text after which the picture goes (required)"), QStringLiteral("TEXT")},
            {QStringLiteral("original"), QStringLiteral("the picture's own size (default)")},
            {QStringLiteral("small"), QStringLiteral("100 x 41 points")},
        },
        QStringLiteral("the signed copy (.docx, .odt or .pdf)"),
    };
    return runWordCommand<Word::SignatureJobOptions>(command, arguments, readSignatureOptions, signAfterKeywords);
}
