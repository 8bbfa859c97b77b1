#pragma once

#include "worddocument.h"

#include <QString>

#include <memory>

// Taking back what a job changed in an open document. A document the user sees stays open after
// a job; a job that fails half-way must leave it as it was, not half stamped or half numbered.
namespace Word {

// The changes made to a document since the group began. Destroyed without keep(), it takes them
// all back in a document the user sees, whatever they were (pictures added, footers emptied,
// shapes deleted); a hidden document needs nothing, as it is closed unsaved. Where the word
// processor has dropped its record of the changes, a document that was as saved when the group
// began is loaded again from its file; one with unsaved changes of the user's keeps the job's.
// It never throws, and a document whose office has gone has nothing left to take back.
class ChangeGroup
{
public:
    virtual ~ChangeGroup() = default;
    // Keeps the changes: the user can still undo them in the word processor, as one step.
    virtual void keep() = 0;
};

class UndoableChanges : public DocumentCapability
{
public:
    static constexpr const char *kWhat = "take back a job's changes";

    // Begins a group; every change made to the document until the group is kept or destroyed
    // belongs to it. title names the step in the word processor's undo list. Throws JobError
    // (Other) when the document records no changes to take back, so a job does not start what it
    // could not undo.
    virtual std::unique_ptr<ChangeGroup> begin(const QString &title) = 0;
};

} // namespace Word
