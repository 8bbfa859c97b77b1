#include "flexiblestamping.h"

#include "tform2.h"

TForm2 *OpenFlexibleStamping(MainWindowServices &services, QWidget *owner, const QString &pdfPath)
{
    auto *form = new TForm2(services, owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    if (!pdfPath.isEmpty())
        form->openPdf(pdfPath);
    return form;
}

TForm2 *OpenedFlexibleStamping(QWidget *owner)
{
    return owner ? owner->findChild<TForm2 *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
