#pragma once

// Answers the office's questions while it loads a document, so that no dialog ever waits for a
// user in the middle of a job: every request is aborted (or declined where it cannot be
// aborted), and what it was about is kept for the error message. Backend-only.

#include "joberror.h"

#include <com/sun/star/task/XInteractionHandler.hpp>
#include <cppuhelper/implbase1.hxx>

#include <QString>

#include <mutex>

namespace Word {

class AbortingInteractionHandler
    : public cppu::WeakImplHelper1<com::sun::star::task::XInteractionHandler>
{
public:
    // Why the last request was made, in words for the user; empty when nothing was asked.
    QString reason() const;
    // What kind of open failure the last request means (Damaged when it is none of the known:
    // the office could not take the file as a document).
    JobError::Kind kind() const;

    void SAL_CALL handle(const com::sun::star::uno::Reference<com::sun::star::task::XInteractionRequest>
                             &request) override;

private:
    mutable std::mutex m_mutex; // the office calls in on a bridge thread
    QString m_reason;
    JobError::Kind m_kind = JobError::Kind::Damaged;
};

} // namespace Word
