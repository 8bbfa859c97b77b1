#pragma once

#include "wordprocessor.h"

#include <memory>

// The entry to the LibreOffice backend, free of UNO types so the factory can include it.
namespace Word {

// Attaches to our own LibreOffice through its pipe, else starts one with our private profile.
// Throws JobError (OfficeUnavailable).
std::unique_ptr<WordProcessor> ConnectLibreOffice(const ConnectOptions &options);

} // namespace Word
