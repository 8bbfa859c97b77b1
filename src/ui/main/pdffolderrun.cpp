// The PDF page's folder mode ("批量PDF文件加水印"): every PDF at the top level of the folder in
// scEdit9 stamped with the page's settings into the output folder, in parallel over the cores,
// through the one run path. One failed file never stops the others; one final notice names each
// failed file with its reason.

#include "pdfpage.h"

#include "jobrun.h"
#include "joberrortext.h"
#include "mainwindowservices.h"
#include "notices.h"
#include "pdffolderjob.h"
#include "protectedpdfquestion.h"
#include "recentpicturesmenu.h"
#include "shell.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QString outcomeText(const PdfFolderResult &result, bool chinese)
{
    if (result.succeeded())
        return chinese ? QStringLiteral("成功！") : QStringLiteral("Success! ");
    QStringList lines{chinese ? QStringLiteral("以下文件未能加水印：") : QStringLiteral("These files could not be watermarked:")};
    for (const JobFailure &failure : result.failures)
        lines.append(JobErrorText(failure.error, chinese));
    return lines.join(u'\n');
}

} // namespace

bool PdfPage::isFolderMode() const
{
    return scRadioButton16->isChecked();
}

void PdfPage::runPdfFolder(JobRun &run, PdfWatermarkOptions options)
{
    Notices &notices = m_services.notices();
    const bool chinese = m_services.IsChineseUi();
    const QString folder = scEdit9->text();
    if (!QFileInfo(folder).isDir()) {
        notices.ShowNotice(JobErrorText(JobError(JobError::Kind::NotFound, JobError::Subject::Folder, folder), chinese));
        return;
    }
    QList<FolderFile> pdfs = ListPdfFiles(folder);
    if (pdfs.isEmpty()) {
        notices.ShowNotice(chinese ? QStringLiteral("文件夹 %1 中没有PDF文件。").arg(folder)
                                   : QStringLiteral("There are no PDF files in the folder %1.").arg(folder));
        return;
    }

    QStringList readable;
    for (const FolderFile &pdf : std::as_const(pdfs)) {
        if (pdf.nameDecodes)
            readable.append(pdf.path);
    }
    const ProtectedPdfs found = FindProtectedPdfs(readable);
    if (AllowProtectedPdfs(notices, found, chinese, true)) {
        options.allowSigned = true;
    } else {
        // "No": nothing is written for those files; the others are stamped.
        const QStringList skipped = found.all();
        pdfs.removeIf([&skipped](const FolderFile &pdf) { return skipped.contains(pdf.path); });
    }

    run.showBusy();
    PdfFolderResult result;
    QString error;
    try {
        result = StampPdfFiles(pdfs, options, run.progress());
    } catch (const std::exception &failure) {
        error = JobErrorText(failure, m_services.IsChineseUi());
    }
    run.end();

    // Worded in the language of the moment they are shown.
    notices.ShowNotice(error.isEmpty() ? outcomeText(result, m_services.IsChineseUi()) : error);
    m_services.shell().exploreFolder(options.outputFolder);
    if (options.mode != PdfWatermarkMode::Text)
        RememberRecentPicture(m_services, options.sealPath);
}
