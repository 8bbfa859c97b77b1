#include "commands.h"

#include "keywordpagesjob.h"
#include "headlesswordprocessor.h"

// marvessa-cli word-keyword-pages: the keyword page report, printed instead of shown; the
// document is only read.

int Cli::wordKeywordPages(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("keywords"), QStringLiteral("keywords separated by | (required)"), QStringLiteral("A|B")},
    });
    Word::KeywordPagesOptions options;
    const std::optional<QString> document = parseWordArguments(parser, QStringLiteral("word-keyword-pages"), arguments, false);
    if (!document)
        return Success;
    options.documentPath = *document;
    options.keywords = parser.value(QStringLiteral("keywords"));
    if (options.keywords.isEmpty())
        throw UsageError(QStringLiteral("--keywords A|B is needed"));

    HeadlessWordProcessor processor;
    const Word::KeywordPagesResult result = Word::cxyema(*processor, options);
    for (const QString &line : result.lines)
        printLine(line);
    return Success;
}
