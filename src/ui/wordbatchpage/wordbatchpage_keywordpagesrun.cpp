// The keyword page report as the window runs it (keywordPagesButton): its own texts are Chinese in
// both interface languages. A failure of the office or the document ends in one warning that
// says why; the report file is written after the result box, so a file that cannot be written
// is an error of its own, not an office failure.

#include "wordbatchpage.h"

#include "connectwordprocessor.h"
#include "joberror.h"
#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "keywordpagesjob.h"
#include "keywordreport.h"
#include "shell.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The reason under "创建或操作Word对象失败！": the failure in the interface language, without
// repeating the first line where the error's own text starts with one.
QString officeFailureReason(const std::exception &failure, bool chinese)
{
    const auto *error = dynamic_cast<const JobError *>(&failure);
    if (error && error->kind() == JobError::Kind::OfficeUnavailable)
        return OfficeUnavailableReason(chinese);
    return JobErrorText(failure, chinese);
}

} // namespace

void WordBatchPage::keywordPages()
{
    JobRun run(m_services, {startButton, keywordPagesButton});
    if (!run.started())
        return;
    if (documentPathEdit->text().isEmpty()) {
        m_services.notices().showInputBalloon(documentChooserButton, QStringLiteral("请选择WORD文档。"), true);
        return;
    }
    if (keywordEdit->text().isEmpty()) {
        m_services.notices().showInputBalloon(keywordEdit, QStringLiteral("请输入要查询的关键字。"), true);
        keywordEdit->setFocus();
        return;
    }
    Word::KeywordPagesResult result;
    try {
        Word::KeywordPagesOptions options;
        options.documentPath = documentPathEdit->text();
        options.keywords = keywordEdit->text();
        const PageOffice processor = ConnectOfficeForRun(wordOffice, run, m_services);
        // No progress bar: the report is short, and the window waits for it as a whole.
        result = run.work([&] { return Word::FindKeywordPages(*processor, options); });
    } catch (const std::exception &error) {
        run.end();
        m_services.notices().ShowChineseBox(
            QStringLiteral("注意"),
            QStringLiteral("创建或操作Word对象失败！\n") + officeFailureReason(error, m_services.IsChineseUi()),
            Notices::BoxIcon::Warning);
        return;
    }
    run.end();
    QString text;
    for (const QString &line : std::as_const(result.lines))
        text += line + QStringLiteral("\r\n");
    m_services.notices().ShowChineseBox(QStringLiteral("提示"), text, Notices::BoxIcon::Information);
    try {
        Word::WriteReportFile(result.lines);
    } catch (const JobError &error) {
        m_services.notices().ShowError(JobErrorText(error, m_services.IsChineseUi()));
        return;
    }
    m_services.shell().openFile(Word::ReportFilePath());
}
