// The start button of the Word batch page and the seal on every page as the window runs it: the
// input checks, the status bar's indicators around the job (through JobRun), and the outcome.

#include "wordbatchpage.h"

#include "joberror.h"
#include "joberrortext.h"
#include "jobrun.h"
#include "mainwindowservices.h"
#include "notices.h"
#include "pagekit.h"
#include "recentpicturesmenu.h"
#include "sealjob.h"
#include "sealmeasure.h"
#include "widgets/toggleswitch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

void WordBatchPage::scButton1Click()
{
    JobRun run(m_services, {scButton1, scGPGlyphButton6});
    if (!run.started())
        return;
    const bool chinese = m_services.IsChineseUi();
    if (scEdit1->text().isEmpty()) {
        m_services.notices().showInputBalloon(
            scGPGlyphButton1, chinese ? QStringLiteral("请选择WORD文档。") : QStringLiteral("Please select a WORD document."),
            chinese);
        return;
    }
    if (scEdit2->text().isEmpty()) {
        m_services.notices().showInputBalloon(
            scGPGlyphButton16, chinese ? QStringLiteral("请选择图片文件。") : QStringLiteral("Please select an image file."),
            chinese);
        return;
    }
    if (scRadioButton2->isChecked() && scEdit3->text().isEmpty()) {
        m_services.notices().showInputBalloon(
            scEdit3, chinese ? QStringLiteral("请输入关键字。") : QStringLiteral("Please enter keywords."), chinese);
        scEdit3->setFocus();
        return;
    }
    QSizeF size(scSpinEdit11->value(), scSpinEdit12->value());
    if (scRadioButton1->isChecked() && scGPSwitch13->isChecked()) {
        size = SealMeasure::GetImagePixelSize(scEdit2->text());
        if (size.isEmpty()) {
            const JobError unreadable(JobError::Kind::PictureUnreadable, JobError::Subject::Picture, scEdit2->text());
            m_services.notices().ShowError(JobErrorText(unreadable, chinese));
            return;
        }
    }

    // The pictures already added when a job fails stay in the open document; the error is the
    // whole outcome, and the picture is not recorded. Neither is it when no office could be
    // reached: nothing was stamped with it.
    bool ran = false;
    try {
        if (scRadioButton1->isChecked())
            ran = stampSealOnEveryPage(run, size);
        else if (scRadioButton2->isChecked())
            ran = signAfterKeyword(run);
    } catch (const std::exception &error) {
        run.end();
        m_services.notices().ShowError(JobErrorText(error, m_services.IsChineseUi()));
        return;
    }
    if (ran)
        RememberRecentPicture(m_services, scEdit2->text());
}

bool WordBatchPage::stampSealOnEveryPage(JobRun &run, QSizeF size)
{
    // One button is always checked; with none, the seal stays where the office adds it: the
    // top left of the text area.
    const SealPosition wz = PageKit::checkedPosition({scGPRadioButton11, scGPRadioButton12, scGPRadioButton13,
                                                      scGPRadioButton14, scGPRadioButton15})
                                .value_or(SealPosition::TopLeft);
    // Starting the office takes a moment; the moving bar says the program is at work.
    run.showActivity();
    // Without an office nothing was stamped: its notice is the whole outcome, not a count of 0.
    const std::unique_ptr<Word::WordProcessor> office = ConnectPageOffice(wordOffice, run, m_services);
    if (!office)
        return false;
    const bool chinese = m_services.IsChineseUi();
    m_services.notices().ShowNotice(
        chinese ? QStringLiteral("软件正在打开Word文档，请勿其他操作。")
                : QStringLiteral("The software is opening a Word document, please do not perform any other operations."));

    Word::SealJobOptions options;
    options.documentPath = scEdit1->text();
    options.picturePath = scEdit2->text();
    options.customSize = size;
    options.position = wz;
    options.randomRotation = scGPSwitch3->isChecked();
    // options.saveAs stays empty: the stamped document is left open and unsaved for the user.
    const JobProgress step = run.progress();
    const JobProgress progress = [&](int done, int total) {
        step(done, total);
        // The document is open and counted: from here on the pages are the measure.
        if (done == 0)
            run.showBusy();
    };
    // The pages as laid out after stamping, which may differ from the first count.
    const int shuli = Word::SealEveryPage(*office, options, progress).count;
    run.end();
    m_services.notices().ShowChineseBox(QStringLiteral("提示"),
                                        QStringLiteral("签章完毕。共签章【%1】记得要保存文档哦。").arg(shuli),
                                        Notices::BoxIcon::Information);
    return true;
}
