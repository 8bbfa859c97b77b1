#pragma once

#include "connectwordprocessor.h"

#include <QCommandLineParser>
#include <QString>
#include <QTemporaryDir>

#include <memory>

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

// Parses the arguments and returns the one input document; --out, when the command has it, must
// be set and name another file. Throws UsageError.
QString parseWordArguments(QCommandLineParser &parser, const QStringList &arguments, bool hasOut);

} // namespace Cli
