// The signature after the keyword as the window runs it (the start button's second mode): the
// picture after every occurrence, the count, and the report of the pages for the user to read.

#include "wordbatchpage.h"

#include "connectwordprocessor.h"
#include "joberror.h"
#include "keywordreport.h"
#include "mainwindowservices.h"
#include "notices.h"
#include "shell.h"
#include "signaturejob.h"
#include "widgets/toggleswitch.h"

#include <QCoreApplication>
#include <QLineEdit>

void WordBatchPage::instQm()
{
    const bool chinese = m_services.IsChineseUi();
    if (scEdit3->text().isEmpty()) {
        m_services.notices().showInputBalloon(
            scEdit3,
            chinese ? QStringLiteral("请输入签名图片前的关键字。")
                    : QStringLiteral("Please enter the keywords before the signature image."),
            chinese);
        return;
    }
    std::unique_ptr<Word::WordProcessor> office;
    try {
        office = Word::ConnectWordProcessor(wordOffice);
    } catch (const JobError &) { // connecting fails only with OfficeUnavailable
        m_services.notices().ShowNotice(chinese ? QStringLiteral("创建word对象失败！")
                                                : QStringLiteral("Failed to create Word object!"));
        return;
    }

    Word::SignatureJobOptions options;
    options.documentPath = scEdit1->text();
    options.picturePath = scEdit2->text();
    options.keyword = scEdit3->text();
    options.originalSize = scGPSwitch1->isChecked();
    // options.saveAs stays empty: the signed document is left open and unsaved for the user.
    const Word::SignatureJobResult result
        = Word::instQm(*office, options, [](int, int) { QCoreApplication::processEvents(); });
    if (result.pages.isEmpty()) {
        m_services.notices().ShowNotice(chinese ? QStringLiteral("未找到关键字。") : QStringLiteral("Keyword not found."));
        return;
    }
    ShowChineseBox(window(), QStringLiteral("提示"),
                   QStringLiteral("签名完毕。在关键字后，插入【%1】个图片。").arg(result.pages.size()),
                   QMessageBox::Information);
    QStringList lines;
    for (int page : result.pages)
        lines.append(QString::number(page));
    Word::WriteReportFile(lines);
    m_services.shell().openFile(Word::ReportFilePath());
}
