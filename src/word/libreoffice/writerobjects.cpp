#include "writerobjects.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextEmbeddedObjectsSupplier.hpp>
#include <com/sun/star/text/XTextFramesSupplier.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>

#include <algorithm>

namespace Word {

using namespace com::sun::star;

namespace {

using Objects = std::vector<uno::Reference<text::XTextContent>>;

void addOnce(Objects &objects, const uno::Reference<text::XTextContent> &object)
{
    if (object.is() && std::find(objects.begin(), objects.end(), object) == objects.end())
        objects.push_back(object);
}

void addAll(Objects &objects, const uno::Reference<container::XIndexAccess> &collection)
{
    const sal_Int32 count = collection->getCount();
    for (sal_Int32 i = 0; i < count; ++i)
        addOnce(objects, uno::Reference<text::XTextContent>(collection->getByIndex(i), uno::UNO_QUERY));
}

} // namespace

Objects ReadWriterObjects(const WriterDocument &writer)
{
    Objects objects;
    // Pictures, frames and embedded objects come from their own collections, once each; a
    // text box's frame is not among the frames, it goes with its shape.
    addAll(objects, uno::Reference<container::XIndexAccess>(
                        uno::Reference<text::XTextGraphicObjectsSupplier>(writer.model, uno::UNO_QUERY_THROW)->getGraphicObjects(),
                        uno::UNO_QUERY_THROW));
    addAll(objects, uno::Reference<container::XIndexAccess>(
                        uno::Reference<text::XTextFramesSupplier>(writer.model, uno::UNO_QUERY_THROW)->getTextFrames(),
                        uno::UNO_QUERY_THROW));
    addAll(objects, uno::Reference<container::XIndexAccess>(
                        uno::Reference<text::XTextEmbeddedObjectsSupplier>(writer.model, uno::UNO_QUERY_THROW)->getEmbeddedObjects(),
                        uno::UNO_QUERY_THROW));
    // Drawing shapes only live on the draw page, which also lists the objects above.
    // A text document has one draw page, offered only through the interface the office marks as
    // deprecated for documents of several pages.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const uno::Reference<drawing::XDrawPage> page
        = uno::Reference<drawing::XDrawPageSupplier>(writer.model, uno::UNO_QUERY_THROW)->getDrawPage();
#pragma GCC diagnostic pop
    const sal_Int32 count = page->getCount();
    for (sal_Int32 i = 0; i < count; ++i) {
        const uno::Reference<lang::XServiceInfo> shape(page->getByIndex(i), uno::UNO_QUERY);
        if (shape.is() && !shape->supportsService("com.sun.star.text.BaseFrame"))
            addOnce(objects, uno::Reference<text::XTextContent>(shape, uno::UNO_QUERY));
    }
    return objects;
}

} // namespace Word
