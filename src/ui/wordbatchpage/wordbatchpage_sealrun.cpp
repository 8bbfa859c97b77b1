// The start button of the Word batch page and the seal on every page as the window runs it: the
// input checks, the status bar's indicators around the job (through JobRun), and the outcome.

#include "wordbatchpage.h"

#include "joberror.h"
#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "pagekit/pagekit.h"
#include "pagekit/recentpicturesmenu.h"
#include "sealjob.h"
#include "sealmeasure.h"
#include "widgets/toggleswitch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

void WordBatchPage::start()
{
    JobRun run(m_services, {startButton, keywordPagesButton});
    if (!run.started())
        return;
    const bool chinese = m_services.IsChineseUi();
    if (documentPathEdit->text().isEmpty()) {
        m_services.notices().showInputBalloon(
            documentChooserButton,
            chinese ? QStringLiteral("请选择WORD文档。") : QStringLiteral("Please select a WORD document."), chinese);
        return;
    }
    if (picturePathEdit->text().isEmpty()) {
        m_services.notices().showInputBalloon(
            pictureChooserButton, chinese ? QStringLiteral("请选择图片文件。") : QStringLiteral("Please select an image file."),
            chinese);
        return;
    }
    if (signatureModeRadioButton->isChecked() && keywordEdit->text().isEmpty()) {
        m_services.notices().showInputBalloon(
            keywordEdit, chinese ? QStringLiteral("请输入关键字。") : QStringLiteral("Please enter keywords."), chinese);
        keywordEdit->setFocus();
        return;
    }
    QSizeF size(sealWidthEdit->value(), sealHeightEdit->value());
    if (sealModeRadioButton->isChecked() && sealOriginalSizeSwitch->isChecked()) {
        size = SealMeasure::GetImagePixelSize(picturePathEdit->text());
        if (size.isEmpty()) {
            const JobError unreadable(JobError::Kind::PictureUnreadable, JobError::Subject::Picture,
                                      picturePathEdit->text());
            m_services.notices().ShowError(JobErrorText(unreadable, chinese));
            return;
        }
    }

    // The pictures already added when a job fails stay in the open document; the error is the
    // whole outcome, and the picture is not recorded. Neither is it when no office could be
    // reached: nothing was stamped with it.
    // Read now: the fields may change while the job runs.
    const QString picturePath = picturePathEdit->text();
    bool ran = false;
    run.allowCancel();
    try {
        if (sealModeRadioButton->isChecked())
            ran = stampSealOnEveryPage(run, size);
        else if (signatureModeRadioButton->isChecked())
            ran = signAfterKeyword(run);
    } catch (const std::exception &error) {
        run.end();
        if (IsCancellation(error))
            m_services.notices().ShowNotice(run.cancelledText(JobRun::Unit::Pages, m_services.IsChineseUi()));
        else
            m_services.notices().ShowError(JobErrorText(error, m_services.IsChineseUi()));
        return;
    }
    if (ran)
        RememberRecentPicture(m_services, picturePath);
}

bool WordBatchPage::stampSealOnEveryPage(JobRun &run, QSizeF size)
{
    // One button is always checked; with none, the seal stays where the office adds it: the
    // top left of the text area.
    const SealPosition position = PageKit::checkedPosition({topLeftRadioButton, topRightRadioButton,
                                                            centreRadioButton, bottomLeftRadioButton,
                                                            bottomRightRadioButton})
                                      .value_or(SealPosition::TopLeft);
    // Starting the office takes a moment; the moving bar says the program is at work.
    run.showActivity();
    // Without an office nothing was stamped: its notice is the whole outcome, not a count of 0.
    const PageOffice office = ConnectPageOffice(wordOffice, run, m_services);
    if (!office)
        return false;
    const bool chinese = m_services.IsChineseUi();
    m_services.notices().ShowNotice(
        chinese ? QStringLiteral("软件正在打开Word文档，请勿其他操作。")
                : QStringLiteral("The software is opening a Word document, please do not perform any other operations."));

    Word::SealJobOptions options;
    options.documentPath = documentPathEdit->text();
    options.picturePath = picturePathEdit->text();
    options.customSize = size;
    options.position = position;
    options.randomRotation = randomRotationSwitch->isChecked();
    // options.saveAs stays empty: the stamped document is left open and unsaved for the user.
    const JobProgress step = run.progress();
    const JobProgress progress = [&](int done, int total) {
        step(done, total);
        // The document is open and counted: from here on the pages are the measure.
        if (done == 0)
            run.showBusy();
    };
    // The pages as laid out after stamping, which may differ from the first count.
    const int stampedPages = run.work([&] { return Word::SealEveryPage(*office, options, progress).count; });
    run.end();
    m_services.notices().ShowChineseBox(QStringLiteral("提示"),
                                        QStringLiteral("签章完毕。共签章【%1】记得要保存文档哦。").arg(stampedPages),
                                        Notices::BoxIcon::Information);
    return true;
}
