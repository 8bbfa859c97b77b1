#pragma once

#include "crosspageplan.h"

class IniFile;

// The cross-page settings as setup.ini keeps them, in section "CrossPage":
//   Pages      all | odd | even | list
//   PageList   the list for Pages=list, like 1-3,7,10-
//   Skip       pages left clean at the start (0)
//   Edge       right | left | top | bottom
//   At         percent along the edge, 0 … 100; empty for the default place
//   MaxStrips  pages per whole seal at most; 0 for groups of six
//   MinStripMm narrowest strip in millimetres; 0 for no minimum
// Missing or unreadable keys read as the default, so a file without the section gives the
// cross-page seal the tools have always made.
namespace CrossPageSettingsFile {

CrossPageSettings read(const IniFile &file);

// Throws IniFile::WriteError.
void write(IniFile &file, const CrossPageSettings &settings);

} // namespace CrossPageSettingsFile
