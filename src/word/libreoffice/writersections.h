#pragma once

// Word's sections in a Writer document. Writer keeps a Word section break as a page break with
// a page style on the first paragraph (or table) after it, and a section with a different first
// page as a first-page style followed by the section's own style. Backend-only: includes UNO
// headers.

#include "writerdocument.h"

#include <com/sun/star/beans/XPropertySet.hpp>

#include <vector>

namespace Word {

struct WriterSection
{
    // The paragraph or table of the body that begins the section; it carries the section's page
    // style and any restart of the page numbers.
    com::sun::star::uno::Reference<com::sun::star::beans::XPropertySet> start;
    // The page style the section begins with, then the styles that follow it in turn, each once:
    // one style for a plain section, a first-page style and the section's own for one with a
    // different first page. The last is the style of the section's ordinary pages.
    std::vector<com::sun::star::uno::Reference<com::sun::star::beans::XPropertySet>> pageStyles;
};

// The sections of the body in document order; at least one. Throws UNO exceptions (callers wrap
// them with Uno::call).
std::vector<WriterSection> ReadWriterSections(const WriterDocument &writer);

} // namespace Word
