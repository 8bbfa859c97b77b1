// The start button of the Word batch page and the seal on every page as the window runs it: the
// input checks, the status bar's indicators around the job, and the outcome.

#include "wordbatchpage.h"

#include "applicationerror.h"
#include "connectwordprocessor.h"
#include "inifile.h"
#include "mainwindowservices.h"
#include "notices.h"
#include "sealjob.h"
#include "sealmeasure.h"
#include "joberror.h"
#include "worderrortext.h"
#include "widgets/toggleswitch.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Puts the window back as it was before the job when the job fails part-way: the pictures
// already added stay in the open document, and the error is the whole outcome.
void restoreAfterFailure(MainWindowServices &services, QPushButton *startButton, const QString &error)
{
    services.scGPActivityBar1()->hide();
    services.gauge1()->hide();
    services.SetBusy(0);
    startButton->setEnabled(true);
    ShowApplicationError(error);
}

} // namespace

void WordBatchPage::scButton1Click()
{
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
    if (scRadioButton1->isChecked()) {
        QSizeF size(scSpinEdit11->value(), scSpinEdit12->value());
        if (scGPSwitch13->isChecked()) {
            size = SealMeasure::GetImagePixelSize(scEdit2->text());
            if (size.isEmpty()) {
                const JobError unreadable(JobError::Kind::PictureUnreadable, JobError::Subject::Seal, scEdit2->text());
                ShowApplicationError(WordErrorText(unreadable, m_services.IsChineseUi()));
                return;
            }
        }
        int wz = 0;
        const QRadioButton *positions[] = {scGPRadioButton11, scGPRadioButton12, scGPRadioButton13,
                                           scGPRadioButton14, scGPRadioButton15};
        for (int i = 0; i < 5; ++i) {
            if (positions[i]->isChecked())
                wz = i + 1;
        }
        scButton1->setEnabled(false);
        int shuli = 0;
        try {
            InsertPicOk(scEdit2->text(), static_cast<float>(size.width()), static_cast<float>(size.height()), shuli, wz);
        } catch (const JobError &error) {
            restoreAfterFailure(m_services, scButton1, WordErrorText(error, m_services.IsChineseUi()));
            return;
        }
        ShowChineseBox(window(), QStringLiteral("提示"),
                       QStringLiteral("签章完毕。共签章【%1】记得要保存文档哦。").arg(shuli), QMessageBox::Information);
        scButton1->setEnabled(true);
    } else if (scRadioButton2->isChecked()) {
        if (scEdit3->text().isEmpty()) {
            m_services.notices().showInputBalloon(
                scEdit3, chinese ? QStringLiteral("请输入关键字。") : QStringLiteral("Please enter keywords."), chinese);
            scEdit3->setFocus();
            return;
        }
        scButton1->setEnabled(false);
        try {
            instQm();
        } catch (const JobError &error) {
            scButton1->setEnabled(true);
            ShowApplicationError(WordErrorText(error, m_services.IsChineseUi()));
            return;
        }
        scButton1->setEnabled(true);
    }
    try {
        m_services.settings().writeString(QStringLiteral("IMG"), scEdit2->text(), QStringLiteral("#"));
    } catch (const IniFile::WriteError &error) {
        ShowApplicationError(error.message());
    }
}

void WordBatchPage::InsertPicOk(const QString &picPath, float picWidth, float picHeight, int &shuli, int wz)
{
    const bool chinese = m_services.IsChineseUi();
    QWidget *activity = m_services.scGPActivityBar1();
    QProgressBar *gauge = m_services.gauge1();
    // Starting the office takes a moment; the moving bar says the program is at work.
    activity->show();
    gauge->hide();
    std::unique_ptr<Word::WordProcessor> office;
    try {
        office = Word::ConnectWordProcessor(wordOffice);
    } catch (const JobError &) { // connecting fails only with OfficeUnavailable
        activity->hide();
        m_services.notices().ShowNotice(chinese ? QStringLiteral("创建word对象失败！")
                                                : QStringLiteral("Failed to create Word object!"));
        return;
    }
    m_services.notices().ShowNotice(
        chinese ? QStringLiteral("软件正在打开Word文档，请勿其他操作。")
                : QStringLiteral("The software is opening a Word document, please do not perform any other operations."));

    Word::SealJobOptions options;
    options.documentPath = scEdit1->text();
    options.picturePath = picPath;
    options.customSize = QSizeF(picWidth, picHeight);
    options.position = wz;
    options.randomRotation = scGPSwitch3->isChecked();
    // options.saveAs stays empty: the stamped document is left open and unsaved for the user.
    const auto progress = [&](int done, int total) {
        if (done == 0) {
            // The document is open and counted: from here on the pages are the measure.
            gauge->setRange(0, total);
            gauge->setValue(0);
            shuli = total;
            activity->hide();
            gauge->show();
            m_services.SetBusy(1);
        } else {
            gauge->setValue(done);
        }
        QCoreApplication::processEvents();
    };
    Word::InsertPicOk(*office, options, progress);
    gauge->hide();
    m_services.SetBusy(0);
}
