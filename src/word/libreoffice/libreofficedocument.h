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
    // Throws JobError (Damaged) for a component that is not a text document.
    LibreOfficeDocument(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> &context,
                        const com::sun::star::uno::Reference<com::sun::star::lang::XComponent> &component,
                        bool visible, const QString &path);
    ~LibreOfficeDocument() override;

    void saveAs(const QString &path) override;
    void close() override;

private:
    std::shared_ptr<WriterDocument> m_writer;
    bool m_closed = false;
};

} // namespace Word
