#pragma once

// The LibreOffice backend of WordDocument: a Writer document of our office with the
// capabilities this backend offers for it. Backend-only: includes UNO headers.

#include "worddocument.h"
#include "writerdocument.h"

#include <memory>

namespace Word {

class LibreOfficeDocument : public WordDocument
{
public:
    // openTicket lives as long as the document is open, so the processor knows when none is.
    // Throws JobError (Damaged) for a component that is not a text document.
    LibreOfficeDocument(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> &context,
                        const com::sun::star::uno::Reference<com::sun::star::lang::XComponent> &component,
                        bool visible, const QString &path, std::shared_ptr<void> openTicket = {});
    ~LibreOfficeDocument() override;

    void saveAs(const QString &path) override;
    void close() override;

private:
    std::shared_ptr<WriterDocument> m_writer;
    std::shared_ptr<void> m_openTicket;
    bool m_closed = false;
};

} // namespace Word
