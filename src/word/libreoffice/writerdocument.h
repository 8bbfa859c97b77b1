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

namespace Word {

struct WriterDocument
{
    // Takes the loaded component; throws JobError (Damaged about path) when it is not a text
    // document, closing it first when it is hidden.
    WriterDocument(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> &context,
                   const com::sun::star::uno::Reference<com::sun::star::lang::XComponent> &component,
                   bool visible, const QString &path);

    // The page of the range's end in the current layout (1 = first page); moves the view cursor.
    int pageOf(const com::sun::star::uno::Reference<com::sun::star::text::XTextRange> &range) const;
    // Lays the whole document out now: a hidden document is laid out lazily, so page numbers
    // and the page count are final only after this.
    void layOut() const;

    com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> context;
    com::sun::star::uno::Reference<com::sun::star::frame::XModel> model;
    com::sun::star::uno::Reference<com::sun::star::text::XText> body;
    com::sun::star::uno::Reference<com::sun::star::text::XTextViewCursor> viewCursor;
    bool visible;
    QString path;
};

} // namespace Word
