#pragma once

// The Writer document behind a LibreOfficeDocument, shared by the capabilities the backend
// offers for it: its model, its body text and its controller's view cursor, which knows pages
// even when nothing is shown. Backend-only: includes UNO headers.

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace Word {

struct WriterDocument
{
    // Takes the loaded component; throws JobError (Damaged about path) when it is not a text
    // document, closing it first when it is hidden.
    WriterDocument(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> &context,
                   const com::sun::star::uno::Reference<com::sun::star::lang::XComponent> &component,
                   bool visible, const QString &path);

    // The printed page of the range's end in the current layout (1 = first printed page); moves
    // the view cursor.
    int pageOf(const com::sun::star::uno::Reference<com::sun::star::text::XTextRange> &range) const;
    // Lays the whole document out now: a hidden document is laid out lazily, so page numbers
    // and the page count are final only after this. Forgets the printed pages of the last layout.
    void layOut() const;

    // Writer's layout pages (1 = first) that are printed, in order. Where a section must begin on
    // an odd page (numbering restarted at an odd number) and the page before is odd too, Writer
    // inserts a blank page of its own; Word has none, and printing and PDF export leave it out.
    // Such a page holds no text, so the view cursor cannot go to it. Read from the whole layout
    // once and kept until the next layOut(); moves the view cursor.
    const std::vector<int> &printedPages() const;
    // The layout page of a printed page (1 = first printed page); throws JobError (Other) for a
    // page the document does not have.
    int layoutPage(int printedPage) const;

    com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> context;
    com::sun::star::uno::Reference<com::sun::star::frame::XModel> model;
    com::sun::star::uno::Reference<com::sun::star::text::XText> body;
    com::sun::star::uno::Reference<com::sun::star::text::XTextViewCursor> viewCursor;
    bool visible;
    QString path;

private:
    mutable std::optional<std::vector<int>> m_printedPages;
};

} // namespace Word
