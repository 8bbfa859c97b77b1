#pragma once

// TextSearch for a Writer document: XSearchable over the whole document, keeping the hits of
// the main text. Backend-only: includes UNO headers.

#include "textsearch.h"
#include "writerdocument.h"

#include <memory>

namespace Word {

// An occurrence found in a Writer document: its text range and the page of its end.
class LibreOfficeMatch : public TextMatch
{
public:
    LibreOfficeMatch(const com::sun::star::uno::Reference<com::sun::star::text::XTextRange> &range, int page)
        : m_range(range)
        , m_page(page)
    {
    }

    int page() const override { return m_page; }
    const com::sun::star::uno::Reference<com::sun::star::text::XTextRange> &range() const { return m_range; }

private:
    com::sun::star::uno::Reference<com::sun::star::text::XTextRange> m_range;
    int m_page;
};

class LibreOfficeSearch : public TextSearch
{
public:
    explicit LibreOfficeSearch(std::shared_ptr<WriterDocument> writer)
        : m_writer(std::move(writer))
    {
    }

    std::unique_ptr<TextMatch> findNext(const QString &text, const TextMatch *after) override;

private:
    bool inMainText(const com::sun::star::uno::Reference<com::sun::star::text::XTextRange> &range) const;

    std::shared_ptr<WriterDocument> m_writer;
};

} // namespace Word
