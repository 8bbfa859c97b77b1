#include "cliarguments.h"
#include "headlesswordprocessor.h"

#include "clicommand.h"

#include <QDir>
#include <QFileInfo>

namespace Cli {

HeadlessWordProcessor::HeadlessWordProcessor()
    : m_profile(QDir::temp().filePath(QLatin1String(Word::kTemporaryProfilePrefix)
                                      + QStringLiteral("XXXXXX")))
{
    if (!m_profile.isValid())
        throw JobError(QStringLiteral("Cannot create a temporary office profile: ") + m_profile.errorString());
    Word::ConnectOptions options;
    options.visible = false;
    options.profileFolder = m_profile.path();
    m_processor = Word::ConnectWordProcessor(options);
}

std::optional<QString> parseWordArguments(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                                          bool hasOut)
{
    parser.addPositionalArgument(QStringLiteral("document"), QStringLiteral("the Word document"), QStringLiteral("FILE.docx"));
    if (!parseCommandLine(parser, command, arguments))
        return std::nullopt;
    const QStringList inputs = parser.positionalArguments();
    if (inputs.size() != 1)
        throw UsageError(QStringLiteral("exactly one input document is needed"));
    if (hasOut) {
        const QString out = parser.value(QStringLiteral("out"));
        if (out.isEmpty())
            throw UsageError(QStringLiteral("--out FILE is needed"));
        if (QFileInfo(out).absoluteFilePath() == QFileInfo(inputs.first()).absoluteFilePath()
            || (QFileInfo::exists(out) && QFileInfo(out).canonicalFilePath() == QFileInfo(inputs.first()).canonicalFilePath()))
            throw UsageError(QStringLiteral("--out must name another file than the input"));
        if (!Word::SavableSuffixes().contains(QFileInfo(out).suffix().toLower()))
            throw UsageError(QStringLiteral("--out must end in .%1").arg(Word::SavableSuffixes().join(QStringLiteral(", ."))));
    }
    return inputs.first();
}

} // namespace Cli
