#pragma once

#include "clicommand.h"
#include "headlesswordprocessor.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

// The one course of every word-* subcommand that drives an office: parse the options and the one
// input document (with --help, print the help and do nothing else), refuse unusable arguments
// before the office starts, run the job on a headless office of its own, print what it did.
namespace Cli {

// What sets one such subcommand apart from the others.
struct WordCommand
{
    QString name;                      // as the user types it: "word-seal"
    QList<QCommandLineOption> options; // its own, in the order the help lists them
    // The help's description of --out, for a job that saves the changed document as a copy
    // because no user is there to check and save the open one; empty for a job that only reads.
    QString copyDescription;
};

struct WordCommandInputs
{
    QString document;
    QString copy; // --out; empty for a command that saves no copy
};

// Parses the arguments of command into parser and returns its inputs; nothing after --help. The
// copy must be set, name another file than the document and have an extension the copy can be
// saved as. Throws UsageError.
std::optional<WordCommandInputs> parseWordCommand(QCommandLineParser &parser, const WordCommand &command,
                                                  const QStringList &arguments);

// Runs command with arguments and returns its exit code. The job's documentPath (and saveAs, where
// JobOptions has one) come from the inputs; readOptions, when given, fills in the rest from the
// parsed options and throws UsageError for a value that cannot be used; runJob runs the job on the
// office and prints the outcome. A failed job throws, as the job does.
template <typename JobOptions>
int runWordCommand(const WordCommand &command, const QStringList &arguments,
                   const std::function<void(const QCommandLineParser &parser, JobOptions &options)> &readOptions,
                   const std::function<void(Word::WordProcessor &office, const JobOptions &options)> &runJob)
{
    JobOptions options;
    constexpr bool savesCopy = requires { options.saveAs; };
    Q_ASSERT(savesCopy == !command.copyDescription.isEmpty());
    QCommandLineParser parser;
    const std::optional<WordCommandInputs> inputs = parseWordCommand(parser, command, arguments);
    if (!inputs)
        return Success;
    options.documentPath = inputs->document;
    if constexpr (savesCopy)
        options.saveAs = inputs->copy;
    if (readOptions)
        readOptions(parser, options);

    HeadlessWordProcessor office;
    runJob(*office, options);
    return Success;
}

} // namespace Cli
