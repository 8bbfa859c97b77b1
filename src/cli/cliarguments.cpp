/*
 * Option checks shared by the subcommands: parseCommandLine adds --help and parses the subcommand
 * with its arguments, printing help and returning false when it is asked for. Each value helper
 * reads one option and turns an empty, out-of-range, conflicting or unlisted value into a
 * UsageError that names the option.
 */
#include "cliarguments.h"

#include "clicommand.h"

#include <QCoreApplication>

namespace Cli {

namespace {

// Qt's help names the program by the path it was started with and knows nothing of
// subcommands; the usage line names both as the user types them, and every subcommand has a
// description: its own, or the synopsis of the command list.
QString helpText(QCommandLineParser &parser, const QString &command)
{
    // Only a subcommand without its own description gets the synopsis, with a capital first letter
    // and a closing full stop; an empty synopsis stays empty.
    if (parser.applicationDescription().isEmpty()) {
        QString synopsis = commandSynopsis(command);
        if (!synopsis.isEmpty())
            synopsis = synopsis.at(0).toUpper() + synopsis.mid(1) + u'.';
        parser.setApplicationDescription(synopsis);
    }
    QString text = parser.helpText();
    const QString started = QCoreApplication::arguments().constFirst();
    // Only a match on the first line, the usage line, is replaced.
    const qsizetype at = text.indexOf(started);
    if (at >= 0 && at < text.indexOf(u'\n'))
        text.replace(at, started.size(), QStringLiteral("marvessa-cli ") + command);
    return text;
}

// In the order of SealPositionsInOrder().
const QStringList kSealPositionNames = {QStringLiteral("top-left"), QStringLiteral("top-right"),
                                        QStringLiteral("center"), QStringLiteral("bottom-left"),
                                        QStringLiteral("bottom-right")};

} // namespace

bool parseCommandLine(QCommandLineParser &parser, const QString &command, const QStringList &arguments)
{
    parser.addHelpOption();
    // The command goes first because the parser takes the first entry as the program name.
    if (!parser.parse(QStringList{command} + arguments))
        throw UsageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        printLine(helpText(parser, command));
        return false;
    }
    return true;
}

QString requiredValue(const QCommandLineParser &parser, const QString &name, const QString &valueName)
{
    const QString value = parser.value(name);
    if (value.isEmpty())
        throw UsageError(QStringLiteral("--%1 %2 is needed").arg(name, valueName));
    return value;
}

bool switchedOn(const QCommandLineParser &parser, const QString &on, const QString &off)
{
    if (parser.isSet(on) && parser.isSet(off))
        throw UsageError(QStringLiteral("--%1 and --%2 exclude each other").arg(on, off));
    // Neither switch set means on.
    return !parser.isSet(off);
}

int wholeNumber(const QCommandLineParser &parser, const QString &name, int lowest, int highest)
{
    bool ok = false;
    // Text that is not a whole number fails toInt, so it gets the same message; with 1 to 3, "4"
    // throws.
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < lowest || value > highest)
        throw UsageError(QStringLiteral("--%1 must be a whole number from %2 to %3").arg(name).arg(lowest).arg(highest));
    return value;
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
    // oneOf has already rejected unlisted names, so indexOf here is never -1.
    return *SealPositionAt(kSealPositionNames.indexOf(oneOf(parser, QStringLiteral("position"), kSealPositionNames)));
}

} // namespace Cli
