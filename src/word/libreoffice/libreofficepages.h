#pragma once

// PagesAndPictures for a Writer document: pages through the view cursor, pictures as
// TextGraphicObjects. Backend-only: includes UNO headers.

#include "pagesandpictures.h"
#include "writerdocument.h"

#include <com/sun/star/graphic/XGraphic.hpp>

#include <QHash>

#include <memory>

namespace Word {

class LibreOfficePages : public PagesAndPictures
{
public:
    explicit LibreOfficePages(std::shared_ptr<WriterDocument> writer)
        : m_writer(std::move(writer))
    {
    }

    int pageCount() override;
    PageSetup pageSetup(int page) override;
    std::unique_ptr<PlacedPicture> addFloatingPictureOnPage(int page, const FloatingPicture &picture) override;
    void addPictureAfter(const TextMatch &match, const PictureAfterText &picture) override;
    void appendInlinePicture(const QString &path) override;

private:
    using GraphicRef = com::sun::star::uno::Reference<com::sun::star::graphic::XGraphic>;
    GraphicRef graphic(const QString &path);
    // Where the picture of a printed page is anchored: the start of the page, or of its first
    // line outside a table. Moves the view cursor.
    com::sun::star::uno::Reference<com::sun::star::text::XTextRange> anchorOnPage(int page);

    std::shared_ptr<WriterDocument> m_writer;
    QHash<QString, GraphicRef> m_graphics; // a picture read once per document, shared by all its uses
    QHash<QString, PageSetup> m_setups;    // by page style name
};

} // namespace Word
