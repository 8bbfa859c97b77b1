#pragma once

// Shapes for a Writer document: its pictures, frames, embedded objects and drawing shapes whose
// anchor lies in the body or a table of it. Backend-only: includes UNO headers.

#include "shapes.h"
#include "writerdocument.h"

#include <com/sun/star/text/XTextContent.hpp>

#include <memory>
#include <vector>

namespace Word {

class LibreOfficeShapes : public Shapes
{
public:
    explicit LibreOfficeShapes(std::shared_ptr<WriterDocument> writer)
        : m_writer(std::move(writer))
    {
    }

    int floatingShapeCount() override;
    void deleteFloatingShape(int index) override;
    int inlineShapeCount() override;
    void deleteInlineShape(int index) override;

private:
    using Objects = std::vector<com::sun::star::uno::Reference<com::sun::star::text::XTextContent>>;
    Objects mainTextObjects(bool asCharacter) const;
    void deleteFrom(Objects &objects, int index);

    std::shared_ptr<WriterDocument> m_writer;
    Objects m_floating;
    Objects m_inline;
};

} // namespace Word
