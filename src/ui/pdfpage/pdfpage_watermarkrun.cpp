// The PDF page's start button "开始添加水印": checks the inputs in their fixed order, reads the
// watermark settings from the page, runs the stamping job in the user-interface thread through
// JobRun (busy indicator, the status bar's progress bar), and reports the outcome. The job itself
// lives in pdfwatermarkjob.h; this file only translates between the page and the job.

#include "pdfpage.h"

#include "crosspage/crosspagesettingsbutton.h"
#include "filehelpers.h"
#include "fonttable.h"
#include "htmlcolor.h"
#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "jobs/protectedpdfquestion.h"
#include "jobs/signedpdfquestion.h"
#include "pagekit/pagekit.h"
#include "pagekit/recentpicturesmenu.h"
#include "pagekit/textwatermarkgroup.h"
#include "pdfwatermarkjob.h"
#include "sealmeasure.h"
#include "shell.h"
#include "widgets/colorbox.h"
#include "widgets/toggleswitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <exception>
#include <optional>

namespace {

constexpr int kTextSheet = 0;
constexpr int kSealSheet = 1;

PdfWatermarkMode selectedMode(const PdfPage &page)
{
    if (page.textTypeButton->isChecked())
        return PdfWatermarkMode::Text;
    if (page.sealTypeButton->isChecked())
        return PdfWatermarkMode::Seal;
    return PdfWatermarkMode::TextAndSeal;
}

bool drawsText(PdfWatermarkMode mode)
{
    return mode != PdfWatermarkMode::Seal;
}

bool drawsSeal(PdfWatermarkMode mode)
{
    return mode != PdfWatermarkMode::Text;
}

// With no position button checked ("仅骑缝章" clears them all) no whole seal is drawn.
std::optional<SealPosition> selectedPosition(const PdfPage &page)
{
    return PageKit::checkedPosition({page.topLeftButton, page.topRightButton, page.centreButton,
                                     page.bottomLeftButton, page.bottomRightButton});
}

// The colour list may hold a system colour; going through "#rrggbb" and back leaves the plain
// RGB value the job draws with.
QColor selectedTextColor(const PdfPage &page)
{
    const TextWatermarkGroup &text = *page.textWatermark;
    const QColor chosen = text.colorDefault->isChecked() ? QColor(233, 233, 233) : text.colorBox->selectedColor();
    return HtmlToColor(ColorToHtml(chosen));
}

// The English family name of the font to draw with, or nothing when the list has no selection.
std::optional<QString> selectedFontFamily(const PdfPage &page, bool chineseUi)
{
    if (page.textWatermark->fontDefault->isChecked())
        return QStringLiteral("fangsong");
    if (page.textWatermark->fontList->currentIndex() < 0)
        return std::nullopt;
    return GetFontEnglishName(page.textWatermark->fontList->currentText(), chineseUi);
}

} // namespace

std::optional<PageKit::MissingInput> PdfPage::missingInput(bool chinese) const
{
    const PdfWatermarkMode mode = selectedMode(*this);
    if (pdfPathEdit->text().isEmpty()) {
        const QString text = isFolderMode()
            ? (chinese ? QStringLiteral("请选择PDF文件所在的文件夹。") : QStringLiteral("Please select the folder of the PDF files."))
            : (chinese ? QStringLiteral("请选择一个PDF文件。") : QStringLiteral("Please select a PDF file."));
        return PageKit::MissingInput{pdfChooser, text};
    }
    if (drawsText(mode) && textWatermark->textEdit->text().isEmpty())
        return PageKit::MissingInput{textWatermark->textEdit,
                                     chinese ? QStringLiteral("请输入水印文字。") : QStringLiteral("Please enter watermark text.")};
    if (drawsSeal(mode) && sealPathEdit->text().isEmpty()) {
        return PageKit::MissingInput{sealChooser,
                            chinese ? QStringLiteral("请选择签章图片。") : QStringLiteral("Please select a signature image.")};
    }
    return std::nullopt;
}

void PdfPage::showMissingInput(const PageKit::MissingInput &missing)
{
    // The balloon points at a control of the sheet that holds it.
    if (missing.control == textWatermark->textEdit)
        typeSheets->setCurrentIndex(kTextSheet);
    else if (missing.control == sealChooser)
        typeSheets->setCurrentIndex(kSealSheet);
    m_services.notices().showInputBalloon(missing.control, missing.text, m_services.IsChineseUi());
}

