#pragma once

// UndoableChanges for a Writer document: a job's changes are one context of the document's undo
// manager, taken back with one undo. Backend-only: includes UNO headers.

#include "undoablechanges.h"
#include "writerdocument.h"

#include <memory>

namespace Word {

class LibreOfficeUndo : public UndoableChanges
{
public:
    explicit LibreOfficeUndo(std::shared_ptr<WriterDocument> writer)
        : m_writer(std::move(writer))
    {
    }

    std::unique_ptr<ChangeGroup> begin(const QString &title) override;

private:
    std::shared_ptr<WriterDocument> m_writer;
};

} // namespace Word
