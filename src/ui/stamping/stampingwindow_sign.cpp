// Signing in the flexible-stamping window: the seal placed last becomes the visible part of a
// certificate signature, written as a new PDF beside the source.
#include "stampingwindow.h"

#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "pageview.h"
#include "shell.h"
#include "signing/signingdialog.h"
#include "signing/signingrun.h"
#include "signpdfjob.h"
#include "widgets/glyphbutton.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void StampingWindow::signAtSeal()
{
    if (m_saving)
        return;
    if (pdfPathEdit->text().trimmed().isEmpty() || m_seals.list().isEmpty()) {
        m_services.notices().ShowNotice(tr("请先在页面上放置印章，再在该印章处数字签名。"));
        return;
    }
    std::optional<SigningDetails> details = SigningDialog::ask(this, m_certificatePath);
    if (!details)
        return;
    m_certificatePath = details->certificatePath;

    // Where the seal shows on its page, at the size it shows there: one pixel is one point.
    const SealRecord seal = m_seals.list().constLast();
    SignPdfOptions options;
    options.pdfPath = pdfPathEdit->text();
    options.page = seal.savePage;
    options.offset = QPointF(seal.x, seal.y);
    options.size = QSizeF(m_seals.picture(seal.image).size());
    options.sealPath = seal.picturePath;
    options.certificatePath = details->certificatePath;
    options.password = std::exchange(details->password, QByteArray());
    options.reason = details->reason;
    options.location = details->location;

    // The signing runs on a worker while the window goes on; as while saving, nothing may change
    // the seals or the PDF meanwhile, and a close waits for it (closeEvent).
    SigningOutcome outcome;
    {
        JobRun run(m_services, {});
        if (!run.started()) {
            options.password.fill('\0');
            return;
        }
        m_saving = true;
        const QList<QWidget *> held{pageView, sealPanel, pdfChooserButton};
        for (QWidget *widget : held)
            widget->setEnabled(false);
        outcome = RunSigning(run, options, m_services);
        for (QWidget *widget : held)
            widget->setEnabled(true);
        m_saving = false;
    }
    if (outcome.error.isEmpty())
        m_services.shell().showResult(QFileInfo(options.pdfPath.trimmed()).absolutePath(), outcome.outputPath);
    else
        m_services.notices().ShowError(outcome.error);
    if (m_closeAfterSave || !m_pdfAfterSave.isEmpty())
        QTimer::singleShot(0, this, &StampingWindow::afterSave);
}
