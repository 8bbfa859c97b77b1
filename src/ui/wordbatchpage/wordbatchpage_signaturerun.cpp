// The signature after the keyword as the window runs it (the start button's second mode): the
// picture after every occurrence, the count, and the report of the pages for the user to read.

#include "wordbatchpage.h"

#include "jobs/jobrun.h"
#include "jobs/wordpagerun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "keywordreport.h"
#include "shell.h"
#include "signaturejob.h"
#include "widgets/toggleswitch.h"

#include <QLineEdit>

bool WordBatchPage::signAfterKeyword(JobRun &run)
{
    const PageOffice office = ConnectPageOffice(wordOffice, run, m_services);
    if (!office)
        return false;

    Word::SignatureJobOptions options;
    options.documentPath = documentPathEdit->text();
    options.picturePath = picturePathEdit->text();
    options.keyword = keywordEdit->text();
    options.originalSize = signatureOriginalSizeSwitch->isChecked();
    // options.saveAs stays empty: the signed document is left open and unsaved for the user.
    const JobProgress step = run.progress();
    const Word::SignatureJobResult result = run.work([&] { return Word::InsertSignatures(*office, options, step); });
    run.end();
    if (result.pages.isEmpty()) {
        const bool chinese = m_services.IsChineseUi();
        m_services.notices().ShowNotice(chinese ? QStringLiteral("未找到关键字。") : QStringLiteral("Keyword not found."));
        return true;
    }
    m_services.notices().ShowChineseBox(QStringLiteral("提示"),
                                        QStringLiteral("签名完毕。在关键字后，插入【%1】个图片。").arg(result.pages.size()),
                                        Notices::BoxIcon::Information);
    QStringList lines;
    for (int page : result.pages)
        lines.append(QString::number(page));
    Word::WriteReportFile(lines);
    m_services.shell().openFile(Word::ReportFilePath());
    return true;
}
