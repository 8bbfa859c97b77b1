// The PDF page's start button "开始添加水印": checks the inputs in their fixed order, reads the
// watermark settings from the page, runs the stamping job in the user-interface thread with the
// busy indicator and the status bar's progress bar, and reports the outcome. The job itself
// lives in pdfwatermarkjob.h; this file only translates between the page and the job.

#include "pdfpage.h"

#include "applicationerror.h"
#include "filehelpers.h"
#include "fonttable.h"
#include "htmlcolor.h"
#include "inifile.h"
#include "mainwindowservices.h"
#include "notices.h"
#include "pdferrortext.h"
#include "pdfwatermarkjob.h"
#include "sealmeasure.h"
#include "shell.h"
#include "widgets/colorbox.h"
#include "widgets/toggleswitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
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
    if (page.scRadioButton19->isChecked())
        return PdfWatermarkMode::Text;
    if (page.scRadioButton20->isChecked())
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
SealPosition selectedPosition(const PdfPage &page)
{
    const std::pair<QRadioButton *, SealPosition> buttons[] = {
        {page.scGPRadioButton6, SealPosition::TopLeft},    {page.scGPRadioButton7, SealPosition::TopRight},
        {page.scGPRadioButton8, SealPosition::Centre},     {page.scGPRadioButton9, SealPosition::BottomLeft},
        {page.scGPRadioButton10, SealPosition::BottomRight},
    };
    for (const auto &[button, position] : buttons) {
        if (button->isChecked())
            return position;
    }
    return SealPosition::None;
}

// The colour list may hold a system colour; going through "#rrggbb" and back leaves the plain
// RGB value the job draws with.
QColor selectedTextColor(const PdfPage &page)
{
    const QColor chosen = page.scGPSwitch8->isChecked() ? QColor(233, 233, 233) : page.ColorBox2->selectedColor();
    return HtmlToColor(ColorToHtml(chosen));
}

// The English family name of the font to draw with, or nothing when the list has no selection.
std::optional<QString> selectedFontFamily(const PdfPage &page, bool chineseUi)
{
    if (page.scGPSwitch9->isChecked())
        return QStringLiteral("fangsong");
    if (page.scFontComboBox2->currentIndex() < 0)
        return std::nullopt;
    return GetFontEnglishName(page.scFontComboBox2->currentText(), chineseUi);
}

// Restores the start button and hides the busy indicator on every way out of a run, an
// unexpected exception included.
class RunningJob
{
public:
    RunningJob(QPushButton *startButton, MainWindowServices &services)
        : m_startButton(startButton)
        , m_services(services)
    {
        m_startButton->setEnabled(false);
        m_services.SetBusy(1);
    }
    ~RunningJob()
    {
        if (m_busy)
            m_services.SetBusy(0);
        m_startButton->setEnabled(true);
    }
    RunningJob(const RunningJob &) = delete;
    RunningJob &operator=(const RunningJob &) = delete;

    void hideBusy()
    {
        m_services.SetBusy(0);
        m_busy = false;
    }

private:
    QPushButton *m_startButton;
    MainWindowServices &m_services;
    bool m_busy = true;
};

} // namespace

void PdfPage::scButton3Click()
{
    const bool chinese = m_services.IsChineseUi();
    Notices &notices = m_services.notices();
    const PdfWatermarkMode mode = selectedMode(*this);

    if (scEdit9->text().isEmpty()) {
        notices.showInputBalloon(scGPGlyphButton17,
                                 chinese ? QStringLiteral("请选择一个PDF文件。") : QStringLiteral("Please select a PDF file."),
                                 chinese);
        return;
    }
    if (drawsText(mode) && scEdit11->text().isEmpty()) {
        scPageControl2->setCurrentIndex(kTextSheet);
        notices.showInputBalloon(
            scEdit11, chinese ? QStringLiteral("请输入水印文字。") : QStringLiteral("Please enter watermark text."), chinese);
        return;
    }
    if (drawsSeal(mode) && scEdit12->text().isEmpty()) {
        scPageControl2->setCurrentIndex(kSealSheet);
        notices.showInputBalloon(scGPGlyphButton19,
                                 chinese ? QStringLiteral("请选择签章图片。") : QStringLiteral("Please select a signature image."),
                                 chinese);
        return;
    }

    PdfWatermarkOptions options;
    options.pdfPath = scEdit9->text();
    options.mode = mode;
    options.text = scEdit11->text();
    options.sealPath = scEdit12->text();
    options.sealOwnSize = scGPSwitch11->isChecked();
    // Only the seal modes use the size; the text mode has no picture to measure.
    if (drawsSeal(mode)) {
        const QSizeF sealMm = options.sealOwnSize ? SealMeasure::GetImageSizeMm(options.sealPath)
                                                  : QSizeF(scSpinEdit9->value(), scSpinEdit10->value());
        options.sealWidthMm = sealMm.width();
        options.sealHeightMm = sealMm.height();
    }
    options.position = selectedPosition(*this);
    options.crossPage = qfzbox2->isChecked();
    options.crossPageOnly = scGPSwitch14->isChecked();
    options.rows = scSpinEdit91->value();
    options.outputFolder = scEdit10->text();

    if (drawsSeal(mode) && options.crossPageOnly && !options.crossPage) {
        notices.ShowNotice(QStringLiteral("如果打开了仅仅骑缝章开关，则必须勾选骑缝章选项。"));
        return;
    }
    if (FileHelpers::IsFileInUse(options.pdfPath)) {
        notices.ShowNotice(options.pdfPath + (chinese ? QStringLiteral("，已经打开了，请关闭。")
                                                      : QStringLiteral(", has already been opened, please close.")));
        return;
    }
    options.color = selectedTextColor(*this);
    const std::optional<QString> font = selectedFontFamily(*this, chinese);
    if (!font) {
        notices.ShowNotice(chinese ? QStringLiteral("请选择字体") : QStringLiteral("Please select a font"));
        return;
    }
    options.fontFamily = *font;
    options.angle = scGPSwitch10->isChecked() ? 45 : scSpinEdit8->value();
    options.textSize = scGPSwitch12->isChecked() ? 20 : scSpinEdit7->value();

    RunningJob running(scButton3, m_services);
    QProgressBar *gauge = m_services.gauge1();
    const JobProgress progress = [gauge](int done, int total) {
        if (done == 0) {
            gauge->setRange(0, total);
            gauge->show();
        }
        gauge->setValue(done);
        QCoreApplication::processEvents();
    };
    QString error;
    try {
        StampPdfFile(options, progress);
        // The bar stays up after a failure so the user sees how far the job came.
        gauge->hide();
    } catch (const std::exception &failure) {
        // Worded once the job is over, in the language of that moment.
        error = PdfErrorText(failure, m_services.IsChineseUi());
    }
    running.hideBusy();

    // Messages are chosen by the language at the moment they are shown; the user may have
    // switched it while the pages were stamped.
    if (error.isEmpty())
        notices.ShowNotice(m_services.IsChineseUi() ? QStringLiteral("成功！") : QStringLiteral("Success! "));
    else
        notices.ShowNotice(error);
    m_services.shell().exploreFolder(options.outputFolder);
    if (drawsSeal(mode)) {
        try {
            m_services.settings().writeString(QStringLiteral("IMG"), options.sealPath, QStringLiteral("#"));
        } catch (const IniFile::WriteError &failure) {
            ShowApplicationError(failure.message());
        }
    }
}
