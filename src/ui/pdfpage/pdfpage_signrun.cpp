// The PDF page's button "数字签名": the chosen PDF signed with a certificate, the chosen seal
// picture as the signature's appearance, at the chosen seal position on a page or at a keyword,
// written as a new PDF in the output folder. The job lives in signpdfjob.h.

#include "pdfpage.h"

#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "pagekit/recentpicturesmenu.h"
#include "shell.h"
#include "signing/signingdialog.h"
#include "signing/signingrun.h"
#include "signpdfjob.h"
#include "widgets/glyphbutton.h"
#include "widgets/toggleswitch.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

} // namespace

void PdfPage::signPdf()
{
    JobRun run(m_services, {signButton});
    if (!run.started())
        return;
    const bool chinese = m_services.IsChineseUi();
    if (isFolderMode()) {
        m_services.notices().ShowNotice(tr("数字签名只用于单个PDF文件。"));
        return;
    }
    // The same notices as the start button gives for the same missing inputs.
    if (pdfPathEdit->text().isEmpty()) {
        showMissingInput({pdfChooser, chinese ? QStringLiteral("请选择一个PDF文件。") : QStringLiteral("Please select a PDF file.")});
        return;
    }
    if (sealPathEdit->text().isEmpty()) {
        showMissingInput({sealChooser, chinese ? QStringLiteral("请选择签章图片。") : QStringLiteral("Please select a signature image.")});
        return;
    }
    const std::optional<SealPosition> position = PageKit::checkedPosition(
        {topLeftButton, topRightButton, centreButton, bottomLeftButton, bottomRightButton});

    SigningDialog dialog(m_certificatePath, this, SigningDialog::Place::PageOrKeyword);
    dialog.placeGroup->setPageAllowed(position.has_value());
    if (dialog.exec() != QDialog::Accepted)
        return;
    SigningDetails details = dialog.details();
    dialog.passwordEdit->clear();
    m_certificatePath = details.certificatePath;

    SignPdfOptions options;
    options.pdfPath = pdfPathEdit->text();
    options.outputFolder = outputFolderEdit->text();
    options.sealPath = sealPathEdit->text();
    // Empty: the picture's own size in millimetres, as "原图大小" stamps it.
    if (!sealOwnSizeSwitch->isChecked())
        options.size = QSizeF(sealWidthEdit->value(), sealHeightEdit->value()) * kPointsPerMm;
    options.keyword = details.place.keyword;
    options.page = details.place.page;
    options.position = position;
    options.certificatePath = details.certificatePath;
    options.password = std::exchange(details.password, QByteArray());
    options.reason = details.reason;
    options.location = details.location;

    const SigningOutcome outcome = RunSigning(run, options, m_services);
    if (!outcome.error.isEmpty()) {
        m_services.notices().ShowError(outcome.error);
        return;
    }
    m_services.shell().showResult(QFileInfo(outcome.outputPath).absolutePath(), outcome.outputPath);
    RememberRecentPicture(m_services, options.sealPath);
}
