// The keyword page report as the window runs it (scGPGlyphButton6): every text of it is Chinese
// in both interface languages, and any failure of the office or of the report file ends in one
// warning.

#include "wordbatchpage.h"

#include "connectwordprocessor.h"
#include "keywordpagesjob.h"
#include "keywordreport.h"
#include "mainwindowservices.h"
#include "notices.h"
#include "shell.h"

#include <QLineEdit>

void WordBatchPage::scGPGlyphButton6Click()
{
    cxyema();
}

void WordBatchPage::cxyema()
{
    if (scEdit1->text().isEmpty()) {
        m_services.notices().showInputBalloon(scGPGlyphButton1, QStringLiteral("请选择WORD文档。"), true);
        return;
    }
    if (scEdit3->text().isEmpty()) {
        m_services.notices().showInputBalloon(scEdit3, QStringLiteral("请输入要查询的关键字。"), true);
        scEdit3->setFocus();
        return;
    }
    try {
        const std::unique_ptr<Word::WordProcessor> office = Word::ConnectWordProcessor(wordOffice);
        Word::KeywordPagesOptions options;
        options.documentPath = scEdit1->text();
        options.keywords = scEdit3->text();
        // No progress: the report is short, and the window waits for it as a whole.
        const Word::KeywordPagesResult result = Word::cxyema(*office, options);
        QString text;
        for (const QString &line : result.lines)
            text += line + QStringLiteral("\r\n");
        ShowChineseBox(window(), QStringLiteral("提示"), text, QMessageBox::Information);
        Word::WriteReportFile(result.lines);
    } catch (const std::exception &) {
        ShowChineseBox(window(), QStringLiteral("注意"), QStringLiteral("创建或操作Word对象失败！"), QMessageBox::Warning);
        return;
    }
    m_services.shell().openFile(Word::ReportFilePath());
}
