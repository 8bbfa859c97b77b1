/*
 * Starts a hidden office on a fresh temporary profile, and parses word-* arguments into the one
 * input document. The constructor checks the profile folder before connecting, so a folder that
 * cannot be made throws JobError and no office is started without a profile of its own.
 */
#include "wordcommandsupport.h"

#include "clicommand.h"

#include <QFileInfo>

namespace Cli {

HeadlessWordProcessor::HeadlessWordProcessor()
{
    if (!m_profile.isValid())
        throw JobError(QStringLiteral("Cannot create a temporary office profile: ") + m_profile.errorString());
    Word::ConnectOptions options;
    options.visible = false;
    options.profileFolder = m_profile.path();
    m_processor = Word::ConnectWordProcessor(options);
}

QString parseWordArguments(QCommandLineParser &parser, const QStringList &arguments, bool hasOut)
{
    // parse expects the program name first, so one is prepended; an unknown option or a missing
    // value becomes a UsageError with the parser's own text.
    if (!parser.parse(QStringList{QStringLiteral("marvessa-cli")} + arguments))
        throw UsageError(parser.errorText());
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
    }
    return inputs.first();
}

} // namespace Cli
