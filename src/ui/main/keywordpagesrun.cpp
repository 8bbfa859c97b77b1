// The keyword page report as the window runs it (scGPGlyphButton6): every text of it is Chinese
// in both interface languages, and any failure of the office or of the report file ends in one
// warning.

#include "wordbatchpage.h"

#include "connectwordprocessor.h"
#include "jobrun.h"
#include "keywordpagesjob.h"
#include "keywordreport.h"
#include "mainwindowservices.h"
#include "notices.h"
#include "shell.h"

#include <QLineEdit>
#include <QPushButton>

void WordBatchPage::scGPGlyphButton6Click()
{
    JobRun run(m_services, {scButton1, scGPGlyphButton6});
    if (!run.started())
        return;
    if (scEdit1->text().isEmpty()) {
        m_services.notices().showInputBalloon(scGPGlyphButton1, QStringLiteral("请选择WORD文档。"), true);
        return;
    }
    if (scEdit3->text().isEmpty()) {
        m_services.notices().showInputBalloon(scEdit3, QStringLiteral("请输入要查询的关键字。"), true);
        scEdit3->setFocus();
        return;
    }
    Word::KeywordPagesResult result;
    try {
        Word::ConnectOptions office = wordOffice;
        office.whileWaiting = run.waiting();
        const std::unique_ptr<Word::WordProcessor> processor = Word::ConnectWordProcessor(office);
        Word::KeywordPagesOptions options;
        options.documentPath = scEdit1->text();
        options.keywords = scEdit3->text();
        // No progress bar: the report is short, and the window waits for it as a whole.
        result = Word::cxyema(*processor, options);
        run.end();
        QString text;
        for (const QString &line : std::as_const(result.lines))
            text += line + QStringLiteral("\r\n");
        m_services.notices().ShowChineseBox(QStringLiteral("提示"), text, Notices::BoxIcon::Information);
        Word::WriteReportFile(result.lines);
    } catch (const std::exception &) {
        run.end();
        m_services.notices().ShowChineseBox(QStringLiteral("注意"), QStringLiteral("创建或操作Word对象失败！"),
                                            Notices::BoxIcon::Warning);
        return;
    }
    m_services.shell().openFile(Word::ReportFilePath());
}