std::optional<PdfWatermarkOptions> PdfPage::watermarkOptions(bool chinese) const
{
    const std::optional<QString> font = selectedFontFamily(*this, chinese);
    if (!font)
        return std::nullopt;
    const PdfWatermarkMode mode = selectedMode(*this);
    PdfWatermarkOptions options;
    options.pdfPath = pdfPathEdit->text();
    options.mode = mode;
    options.text = textWatermark->textEdit->text();
    options.sealPath = sealPathEdit->text();
    options.sealOwnSize = sealOwnSizeSwitch->isChecked();
    // Only the seal modes use the size; the text mode has no picture to measure.
    if (drawsSeal(mode)) {
        const QSizeF sealMm = options.sealOwnSize ? SealMeasure::GetImageSizeMm(options.sealPath)
                                                  : QSizeF(sealWidthEdit->value(), sealHeightEdit->value());
        options.sealWidthMm = sealMm.width();
        options.sealHeightMm = sealMm.height();
    }
    options.position = selectedPosition(*this);
    options.crossPage = crossPageBox->isChecked();
    options.crossPageOnly = crossPageOnlySwitch->isChecked();
    options.crossPageSettings = crossPageSettingsButton->settings();
    options.rows = textWatermark->rowsEdit->value();
    options.outputFolder = outputFolderEdit->text();
    options.color = selectedTextColor(*this);
    options.fontFamily = *font;
    options.angle = textWatermark->angle();
    options.textSize = textWatermark->textSize();
    return options;
}

QString PdfPage::noFontText(bool chinese)
{
    return chinese ? QStringLiteral("请选择字体") : QStringLiteral("Please select a font");
}

void PdfPage::startWatermark()
{
    JobRun run(m_services, {startButton});
    if (!run.started())
        return;
    const bool chinese = m_services.IsChineseUi();
    Notices &notices = m_services.notices();
    const PdfWatermarkMode mode = selectedMode(*this);
    if (const std::optional<PageKit::MissingInput> missing = missingInput(chinese)) {
        showMissingInput(*missing);
        return;
    }
    const std::optional<PdfWatermarkOptions> settings = watermarkOptions(chinese);

    if (drawsSeal(mode) && crossPageOnlySwitch->isChecked() && !crossPageBox->isChecked()) {
        notices.ShowNotice(QStringLiteral("如果打开了仅仅骑缝章开关，则必须勾选骑缝章选项。"));
        return;
    }
    // The job makes the same check; made here too, it comes before the remaining checks and
    // before the busy indicator, as the other input checks do.
    try {
        if (!isFolderMode())
            FileHelpers::RequireFileNotInUse(pdfPathEdit->text(), JobError::Subject::Pdf);
    } catch (const JobError &error) {
        notices.ShowNotice(JobErrorText(error, chinese));
        return;
    }
    if (!settings) {
        notices.ShowNotice(noFontText(chinese));
        return;
    }
    PdfWatermarkOptions options = *settings;

    if (isFolderMode()) {
        runPdfFolder(run, options);
        return;
    }
    const ProtectedPdfs found = run.work([&] { return FindProtectedPdfs({options.pdfPath}); });
    if (!found.signedFiles.isEmpty()) {
        if (!TakeSignedPdfAnswer(AskSignedPdfWrite(notices, SignedPdfStamp::Watermark, found.signedFiles, chinese, false),
                                 options.incremental, options.allowSigned))
            return;
    } else {
        if (!AllowProtectedPdfs(notices, found, chinese, false))
            return;
        options.allowSigned = true;
    }
    run.showBusy();
    QString error;
    try {
        run.work([&] { StampPdfFile(options, run.progress()); });
    } catch (const std::exception &failure) {
        // Worded once the job is over, in the language of that moment.
        error = JobErrorText(failure, m_services.IsChineseUi());
    }
    run.end();

    // Messages are chosen by the language at the moment they are shown; the user may have
    // switched it while the pages were stamped.
    if (error.isEmpty())
        notices.ShowNotice(m_services.IsChineseUi() ? QStringLiteral("成功！") : QStringLiteral("Success! "));
    else
        notices.ShowNotice(error);
    m_services.shell().exploreFolder(options.outputFolder);
    if (drawsSeal(mode))
        RememberRecentPicture(m_services, options.sealPath);
}
