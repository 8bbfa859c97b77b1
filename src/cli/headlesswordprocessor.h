#pragma once

#include "connectwordprocessor.h"

#include <QTemporaryDir>

#include <memory>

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

} // namespace Cli
