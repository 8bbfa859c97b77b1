// The PDF page's folder mode ("批量PDF文件加水印"): every PDF at the top level of the folder in
// pdfPathEdit stamped with the page's settings into the output folder, in parallel over the cores,
// through the one run path. One failed file never stops the others; one final notice says how many
// files were stamped, which were left out (earlier outputs, signed files the user declined) and
// which failed, each with why.

#include "pdfpage.h"

#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "jobs/protectedpdfquestion.h"
#include "jobs/signedpdfquestion.h"
#include "pagekit/recentpicturesmenu.h"
#include "pdffolderjob.h"
#include "shell.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The files a folder run leaves out, with why.
struct SkippedPdfs
{
    QStringList earlierOutputs;
    ProtectedPdfs declined; // signed or PDF/A files the user chose not to stamp
};

// "成功！" only when every file taken was stamped, and there was one.
QString countLine(qsizetype stamped, bool succeeded, bool chinese)
{
    succeeded = succeeded && stamped > 0;
    if (chinese)
        return (succeeded ? QStringLiteral("成功！") : QString()) + QStringLiteral("已加水印 %1 个文件。").arg(stamped);
    return (succeeded ? QStringLiteral("Success! ") : QString())
        + (stamped == 1 ? QStringLiteral("1 file watermarked.") : QStringLiteral("%1 files watermarked.").arg(stamped));
}

QStringList skippedLines(const SkippedPdfs &skipped, bool chinese)
{
    const qsizetype count = skipped.earlierOutputs.size() + skipped.declined.all().size();
    if (count == 0)
        return {};
    const QString separator = chinese ? QStringLiteral("：") : QStringLiteral(": ");
    QStringList lines{chinese ? QStringLiteral("跳过 %1 个文件：").arg(count)
                              : (count == 1 ? QStringLiteral("1 file skipped:") : QStringLiteral("%1 files skipped:").arg(count))};
    const auto add = [&](const QStringList &paths, const QString &reason) {
        for (const QString &path : paths)
            lines.append(path + separator + reason);
    };
    add(skipped.earlierOutputs, chinese ? QStringLiteral("本程序先前生成的文件") : QStringLiteral("an earlier output of this program"));
    add(skipped.declined.signedFiles, chinese ? QStringLiteral("已有数字签名，按您的选择未加水印")
                                              : QStringLiteral("digitally signed; not watermarked, as you chose"));
    add(skipped.declined.pdfAFiles, chinese ? QStringLiteral("符合PDF/A标准，按您的选择未加水印")
                                            : QStringLiteral("PDF/A-conformant; not watermarked, as you chose"));
    return lines;
}

QStringList failedLines(const JobFailures &failures, bool chinese)
{
    if (failures.isEmpty())
        return {};
    const qsizetype count = failures.size();
    QStringList lines{chinese ? QStringLiteral("%1 个文件未能加水印：").arg(count)
                              : (count == 1 ? QStringLiteral("1 file could not be watermarked:")
                                            : QStringLiteral("%1 files could not be watermarked:").arg(count))};
    for (const JobFailure &failure : failures)
        lines.append(JobErrorText(failure.error, chinese));
    return lines;
}

// How many files were stamped, which were left out and why, which failed and why.
QString outcomeText(const PdfFolderResult &result, const SkippedPdfs &skipped, bool chinese)
{
    return (QStringList{countLine(result.outputs.size(), result.succeeded(), chinese)} + skippedLines(skipped, chinese)
            + failedLines(result.failures, chinese))
        .join(u'\n');
}

} // namespace

bool PdfPage::isFolderMode() const
{
    return pdfFolderButton->isChecked();
}

void PdfPage::runPdfFolder(JobRun &run, PdfWatermarkOptions options)
{
    Notices &notices = m_services.notices();
    const bool chinese = m_services.IsChineseUi();
    const QString folder = pdfPathEdit->text();
    if (!QFileInfo(folder).isDir()) {
        notices.ShowNotice(JobErrorText(JobError(JobError::Kind::NotFound, JobError::Subject::Folder, folder), chinese));
        return;
    }
    const PdfFolderListing listing = run.work([&] { return ListPdfFiles(folder); });
    QList<FolderFile> pdfs = listing.pdfs;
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
    SkippedPdfs skipped{listing.earlierOutputs, {}};
    const ProtectedPdfs found = run.work([&] { return FindProtectedPdfs(readable); });
    // Signed files first, with their own three answers; then PDF/A files, yes or no. Files the
    // user declines are not written; the others are stamped.
    if (!found.signedFiles.isEmpty()
        && !TakeSignedPdfAnswer(AskSignedPdfWrite(notices, SignedPdfStamp::Watermark, found.signedFiles, chinese, true),
                                options.incremental, options.allowSigned))
        skipped.declined.signedFiles = found.signedFiles;
    const ProtectedPdfs pdfA{{}, found.pdfAFiles};
    if (!pdfA.isEmpty()) {
        if (AllowProtectedPdfs(notices, pdfA, chinese, true))
            options.allowSigned = true;
        else
            skipped.declined.pdfAFiles = found.pdfAFiles;
    }
    const QStringList declined = skipped.declined.all();
    pdfs.removeIf([&declined](const FolderFile &pdf) { return declined.contains(pdf.path); });

    run.showBusy();
    run.allowCancel();
    PdfFolderResult result;
    QString error;
    try {
        result = run.work([&] { return StampPdfFiles(pdfs, options, run.progress()); });
    } catch (const std::exception &failure) {
        error = IsCancellation(failure) ? run.cancelledText(JobRun::Unit::Files, m_services.IsChineseUi())
                                        : JobErrorText(failure, m_services.IsChineseUi());
    }
    run.end();

    // Worded in the language of the moment they are shown.
    notices.ShowNotice(error.isEmpty() ? outcomeText(result, skipped, m_services.IsChineseUi()) : error);
    m_services.shell().exploreFolder(options.outputFolder);
    if (options.mode != PdfWatermarkMode::Text)
        RememberRecentPicture(m_services, options.sealPath);
}
