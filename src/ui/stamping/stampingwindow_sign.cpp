// Signing in the flexible-stamping window: the seal placed last becomes the visible part of a
// certificate signature, written as a new PDF beside the source.
#include "stampingwindow.h"

#include "jobs/joberrortext.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "shell.h"
#include "signing/signingdialog.h"
#include "signpdfjob.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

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

    // One signing takes well under a second: the window waits for it.
    QString output;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        output = SignPdf(options).outputPath;
    } catch (const std::exception &failure) {
        error = JobErrorText(failure, m_services.IsChineseUi());
    }
    options.password.fill('\0');
    QApplication::restoreOverrideCursor();
    if (error.isEmpty())
        m_services.shell().showResult(QFileInfo(options.pdfPath.trimmed()).absolutePath(), output);
    else
        m_services.notices().ShowError(error);
}
