#include "libreofficeundo.h"

#include "unoconvert.h"

#include <com/sun/star/document/XUndoAction.hpp>
#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/implbase1.hxx>

namespace Word {

using namespace com::sun::star;

namespace {

// The first action of every group: with it, leaving the context always adds the group to the
// undo list, also when the job changed nothing, so the group is on top of the list exactly when
// nothing has emptied the list since it began.
class GroupStart : public cppu::WeakImplHelper1<document::XUndoAction>
{
public:
    explicit GroupStart(const rtl::OUString &title)
        : m_title(title)
    {
    }
    rtl::OUString SAL_CALL getTitle() override { return m_title; }
    void SAL_CALL undo() override {}
    void SAL_CALL redo() override {}

private:
    rtl::OUString m_title;
};

class LibreOfficeChangeGroup : public ChangeGroup
{
public:
    LibreOfficeChangeGroup(std::shared_ptr<WriterDocument> writer, const uno::Reference<document::XUndoManager> &undo,
                           const rtl::OUString &title, bool wasModified)
        : m_writer(std::move(writer))
        , m_undo(undo)
        , m_title(title)
        , m_wasModified(wasModified)
    {
    }

    ~LibreOfficeChangeGroup() override
    {
        if (!m_open)
            return;
        try {
            takeBack();
        } catch (const uno::Exception &) {
            // The office has gone, and the document with it; the job's own error says so.
        }
    }

    void keep() override
    {
        if (!m_open)
            return;
        m_open = false;
        Uno::call(QStringLiteral("Cannot finish the changes"), [&] { m_undo->leaveUndoContext(); },
                  JobError::Kind::Other, m_writer->path);
    }

private:
    void takeBack()
    {
        m_undo->leaveUndoContext();
        // A hidden document is the job's own and is closed unsaved right after.
        if (!m_writer->visible)
            return;
        const uno::Reference<util::XModifiable> modifiable(m_writer->model, uno::UNO_QUERY_THROW);
        if (m_undo->isUndoPossible() && m_undo->getCurrentUndoActionTitle() == m_title) {
            m_undo->undo();
            // Nothing to redo: what the job did is gone for good.
            m_undo->clearRedo();
            if (!m_wasModified)
                modifiable->setModified(false);
            return;
        }
        // Writer empties its undo list on some changes (turning a page style's header or footer
        // on), and the group with it. A document that was as saved when the job began is loaded
        // again from its file instead.
        if (m_wasModified || m_writer->model->getURL().isEmpty())
            return;
        modifiable->setModified(false);
        const uno::Reference<frame::XDispatchProvider> frame(m_writer->model->getCurrentController()->getFrame(),
                                                             uno::UNO_QUERY_THROW);
        frame::DispatchHelper::create(m_writer->context)
            ->executeDispatch(frame, ".uno:Reload", "", 0, uno::Sequence<beans::PropertyValue>());
    }

    std::shared_ptr<WriterDocument> m_writer;
    uno::Reference<document::XUndoManager> m_undo;
    rtl::OUString m_title;
    bool m_wasModified;
    bool m_open = true;
};

} // namespace

std::unique_ptr<ChangeGroup> LibreOfficeUndo::begin(const QString &title)
{
    return Uno::call(QStringLiteral("Cannot record the changes"), [&]() -> std::unique_ptr<ChangeGroup> {
        const uno::Reference<document::XUndoManagerSupplier> supplier(m_writer->model, uno::UNO_QUERY_THROW);
        const uno::Reference<document::XUndoManager> undo = supplier->getUndoManager();
        if (!undo.is() || undo->isLocked())
            throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, m_writer->path,
                           QStringLiteral("The document records no changes that could be taken back"));
        const uno::Reference<util::XModifiable> modifiable(m_writer->model, uno::UNO_QUERY_THROW);
        const bool wasModified = modifiable->isModified();
        const rtl::OUString name = Uno::toOUString(title);
        undo->enterUndoContext(name);
        try {
            undo->addUndoAction(new GroupStart(name));
        } catch (...) {
            undo->leaveUndoContext();
            throw;
        }
        return std::make_unique<LibreOfficeChangeGroup>(m_writer, undo, name, wasModified);
    }, JobError::Kind::Other, m_writer->path);
}

} // namespace Word
