/*
 * Runs a read-only job through runWordCommand. The empty copy description means there is no --out
 * option, readKeywords takes the required --keywords, and each report line of FindKeywordPages is
 * printed on a line of its own.
 */
#include "cliarguments.h"
#include "commands.h"

#include "keywordpagesjob.h"
#include "wordcommand.h"

// marvessa-cli word-keyword-pages: the keyword page report, printed instead of shown; the
// document is only read.

namespace {

void readKeywords(const QCommandLineParser &parser, Word::KeywordPagesOptions &options)
{
    options.keywords = Cli::requiredValue(parser, QStringLiteral("keywords"), QStringLiteral("A|B"));
}

void printKeywordPages(Word::WordProcessor &office, const Word::KeywordPagesOptions &options)
{
    for (const QString &line : Word::FindKeywordPages(office, options).lines)
        Cli::printLine(line);
}

} // namespace

int Cli::wordKeywordPages(const QStringList &arguments)
{
    // runWordCommand asserts that an empty copy description goes with an options type that has no
    // saveAs.
    const WordCommand command{
        QStringLiteral("word-keyword-pages"),
        {{QStringLiteral("keywords"), QStringLiteral("keywords separated by | (required)"), QStringLiteral("A|B")}},
        {},
    };
    return runWordCommand<Word::KeywordPagesOptions>(command, arguments, readKeywords, printKeywordPages);
}
