#pragma once

#include "worddocument.h"

// The floating shapes and inline pictures of a document's main text (the body and its tables):
// what deleting all pictures needs. Objects of headers, footers and notes are not among them,
// as in Word's own Shapes and InlineShapes of a document.
namespace Word {

class Shapes : public DocumentCapability
{
public:
    static constexpr const char *kWhat = "delete pictures and shapes";

    // Counts the floating objects: pictures, text boxes, drawings and embedded objects that are
    // not placed as a character. The count is a list kept until the next count, so deleting one
    // leaves the others where they are in it.
    virtual int floatingShapeCount() = 0;
    // Deletes object `index` (1 = first) of the list of the last floatingShapeCount(), with
    // what it holds (the text of a text box).
    virtual void deleteFloatingShape(int index) = 0;

    // The same for the objects placed as a character: inline pictures and embedded objects.
    virtual int inlineShapeCount() = 0;
    virtual void deleteInlineShape(int index) = 0;
};

} // namespace Word
