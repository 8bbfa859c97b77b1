/*
 * Wraps a Writer component loaded in the office. The constructor checks that it is a text document
 * and takes its model, body text and view cursor, all inside one Uno::call, so UNO failures become
 * CannotOpen errors about path. Page queries rest on printedPages: it lays the document out, walks
 * the view cursor over every layout page and keeps those the cursor can reach, and the list is
 * cached until the next layOut. pageOf and layoutPage translate between layout and printed page
 * numbers through that list, and every one of them moves the shared view cursor.
 */
#include "writerdocument.h"

#include "unoconvert.h"

#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XRefreshable.hpp>

#include <algorithm>

namespace Word {

using namespace com::sun::star;

WriterDocument::WriterDocument(const uno::Reference<uno::XComponentContext> &officeContext,
                               const uno::Reference<lang::XComponent> &component, bool isVisible,
                               const QString &file)
    : context(officeContext)
    , visible(isVisible)
    , path(file)
{
    Uno::call(QStringLiteral("Cannot work on the document"), [&] {
        // UNO_QUERY_THROW turns a component without XModel into a RuntimeException, which call
        // reports as CannotOpen.
        model.set(component, uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextDocument> document(component, uno::UNO_QUERY);
        if (!document.is()) {
            // Something other than a text document (a spreadsheet with a .docx name, say).
            const uno::Reference<util::XCloseable> closeable(component, uno::UNO_QUERY);
            // A visible document is left open; only a hidden one is closed before the failure is
            // reported.
            if (closeable.is() && !visible)
                closeable->close(true);
            throw JobError(JobError::Kind::Damaged, JobError::Subject::WordDocument, path,
                           QStringLiteral("it is not a text document"));
        }
        body = document->getText();
        const uno::Reference<text::XTextViewCursorSupplier> supplier(model->getCurrentController(),
                                                                     uno::UNO_QUERY_THROW);
        viewCursor = supplier->getViewCursor();
    }, JobError::Kind::CannotOpen, path);
}

// Reads the printed list before placing the cursor, because building that list moves the view
// cursor over every page.
int WriterDocument::pageOf(const uno::Reference<text::XTextRange> &range) const
{
    const std::vector<int> &printed = printedPages();
    viewCursor->gotoRange(range->getEnd(), false);
    const uno::Reference<text::XPageCursor> pages(viewCursor, uno::UNO_QUERY_THROW);
    // Example: printed = {1, 2, 4, 5}, where layout page 3 is blank; text on layout page 4 has
    // lower_bound index 2, so printed page 3.
    const int page = pages->getPage();
    // Text never lies on a blank page, so this is the page's own place among the printed ones.
    return static_cast<int>(std::lower_bound(printed.begin(), printed.end(), page) - printed.begin()) + 1;
}

void WriterDocument::layOut() const
{
    // Cleared first, so the next printedPages call reads the new layout rather than the old list.
    m_printedPages.reset();
    const uno::Reference<util::XRefreshable> refreshable(model, uno::UNO_QUERY);
    if (refreshable.is())
        refreshable->refresh();
}

const std::vector<int> &WriterDocument::printedPages() const
{
    if (m_printedPages)
        return *m_printedPages;
    // Hidden documents are laid out lazily, so PageCount is read only after this refresh.
    layOut();
    const uno::Reference<beans::XPropertySet> controller(model->getCurrentController(), uno::UNO_QUERY_THROW);
    const sal_Int32 count = controller->getPropertyValue("PageCount").get<sal_Int32>();
    const uno::Reference<text::XPageCursor> pages(viewCursor, uno::UNO_QUERY_THROW);
    std::vector<int> printed;
    printed.reserve(static_cast<size_t>(count));
    // jumpToPage takes a sal_Int16, so pages above SAL_MAX_INT16 are never checked or listed.
    for (sal_Int32 page = 1; page <= count && page <= SAL_MAX_INT16; ++page) {
        // The cursor stays where it was when the page has no text to go to.
        if (pages->jumpToPage(static_cast<sal_Int16>(page)) && pages->getPage() == page)
            printed.push_back(static_cast<int>(page));
    }
    m_printedPages = std::move(printed);
    return *m_printedPages;
}

int WriterDocument::layoutPage(int printedPage) const
{
    const std::vector<int> &printed = printedPages();
    // Example: printed = {1, 2, 4}; printedPage 3 gives index 2 and layout page 4, while 0 or 4
    // throws.
    if (printedPage < 1 || printedPage > static_cast<int>(printed.size()))
        throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, path,
                       QStringLiteral("There is no page %1 in a document of %2 pages").arg(printedPage).arg(printed.size()));
    return printed[static_cast<size_t>(printedPage - 1)];
}

} // namespace Word
