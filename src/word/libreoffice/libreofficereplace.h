#pragma once

// TextReplace for a Writer document. Backend-only: includes UNO headers.

#include "textreplace.h"
#include "writerdocument.h"

#include <memory>

namespace Word {

class LibreOfficeReplace : public TextReplace
{
public:
    explicit LibreOfficeReplace(std::shared_ptr<WriterDocument> writer)
        : m_writer(std::move(writer))
    {
    }

    int replaceAll(const QString &text, const QString &replacement) override;

private:
    std::shared_ptr<WriterDocument> m_writer;
};

} // namespace Word
