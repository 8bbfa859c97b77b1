// The batch find and replace as the Word batch page runs it (replaceButton): the two input
// checks, the keyword counts, the job with the status bar's progress bar moving per document,
// then the output folder and the log opened and one closing notice that names the
// documents that failed. Apart from the two balloons every text of it is Chinese in both
// interface languages.

#include "wordbatchpage.h"

#include "batchreplacejob.h"
#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "replacekeywords.h"
#include "replacelog.h"
#include "shell.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// The closing notice: "替换完成！", and the failed documents with why, as the log lists them; a
// long list ends with where the rest is.
QString closingNotice(const Word::BatchReplaceResult &result)
{
    constexpr qsizetype kListed = 10;
    QString text = QStringLiteral("替换完成！");
    if (result.failures.isEmpty())
        return text;
    text += QStringLiteral("\n\n处理失败 %1 个文件:").arg(result.failures.size());
    for (qsizetype i = 0; i < std::min(result.failures.size(), kListed); ++i) {
        const JobFailure &failure = result.failures.at(i);
        text += QStringLiteral("\n%1. %2：%3").arg(i + 1).arg(failure.path, Word::ReplaceFailureReason(failure.error));
    }
    if (result.failures.size() > kListed)
        text += QStringLiteral("\n……其余见 %1").arg(result.logPath);
    return text;
}

} // namespace

void WordBatchPage::startReplace()
{
    const bool chinese = m_services.IsChineseUi();
    if (replaceFolderEdit->text().isEmpty()) {
        m_services.notices().showInputBalloon(
            replaceFolderChooserButton,
            chinese ? QStringLiteral("请选择Word所在的文件夹。") : QStringLiteral("Please select the folder where the word are located."),
            chinese);
        return;
    }
    if (findTextEdit->text().isEmpty()) {
        // This one balloon has its English title in lower case.
        m_services.notices().ShowBalloonTip(
            findTextEdit, 1, chinese ? QStringLiteral("提示") : QStringLiteral("prompt"),
            chinese ? QStringLiteral("请输入要查找的关键字。") : QStringLiteral("Please enter the keyword you want to query."),
            QStringLiteral("c"), 0, QColor(255, 255, 232), QColor(255, 0, 0));
        findTextEdit->setFocus();
        return;
    }
    // The replacement text is not checked: an empty one deletes the keyword.
    replaceInFolder(replaceFolderEdit->text(), findTextEdit->text(), replaceTextEdit->text());
}

void WordBatchPage::replaceInFolder(const QString &folder, const QString &findText, const QString &replaceText)
{
    if (!Word::KeywordPairs(findText, replaceText)) {
        m_services.notices().ShowNotice(QStringLiteral("查找和替换关键字的数量不一致，请检查输入。"));
        return;
    }
    JobRun run(m_services, {replaceButton});
    if (!run.started())
        return;
    run.showBusy();

    Word::BatchReplaceOptions options;
    options.folder = folder;
    options.findText = findText;
    options.replaceText = replaceText;
    const JobProgress step = run.progress();
    // An empty folder counts as one step, so the bar shows done rather than busy.
    const JobProgress progress = [&](int done, int total) { step(done, std::max(total, 1)); };
    Word::BatchReplaceResult result;
    run.allowCancel();
    try {
        result = run.work([&] { return Word::BatchReplaceInFolder(options, progress); });
    } catch (const std::exception &error) {
        run.end();
        if (IsCancellation(error)) {
            m_services.notices().ShowNotice(run.cancelledText(JobRun::Unit::Files, m_services.IsChineseUi()));
            return;
        }
        m_services.notices().ShowNotice(QStringLiteral("发生错误：") + JobErrorText(error, m_services.IsChineseUi()));
        return;
    }
    run.end();
    m_services.shell().exploreFolder(result.outputFolder);
    m_services.shell().openFile(result.logPath);
    m_services.notices().ShowNotice(closingNotice(result));
}
