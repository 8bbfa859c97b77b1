#pragma once

#include "connectwordprocessor.h"

#include <QCommandLineParser>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// What the word-* subcommands share: a headless office of their own, and their arguments.
namespace Cli {

// A hidden LibreOffice with a fresh private profile, ended (and the profile removed) when this
// goes out of scope; never the office of a window that may show the user's documents.
class HeadlessWordProcessor
{
public:
    HeadlessWordProcessor();
    Word::WordProcessor &operator*() { return *m_processor; }

private:
    QTemporaryDir m_profile; // outlives the processor, which ends the office first
    std::unique_ptr<Word::WordProcessor> m_processor;
};

// Parses the arguments of the subcommand named command and returns the one input document;
// --out, when the command has it, must be set, name another file and have an extension the copy
// can be saved as, so a wrong one is refused before any work. With --help, prints the help and
// returns nothing. Throws UsageError.
std::optional<QString> parseWordArguments(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                                          bool hasOut);

} // namespace Cli
