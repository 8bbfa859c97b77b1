/*
 * Starts a hidden office bound to a new temporary profile folder, whose name QTemporaryDir makes
 * by filling in the XXXXXX. Throws JobError when that folder cannot be made.
 */
#include "headlesswordprocessor.h"

#include "clicommand.h"

#include <QDir>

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

} // namespace Cli
