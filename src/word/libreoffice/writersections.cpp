/*
 * Splits the body into Word sections. It enumerates the body's top-level paragraphs and tables,
 * and each part that names a page style begins a new section, paired with the chain of page styles
 * reached from that style through FollowStyle. For the first part only, a missing name falls back
 * to the page style at the start of the body.
 */
#include "writersections.h"

#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>

#include <algorithm>

namespace Word {

using namespace com::sun::star;

namespace {

// Example: A follows to B and B to itself, giving [A, B]; the walk stops at an empty name, a name
// with no such style, or a name already in the chain.
std::vector<uno::Reference<beans::XPropertySet>> styleChain(const uno::Reference<container::XNameAccess> &pageStyles,
                                                            rtl::OUString name)
{
    std::vector<rtl::OUString> names;
    std::vector<uno::Reference<beans::XPropertySet>> chain;
    // Checking the names seen so far ends the loop on follow cycles such as A → B → A.
    while (!name.isEmpty() && pageStyles->hasByName(name)
           && std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
        chain.emplace_back(pageStyles->getByName(name), uno::UNO_QUERY_THROW);
        rtl::OUString next;
        // When FollowStyle holds no string, next stays empty and the walk ends.
        chain.back()->getPropertyValue("FollowStyle") >>= next;
        name = next;
    }
    return chain;
}

} // namespace

std::vector<WriterSection> ReadWriterSections(const WriterDocument &writer)
{
    const uno::Reference<style::XStyleFamiliesSupplier> families(writer.model, uno::UNO_QUERY_THROW);
    const uno::Reference<container::XNameAccess> pageStyles(families->getStyleFamilies()->getByName("PageStyles"),
                                                            uno::UNO_QUERY_THROW);
    std::vector<WriterSection> sections;
    const uno::Reference<container::XEnumerationAccess> body(writer.body, uno::UNO_QUERY_THROW);
    const uno::Reference<container::XEnumeration> parts = body->createEnumeration();
    while (parts->hasMoreElements()) {
        const uno::Reference<beans::XPropertySet> part(parts->nextElement(), uno::UNO_QUERY);
        // Parts that expose no property set cannot carry a page style and are skipped.
        if (!part.is())
            continue;
        rtl::OUString styleName;
        part->getPropertyValue("PageDescName") >>= styleName;
        // Only before any section exists: a later part without a name continues the running
        // section.
        if (styleName.isEmpty() && sections.empty()) {
            // The first page has the default style unless its first paragraph names another.
            const uno::Reference<beans::XPropertySet> cursor(writer.body->createTextCursor(), uno::UNO_QUERY_THROW);
            // A fresh text cursor starts at the beginning of the body, so it reports the page
            // style in effect there.
            cursor->getPropertyValue("PageStyleName") >>= styleName;
        }
        if (styleName.isEmpty())
            continue;
        sections.push_back(WriterSection{part, styleChain(pageStyles, styleName)});
    }
    return sections;
}

} // namespace Word
