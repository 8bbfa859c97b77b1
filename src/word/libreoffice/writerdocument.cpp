#include "writerdocument.h"

#include "unoconvert.h"

#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XRefreshable.hpp>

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
        model.set(component, uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextDocument> document(component, uno::UNO_QUERY);
        if (!document.is()) {
            // Something other than a text document (a spreadsheet with a .docx name, say).
            const uno::Reference<util::XCloseable> closeable(component, uno::UNO_QUERY);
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

int WriterDocument::pageOf(const uno::Reference<text::XTextRange> &range) const
{
    viewCursor->gotoRange(range->getEnd(), false);
    const uno::Reference<text::XPageCursor> pages(viewCursor, uno::UNO_QUERY_THROW);
    return pages->getPage();
}

void WriterDocument::layOut() const
{
    const uno::Reference<util::XRefreshable> refreshable(model, uno::UNO_QUERY);
    if (refreshable.is())
        refreshable->refresh();
}

} // namespace Word
