#include "connectwordprocessor.h"

#include "libreofficebackend.h"

namespace Word {

std::unique_ptr<WordProcessor> ConnectWordProcessor(const ConnectOptions &options)
{
    // A Windows build would pick its COM backend (Word or WPS) here.
    return ConnectLibreOffice(options);
}

} // namespace Word
