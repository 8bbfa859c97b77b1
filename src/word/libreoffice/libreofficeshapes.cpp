#include "libreofficeshapes.h"

#include "joberror.h"
#include "unoconvert.h"
#include "writerobjects.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>

namespace Word {

using namespace com::sun::star;

namespace {

// Whether the object belongs to the body or a table of it, however deeply nested; objects of
// headers, footers, notes and text frames do not. The body compares only ranges of its own,
// tables included (a table's own anchor has no text to compare with).
bool inMainText(const uno::Reference<text::XTextContent> &object, const uno::Reference<text::XText> &body)
{
    const uno::Reference<text::XTextRange> anchor = object->getAnchor();
    if (!anchor.is())
        return false;
    try {
        uno::Reference<text::XTextRangeCompare>(body, uno::UNO_QUERY_THROW)->compareRegionStarts(anchor, body->getStart());
        return true;
    } catch (const lang::IllegalArgumentException &) {
        return false;
    }
}

} // namespace

LibreOfficeShapes::Objects LibreOfficeShapes::mainTextObjects(bool asCharacter) const
{
    Objects found;
    for (const uno::Reference<text::XTextContent> &object : ReadWriterObjects(*m_writer)) {
        const uno::Reference<beans::XPropertySet> properties(object, uno::UNO_QUERY_THROW);
        text::TextContentAnchorType anchorType = text::TextContentAnchorType_AT_PARAGRAPH;
        properties->getPropertyValue("AnchorType") >>= anchorType;
        if ((anchorType == text::TextContentAnchorType_AS_CHARACTER) != asCharacter)
            continue;
        // An object on a page has no anchor in any text; only the body places objects so.
        if (anchorType == text::TextContentAnchorType_AT_PAGE || inMainText(object, m_writer->body))
            found.push_back(object);
    }
    return found;
}

void LibreOfficeShapes::deleteFrom(Objects &objects, int index)
{
    if (index < 1 || index > static_cast<int>(objects.size()))
        throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, m_writer->path,
                       QStringLiteral("There is no object %1 in the list of %2").arg(index).arg(objects.size()));
    Uno::call(QStringLiteral("Cannot delete object %1").arg(index), [&] {
        const uno::Reference<text::XTextContent> &object = objects[static_cast<size_t>(index - 1)];
        // A text box is a shape and a frame with its text. Disposing the shape alone can leave the
        // frame, text and all, in the open document (after a fresh start of the office); switching
        // the text box off first removes the frame with it.
        const uno::Reference<beans::XPropertySet> properties(object, uno::UNO_QUERY);
        bool textBox = false;
        if (properties.is() && properties->getPropertySetInfo()->hasPropertyByName("TextBox")
            && (properties->getPropertyValue("TextBox") >>= textBox) && textBox)
            properties->setPropertyValue("TextBox", uno::Any(false));
        object->dispose();
    });
}

int LibreOfficeShapes::floatingShapeCount()
{
    return Uno::call(QStringLiteral("Cannot count the shapes"), [&] {
        m_floating = mainTextObjects(false);
        return static_cast<int>(m_floating.size());
    });
}

void LibreOfficeShapes::deleteFloatingShape(int index)
{
    deleteFrom(m_floating, index);
}

int LibreOfficeShapes::inlineShapeCount()
{
    return Uno::call(QStringLiteral("Cannot count the inline pictures"), [&] {
        m_inline = mainTextObjects(true);
        return static_cast<int>(m_inline.size());
    });
}

void LibreOfficeShapes::deleteInlineShape(int index)
{
    deleteFrom(m_inline, index);
}

} // namespace Word
