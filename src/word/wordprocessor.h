#pragma once

#include "officelocks.h"
#include "worddocument.h"

#include <QString>

#include <functional>
#include <memory>

// The word processor as the Word jobs see it: a small task-level interface, so the jobs do not
// depend on how a backend reaches its office. Every call may throw JobError (joberror.h),
// including OfficeGone when the office has gone away mid-job.
namespace Word {

// How a caller names a temporary profile folder of its own (the command line makes one per
// command), so a lock file that such an office left behind when it died is known as ours.
inline constexpr const char *kTemporaryProfilePrefix = OfficeLocks::kTemporaryProfilePrefix;

// Whether documents are shown to the user (the window's case) or worked on hidden (command line,
// tests, batches). A hidden office is one we started ourselves and also end ourselves.
struct ConnectOptions
{
    bool visible = false;
    // The office's private profile folder; our own office is found again through it. Empty: a
    // folder under the per-user application data.
    QString profileFolder;
    // How long to wait for a started office to answer.
    int startTimeoutMs = 60000;
    // How late an answer of the office may be, once connected, before it counts as hung and is
    // ended: long enough for opening or laying out a document of a thousand pages.
    int answerLimitMs = 120000;
    // Asked, from a thread of the office's watchdog, before an office that shows documents to the
    // user is ended for not answering; true ends it. Without it such an office is never ended.
    // An office we run hidden is ended without asking.
    std::function<bool()> mayEndShownOffice;
    // Called about every 50 ms while the office starts or ends, instead of sleeping, so a window
    // can keep painting (and its activity bar moving). It must not start another Word job.
    std::function<void()> whileWaiting;
};

// What a job does with the document it opens. A document opened for reading is opened read-only:
// the office leaves no lock file for it, and a lock file of another program does not keep it from
// being read.
enum class OpenFor { Editing, Reading };

class WordProcessor
{
public:
    virtual ~WordProcessor() = default;

    virtual bool isVisible() const = 0;
    // Opens an existing document (shown or hidden as the processor is). Throws JobError (subject
    // WordDocument, path) of kind NotFound, CannotOpen, Damaged, NeedsPassword or InUse (for
    // editing, while a lock file that is not stale, named in the detail, says another program has
    // it open).
    virtual std::unique_ptr<WordDocument> open(const QString &path, OpenFor purpose = OpenFor::Editing) = 0;
    // A new empty document.
    virtual std::unique_ptr<WordDocument> create() = 0;
    // Ends the office if we started it hidden, closing what we left open; an office that shows
    // documents to the user is never ended. Called by the destructor as well.
    virtual void quit() = 0;
};

} // namespace Word
