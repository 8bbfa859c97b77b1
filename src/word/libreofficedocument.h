#pragma once

// The LibreOffice backend of WordDocument: a Writer document of our office, driven through its
// model, its controller's view cursor (which knows pages even when nothing is shown) and its
// draw-page objects. Backend-only: includes UNO headers.

#include "wordprocessor.h"

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QHash>

namespace Word {

class LibreOfficeDocument : public WordDocument
{
public:
    LibreOfficeDocument(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> &context,
                        const com::sun::star::uno::Reference<com::sun::star::lang::XComponent> &component,
                        bool visible);
    ~LibreOfficeDocument() override;

    int pageCount() override;
    PageSetup firstPageSetup() override;
    void addFloatingPictureOnPage(int page, const FloatingPicture &picture) override;
    std::unique_ptr<TextMatch> findNext(const QString &text, const TextMatch *after) override;
    void addPictureAfter(const TextMatch &match, const PictureAfterText &picture) override;
    void appendInlinePicture(const QString &path) override;
    void saveAs(const QString &path) override;

private:
    using GraphicRef = com::sun::star::uno::Reference<com::sun::star::graphic::XGraphic>;
    GraphicRef graphic(const QString &path);
    bool inMainText(const com::sun::star::uno::Reference<com::sun::star::text::XTextRange> &range);
    int pageOf(const com::sun::star::uno::Reference<com::sun::star::text::XTextRange> &range);

    com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> m_context;
    com::sun::star::uno::Reference<com::sun::star::frame::XModel> m_model;
    com::sun::star::uno::Reference<com::sun::star::text::XText> m_body;
    com::sun::star::uno::Reference<com::sun::star::text::XTextViewCursor> m_viewCursor;
    bool m_visible;
    QHash<QString, GraphicRef> m_graphics; // a picture read once per document, shared by all its uses
};

} // namespace Word
