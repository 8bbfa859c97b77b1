#pragma once

// The objects a Writer document places in its texts: pictures, text frames, embedded objects
// and drawing shapes, each once. Backend-only: includes UNO headers.

#include "writerdocument.h"

#include <com/sun/star/text/XTextContent.hpp>

#include <vector>

namespace Word {

// Every object of the document, each once although the draw page repeats the objects of
// headers and footers once per page. Throws UNO exceptions (callers wrap them with Uno::call).
std::vector<com::sun::star::uno::Reference<com::sun::star::text::XTextContent>>
ReadWriterObjects(const WriterDocument &writer);

} // namespace Word
