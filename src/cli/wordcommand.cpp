/*
 * Builds the parser for a word-* subcommand from its own options, adds --out only when the command
 * has a copy description, and expects exactly one positional document. It returns nothing after
 * --help, because parseCommandLine returns false there. It throws UsageError for a wrong document
 * count or an unusable --out.
 */
#include "wordcommand.h"

#include "cliarguments.h"

#include <QFileInfo>

namespace Cli {

std::optional<WordCommandInputs> parseWordCommand(QCommandLineParser &parser, const WordCommand &command,
                                                  const QStringList &arguments)
{
    const bool savesCopy = !command.copyDescription.isEmpty();
    parser.addOptions(command.options);
    if (savesCopy)
        parser.addOption({QStringLiteral("out"), command.copyDescription, QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("document"), QStringLiteral("the Word document"), QStringLiteral("FILE.docx"));
    if (!parseCommandLine(parser, command.name, arguments))
        return std::nullopt;
    const QStringList documents = parser.positionalArguments();
    if (documents.size() != 1)
        throw UsageError(QStringLiteral("exactly one input document is needed"));
    WordCommandInputs inputs{documents.first(), {}};
    if (!savesCopy)
        return inputs;
    inputs.copy = requiredValue(parser, QStringLiteral("out"), QStringLiteral("FILE"));
    const QFileInfo copy(inputs.copy);
    const QFileInfo document(inputs.document);
    // Absolute paths catch the same name spelled differently. Canonical paths also catch links and
    // ../ routes to the input, but canonicalFilePath is empty for a missing file, so exists()
    // keeps two missing paths from matching.
    if (copy.absoluteFilePath() == document.absoluteFilePath()
        || (copy.exists() && copy.canonicalFilePath() == document.canonicalFilePath()))
        throw UsageError(QStringLiteral("--out must name another file than the input"));
    // The suffix is compared lower-cased, so copy.DOCX passes whenever docx is among
    // SavableSuffixes.
    if (!Word::SavableSuffixes().contains(copy.suffix().toLower()))
        throw UsageError(QStringLiteral("--out must end in .%1").arg(Word::SavableSuffixes().join(QStringLiteral(", ."))));
    return inputs;
}

} // namespace Cli
