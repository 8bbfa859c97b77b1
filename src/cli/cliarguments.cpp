#include "cliarguments.h"

#include "clicommand.h"

namespace Cli {

namespace {

// In the order of SealPositionsInOrder().
const QStringList kSealPositionNames = {QStringLiteral("top-left"), QStringLiteral("top-right"),
                                        QStringLiteral("center"), QStringLiteral("bottom-left"),
                                        QStringLiteral("bottom-right")};

} // namespace

bool parseCommandLine(QCommandLineParser &parser, const QString &command, const QStringList &arguments)
{
    parser.addHelpOption();
    if (!parser.parse(QStringList{command} + arguments))
        throw UsageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        printLine(parser.helpText());
        return false;
    }
    return true;
}

QString oneOf(const QCommandLineParser &parser, const QString &name, const QStringList &allowed)
{
    const QString value = parser.value(name);
    if (!allowed.contains(value))
        throw UsageError(QStringLiteral("--%1 must be one of: %2").arg(name, allowed.join(QStringLiteral(", "))));
    return value;
}

QString sealPositionChoices()
{
    return kSealPositionNames.join(QStringLiteral(", "));
}

SealPosition sealPositionOption(const QCommandLineParser &parser)
{
    return *SealPositionAt(kSealPositionNames.indexOf(oneOf(parser, QStringLiteral("position"), kSealPositionNames)));
}

} // namespace Cli
