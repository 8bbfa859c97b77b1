#pragma once

#include "sealposition.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// Reading a subcommand's arguments the same way in every subcommand. Each throws UsageError
// (exit code 2) for arguments that cannot be used.
namespace Cli {

// Adds --help and parses the arguments of the subcommand named command. With --help, prints the
// help and returns false: the subcommand then ends with Success and does nothing else.
bool parseCommandLine(QCommandLineParser &parser, const QString &command, const QStringList &arguments);

// The value of option name, which must not be empty: "--NAME VALUENAME is needed" otherwise.
QString requiredValue(const QCommandLineParser &parser, const QString &name, const QString &valueName);

// Whether a setting that is on by default, turned off by --off and on by --on, is on; the two
// options exclude each other.
bool switchedOn(const QCommandLineParser &parser, const QString &on, const QString &off);

// The value of option name as a whole number from lowest to highest.
int wholeNumber(const QCommandLineParser &parser, const QString &name, int lowest, int highest);

// The value of option name, which must be one of allowed.
QString oneOf(const QCommandLineParser &parser, const QString &name, const QStringList &allowed);

// "top-left, top-right, center, bottom-left, bottom-right": the names --position takes.
QString sealPositionChoices();

// The place named by --position.
SealPosition sealPositionOption(const QCommandLineParser &parser);

} // namespace Cli
