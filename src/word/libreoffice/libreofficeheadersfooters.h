#pragma once

// HeadersFooters for a Writer document: Word's sections read from the body's page-style breaks,
// their headers and footers being those of the sections' page styles. Backend-only: includes
// UNO headers.

#include "headersfooters.h"
#include "writersections.h"

#include <com/sun/star/text/XText.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Word {

class LibreOfficeHeadersFooters : public HeadersFooters
{
public:
    explicit LibreOfficeHeadersFooters(std::shared_ptr<WriterDocument> writer)
        : m_writer(std::move(writer))
    {
    }

    int sectionCount() override;
    void clearFooters(int section) override;
    void addCentredPageNumber(int section) override;
    int addHeaderTextBox(int section, const HeaderTextBox &box) override;

private:
    using TextRef = com::sun::star::uno::Reference<com::sun::star::text::XText>;
    // The section, read once per document: none of these tools moves a section break.
    const WriterSection &sectionAt(int section);
    void emptyText(const TextRef &text);
    void insertPageNumber(const TextRef &footer);
    void insertTextBox(const TextRef &header, const HeaderTextBox &box);

    std::shared_ptr<WriterDocument> m_writer;
    std::optional<std::vector<WriterSection>> m_sections;
};

} // namespace Word
