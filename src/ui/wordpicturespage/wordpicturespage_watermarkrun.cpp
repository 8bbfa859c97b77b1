// The run handlers of the Word pictures page: the start button with its input checks, the Word
// and folder jobs with their end steps, and picture mode. The jobs themselves live in
// src/imaging; this file reads the controls, runs them through JobRun and reports.

#include "wordpicturespage_watermarkrun.h"

#include "filehelpers.h"
#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "pagekit/filedialogs.h"
#include "pagekit/pagekit.h"
#include "pagekit/recentpicturesmenu.h"
#include "pagekit/textwatermarkgroup.h"
#include "shell.h"
#include "widgets/colorbox.h"
#include "widgets/toggleswitch.h"
#include "wordpicturespage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Caps how many failure lines the outcome notice lists; the remaining failures are summed up in
// one "more" line.
constexpr int kListedFailures = 20;

} // namespace

// Copies the page's controls into job options. When a colour or font "default" switch is on, that
// field is left at its default-constructed value. The text and the seal path are both read
// whatever the type, and mode tells the job which one it uses.
ImageWatermarkOptions PictureWatermarkOptions(const WordPicturesPage &page, bool chineseUi)
{
    ImageWatermarkOptions options;
    options.chineseDefaults = chineseUi;
    options.mode = page.textTypeButton->isChecked() ? ImageWatermarkMode::Text : ImageWatermarkMode::Seal;
    options.text = page.textWatermark->textEdit->text();
    options.rows = page.textWatermark->rowsEdit->value();
    if (!page.textWatermark->colorDefault->isChecked())
        options.color = page.textWatermark->colorBox->selectedColor();
    if (!page.textWatermark->fontDefault->isChecked())
        options.fontFamily = page.textWatermark->fontList->currentText();
    options.angle = page.textWatermark->angle();
    options.sealPath = page.sealPathEdit->text();
    // One button is always checked; with none, the design's starting number is the first place.
    options.position = PageKit::checkedPosition({page.topLeftButton, page.topRightButton, page.centreButton,
                                                 page.bottomLeftButton, page.bottomRightButton})
                           .value_or(SealPosition::TopLeft);
    return options;
}

// Builds the message shown after a run. For example, 23 failures give the header "23 picture(s)…",
// then 20 error lines, then "... and 3 more". Exactly 20 failures list all 20 lines with no extra
// line.
QString PictureJobOutcome(const ImageWatermarkResult &result, bool chineseUi)
{
    if (result.succeeded())
        return chineseUi ? QStringLiteral("成功！") : QStringLiteral("Success!");
    const qsizetype failed = result.failures.size();
    QString text = chineseUi
        ? QStringLiteral("有 %1 张图片未能加水印，其余图片已完成：").arg(failed)
        : QStringLiteral("%1 picture(s) could not be watermarked; the others are done:").arg(failed);
    // Each failure's text names its picture.
    for (qsizetype i = 0; i < std::min<qsizetype>(failed, kListedFailures); ++i)
        text += u'\n' + JobErrorText(result.failures.at(i).error, chineseUi);
    if (failed > kListedFailures) {
        const qsizetype more = failed - kListedFailures;
        text += u'\n' + (chineseUi ? QStringLiteral("……另有 %1 张").arg(more) : QStringLiteral("... and %1 more").arg(more));
    }
    return text;
}

std::optional<PageKit::MissingInput> WordPicturesPage::missingSettingsInput(bool chinese) const
{
    // Text type needs watermark text, and the balloon points at the text edit. Seal type needs a
    // seal path, and the balloon points at the seal chooser rather than the edit.
    if (textTypeButton->isChecked() && textWatermark->textEdit->text().isEmpty())
        return PageKit::MissingInput{textWatermark->textEdit,
                                     chinese ? QStringLiteral("请输入水印文字。") : QStringLiteral("Please enter watermark text.")};
    if (!textTypeButton->isChecked() && sealPathEdit->text().isEmpty())
        return PageKit::MissingInput{sealChooser, chinese ? QStringLiteral("请选择一张图片。") : QStringLiteral("Please select a picture.")};
    return std::nullopt;
}

// Checks in order: the source path, then the output folder (only when withOutput is set), then the
// watermark settings. The first missing input is returned. The preview passes false because it
// writes no output.
std::optional<PageKit::MissingInput> WordPicturesPage::missingInput(bool chinese, bool withOutput) const
{
    if (sourcePathEdit->text().isEmpty()) {
        return PageKit::MissingInput{
            sourceChooser, chinese ? QStringLiteral("请选择WORD文档或者选择图片所在文件夹。")
                                       : QStringLiteral("Please select a WORD document or select the folder where the images are located.")};
    }
    if (withOutput && outputFolderEdit->text().isEmpty()) {
        return PageKit::MissingInput{outputFolderChooser, chinese ? QStringLiteral("请选择结果输出的文件夹。")
                                                                : QStringLiteral("Please select the folder for result output.")};
    }
    return missingSettingsInput(chinese);
}

