#include "cliarguments.h"
#include "commands.h"

#include "batchreplacejob.h"
#include "replacekeywords.h"
#include "stopsignals.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

// marvessa-cli word-replace: the batch find and replace over a folder of .docx files, with the
// same output folder, copies and Log.txt as the window. Each failed document is reported on
// standard error; the others are written all the same. It needs neither a word processor nor a
// display.

int Cli::wordReplace(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("find"), QStringLiteral("keywords separated by | (required)"), QStringLiteral("A|B")},
        {QStringLiteral("replace"),
         QStringLiteral("as many replacements separated by | (required; an empty one deletes its keyword)"),
         QStringLiteral("X|Y")},
    });
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("the folder of .docx files"), QStringLiteral("DIR"));
    if (!parseCommandLine(parser, QStringLiteral("word-replace"), arguments))
        return Success;
    const QStringList folders = parser.positionalArguments();
    if (folders.size() != 1)
        throw UsageError(QStringLiteral("exactly one folder is needed"));
    Word::BatchReplaceOptions options;
    options.folder = folders.first();
    options.findText = requiredValue(parser, QStringLiteral("find"), QStringLiteral("A|B"));
    options.replaceText = parser.value(QStringLiteral("replace"));
    if (!parser.isSet(QStringLiteral("replace")))
        throw UsageError(QStringLiteral("--replace X|Y is needed (an empty value deletes the keywords)"));
    if (!Word::KeywordPairs(options.findText, options.replaceText))
        throw UsageError(QStringLiteral("--find and --replace must hold as many keywords, separated by |"));
    if (!QFileInfo(options.folder).isDir())
        throw UsageError(QStringLiteral("%1 is not a folder").arg(options.folder));

    const Word::BatchReplaceResult result = Word::BatchReplaceInFolder(options, Cli::stopOnSignal());
    printLine(result.outputFolder);
    printLine(result.logPath);
    for (const JobFailure &failure : result.failures)
        std::fprintf(stderr, "%s\n", failure.error.what());
    return result.failures.isEmpty() ? Success : JobFailed;
}
