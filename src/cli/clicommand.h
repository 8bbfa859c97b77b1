#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// The pieces every marvessa-cli subcommand shares. A subcommand is a function that takes its
// arguments (without the program and subcommand names), does its job and returns the exit code.
namespace Cli {

enum ExitCode { Success = 0, JobFailed = 1, BadArguments = 2 };

// Thrown for arguments that cannot be used; main() prints the message and exits with 2.
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// Thrown when the job fails; main() prints the message (the one the window would show) and
// exits with 1.
class JobError : public std::runtime_error
{
public:
    explicit JobError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// One line on standard output, UTF-8, flushed at once so scripts can read results as they come.
void printLine(const QString &line);

// The synopsis of the subcommand named command in marvessa-cli's list of commands ("pages on
// which keywords occur"); empty for a name not in it.
QString commandSynopsis(const QString &command);

using Command = int (*)(const QStringList &arguments);

struct CommandEntry
{
    const char *name;
    const char *synopsis;
    Command run;
};

} // namespace Cli
