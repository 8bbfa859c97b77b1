#include "flexiblestamping.h"

#include "jobs/mainwindowservices.h"
#include "stampingwindow.h"

StampingWindow *OpenFlexibleStamping(MainWindowServices &services, QWidget *owner, const QString &pdfPath)
{
    // One job at a time: the window would otherwise let a save start beside the running job.
    if (services.isJobRunning())
        return nullptr;
    auto *form = new StampingWindow(services, owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    if (!pdfPath.isEmpty())
        form->openPdf(pdfPath);
    return form;
}

StampingWindow *OpenedFlexibleStamping(QWidget *owner)
{
    return owner ? owner->findChild<StampingWindow *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