void WordPicturesPage::startWatermark()
{
    // Returns silently while another job is running.
    if (m_services.isJobRunning())
        return;
    const bool chinese = m_services.IsChineseUi();
    const auto balloon = [&](QWidget *control, const QString &zh, const QString &en) {
        m_services.notices().showInputBalloon(control, chinese ? zh : en, chinese);
    };
    if (const std::optional<PageKit::MissingInput> missing = missingInput(chinese, true)) {
        m_services.notices().showInputBalloon(missing->control, missing->text, chinese);
        return;
    }
    if (wordModeButton->isChecked()) {
        // In Word mode the document is checked before the run starts. An in-use error gets its own
        // balloon text; any other JobError is shown through JobErrorText on the same edit.
        try {
            FileHelpers::RequireFileNotInUse(sourcePathEdit->text(), JobError::Subject::WordDocument);
        } catch (const JobError &error) {
            if (error.kind() == JobError::Kind::InUse)
                balloon(sourcePathEdit, QStringLiteral("该文档已经被打开，请关闭后再处理。"),
                        QStringLiteral("The document has already been opened, please close it before processing."));
            else
                m_services.notices().showInputBalloon(sourcePathEdit, JobErrorText(error, chinese), chinese);
            return;
        }
    }
    runWatermark();
}

void WordPicturesPage::runWatermark()
{
    // The run covers all three run buttons, so none of them can start a second job while this one
    // runs. If the run does not start, nothing happens.
    JobRun run(m_services, {startButton, onePictureButton, severalPicturesButton});
    if (!run.started())
        return;
    const bool chinese = m_services.IsChineseUi();
    // The options are read once here, so the job uses the settings as they were at start.
    const ImageWatermarkOptions options = PictureWatermarkOptions(*this, chinese);
    const bool wordMode = wordModeButton->isChecked();
    const QString source = sourcePathEdit->text();
    const QString outputFolder = outputFolderEdit->text();
    // The document may have been opened or removed since the start button's check. The job
    // checks again; checked here, the answer comes before anything else happens.
    if (wordMode) {
        try {
            FileHelpers::RequireFileNotInUse(source, JobError::Subject::WordDocument);
        } catch (const JobError &error) {
            // In use: the box is Chinese in both interface languages.
            if (error.kind() == JobError::Kind::InUse)
                m_services.notices().ShowChineseBox(QStringLiteral("提示"), JobErrorText(error, true),
                                                    Notices::BoxIcon::Information);
            else
                m_services.notices().ShowError(JobErrorText(error, chinese));
            return;
        }
    }

    // Busy display and cancelling are enabled only after the in-use check has passed.
    run.showBusy();
    run.allowCancel();
    ImageWatermarkResult result;
    try {
        result = run.work([&] {
            return wordMode ? WatermarkDocxPictures(source, outputFolder, options, run.progress())
                            : WatermarkImagesInFolder(source, outputFolder, options, run.progress());
        });
    } catch (const std::exception &error) {
        run.end();
        if (IsCancellation(error))
            m_services.notices().ShowNotice(run.cancelledText(JobRun::Unit::Pictures, m_services.IsChineseUi()));
        else
            m_services.notices().ShowError(JobErrorText(error, m_services.IsChineseUi()));
        return;
    }

    // The outcome notice appears even when some pictures failed. The output folder opens only if
    // the switch is on. The seal path is remembered only in seal mode and only after the job
    // returned normally.
    run.end();
    m_services.notices().ShowNotice(PictureJobOutcome(result, m_services.IsChineseUi()));
    if (openFolderSwitch->isChecked())
        m_services.shell().exploreFolder(outputFolder);
    if (options.mode == ImageWatermarkMode::Seal)
        RememberRecentPicture(m_services, options.sealPath);
}

// Picture mode needs no source or output path; only the watermark settings are checked. Those
// checks run after the run has started and before the dialog opens.
void WordPicturesPage::watermarkPictures(GlyphButton *sender)
{
    // No busy indicator here: the pictures are few and the job is short.
    JobRun run(m_services, {startButton, onePictureButton, severalPicturesButton});
    if (!run.started())
        return;
    const bool several = sender->Tag() == 2;
    const bool chinese = m_services.IsChineseUi();
    const ImageWatermarkOptions options = PictureWatermarkOptions(*this, chinese);
    if (const std::optional<PageKit::MissingInput> missing = missingSettingsInput(chinese)) {
        m_services.notices().showInputBalloon(missing->control, missing->text, chinese);
        return;
    }

    // The dialog is shared with the page's choosers, which keep the mode left here.
    m_dialogs->setPictureMultiSelect(several);
    const QStringList pictures = m_dialogs->openPictures(
        this, chinese ? QStringLiteral("所有图片文件|*.JPG;*.BMP;*.PNG") : QStringLiteral("All image files|*.JPG;*.BMP;*.PNG"));
    if (pictures.isEmpty())
        return;

    ImageWatermarkResult result;
    try {
        result = run.work([&] { return WatermarkPictureFiles(pictures, options); });
    } catch (const std::exception &error) {
        run.end();
        m_services.notices().ShowError(JobErrorText(error, m_services.IsChineseUi()));
        return;
    }
    run.end();

    // After several pictures, the folder of the last selected picture is opened. After one
    // picture, its output is opened and its path copied to the clipboard; this notice is Chinese
    // in both languages. If the single picture produced no output, that part is skipped.
    if (several) {
        m_services.shell().exploreFolder(QFileInfo(pictures.last()).absolutePath());
    } else if (!result.outputs.isEmpty()) {
        const QString output = result.outputs.first();
        m_services.shell().openFile(output);
        QGuiApplication::clipboard()->setText(output);
        m_services.notices().ShowNotice(QStringLiteral("加水印后的文件名[") + output + QStringLiteral("]已经复制到剪贴板了。"));
    }
    // Failures are reported on top of the folder or file already shown.
    if (!result.succeeded())
        m_services.notices().ShowNotice(PictureJobOutcome(result, chinese));
}
