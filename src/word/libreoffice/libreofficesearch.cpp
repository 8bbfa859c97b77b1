#include "libreofficesearch.h"

#include "unoconvert.h"

#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>

namespace Word {

using namespace com::sun::star;
using Uno::toOUString;

bool LibreOfficeSearch::inMainText(const uno::Reference<text::XTextRange> &range) const
{
    // The body compares positions only with ranges of its own, which includes the cells of its
    // tables (at any depth) but not header, footer, text-frame or note texts: for those it
    // refuses the comparison.
    if (range->getText() == m_writer->body)
        return true;
    const uno::Reference<text::XTextRangeCompare> body(m_writer->body, uno::UNO_QUERY_THROW);
    try {
        body->compareRegionStarts(range, m_writer->body->getStart());
        return true;
    } catch (const lang::IllegalArgumentException &) {
        return false;
    }
}

std::unique_ptr<TextMatch> LibreOfficeSearch::findNext(const QString &text, const TextMatch *after)
{
    if (text.isEmpty())
        return nullptr;
    return Uno::call(QStringLiteral("Cannot search for \"%1\"").arg(text), [&]() -> std::unique_ptr<TextMatch> {
        const uno::Reference<util::XSearchable> searchable(m_writer->model, uno::UNO_QUERY_THROW);
        const uno::Reference<util::XSearchDescriptor> descriptor = searchable->createSearchDescriptor();
        descriptor->setSearchString(toOUString(text));
        const uno::Reference<beans::XPropertySet> options(descriptor, uno::UNO_QUERY_THROW);
        options->setPropertyValue("SearchCaseSensitive", uno::Any(false));
        options->setPropertyValue("SearchWords", uno::Any(false));
        options->setPropertyValue("SearchRegularExpression", uno::Any(false));
        options->setPropertyValue("SearchSimilarity", uno::Any(false));

        const auto *previous = dynamic_cast<const LibreOfficeMatch *>(after);
        uno::Reference<text::XTextRange> hit(
            previous ? searchable->findNext(previous->range(), descriptor) : searchable->findFirst(descriptor),
            uno::UNO_QUERY);
        // Header and footer hits come after all body hits; they are not part of the main text.
        while (hit.is() && !inMainText(hit))
            hit.set(searchable->findNext(hit, descriptor), uno::UNO_QUERY);
        if (!hit.is())
            return nullptr;
        return std::make_unique<LibreOfficeMatch>(hit, m_writer->pageOf(hit));
    }, JobError::Kind::Other, m_writer->path);
}

} // namespace Word
