#pragma once

#include "wordprocessor.h"

#include <memory>

namespace Word {

// Attaches to our own office through its pipe, else starts one with our private profile. The
// backend is this platform's (LibreOffice here). Throws JobError (OfficeUnavailable) when
// neither works.
std::unique_ptr<WordProcessor> ConnectWordProcessor(const ConnectOptions &options = {});

} // namespace Word
