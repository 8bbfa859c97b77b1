/*
 * Answers the office's interaction requests during a load without any user. Each request is
 * classified into a reason and a JobError kind, which are stored under a mutex for the loading
 * side to read. The request is then answered by selecting an abort continuation, or a disapprove
 * one when no abort is offered.
 */
#include "libreofficeinteraction.h"

#include "unoconvert.h"

#include <com/sun/star/document/BrokenPackageRequest.hpp>
#include <com/sun/star/document/LockedDocumentRequest.hpp>
#include <com/sun/star/task/PasswordRequest.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionDisapprove.hpp>

namespace Word {

using namespace com::sun::star;

QString AbortingInteractionHandler::reason() const
{
    // Locked because handle() may replace these fields from another thread at the same moment.
    std::lock_guard lock(m_mutex);
    return m_reason;
}

JobError::Kind AbortingInteractionHandler::kind() const
{
    std::lock_guard lock(m_mutex);
    return m_kind;
}

void AbortingInteractionHandler::handle(const uno::Reference<task::XInteractionRequest> &request)
{
    const uno::Any what = request->getRequest();
    QString reason;
    JobError::Kind kind = JobError::Kind::Damaged;
    // Tested in order: locked, password, broken package; the first that matches decides both
    // reason and kind.
    if (what.has<document::LockedDocumentRequest>()) {
        reason = QStringLiteral("it is open in another program");
        kind = JobError::Kind::InUse;
    } else if (what.has<task::PasswordRequest>()) {
        // The base of every password request: an encrypted Word package asks through the
        // Microsoft kind (DocumentMSPasswordRequest2), an encrypted ODF through the other.
        reason = QStringLiteral("it is protected by a password");
        kind = JobError::Kind::NeedsPassword;
    } else if (what.has<document::BrokenPackageRequest>()) {
        reason = QStringLiteral("the file is damaged");
        kind = JobError::Kind::Damaged;
    } else {
        // An unknown request keeps kind Damaged; its own message is used only when it carries an
        // exception with non-empty text.
        uno::Exception exception;
        reason = (what >>= exception) && exception.Message.getLength() > 0
                     ? Uno::toQString(exception.Message)
                     : QStringLiteral("the word processor asked a question that was declined");
    }
    {
        // Both are replaced under one lock, so the last request handled is the one reported.
        std::lock_guard lock(m_mutex);
        m_reason = reason;
        m_kind = kind;
    }

    const uno::Sequence<uno::Reference<task::XInteractionContinuation>> continuations
        = request->getContinuations();
    uno::Reference<task::XInteractionContinuation> disapprove;
    // Abort is selected as soon as it is found, while disapprove is only remembered, so an abort
    // later in the list still wins. When neither is offered, nothing is selected.
    for (const auto &continuation : continuations) {
        if (uno::Reference<task::XInteractionAbort>(continuation, uno::UNO_QUERY).is()) {
            continuation->select();
            return;
        }
        if (uno::Reference<task::XInteractionDisapprove>(continuation, uno::UNO_QUERY).is())
            disapprove = continuation;
    }
    if (disapprove.is())
        disapprove->select();
}

} // namespace Word
