#pragma once

#include "filedrop.h"
#include "pagekit.h"

#include <QWidget>

#include <optional>

struct PdfWatermarkOptions;
class ColorBox;
class JobRun;
class FileDialogs;
class ListGroupPanel;
class MainWindowServices;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class RecentPicturesMenu;
class TextWatermarkGroup;
class WatermarkPreviewWindow;
class ToggleSwitch;

// The tool page "scGPToolPagerPage3" of the main window: text and seal watermarks on a PDF, and
// PDF pages to pictures. Its controls carry the names the jobs read them by; the jobs are wired
// to the run buttons elsewhere. The page keeps its controls consistent (settings sheet, "默认"
// switches, cross-page seal) and fills its path edits through choosers, the clipboard menu and
// the recent-pictures menu; choosing a PDF also sets the last page of the picture range.
class PdfPage : public QWidget, public FileDropTarget
{
    Q_OBJECT

public:
    explicit PdfPage(MainWindowServices &services, QWidget *parent = nullptr);

    // Called once by the main window's show handler with the start-up language (1 or 2):
    // filters the font list to the font table's fonts of that language, selects its default
    // font, and selects "3D Light" as the text colour.
    void FormShow(int language);

    // Tests answer the dialogs in place of a person.
    void setFileDialogs(FileDialogs &dialogs) { m_dialogs = &dialogs; }
    RecentPicturesMenu &recentPictures() const { return *m_recentPictures; }
    // The clipboard menu of the last right click on scGPGlyphButton17, if one was offered.
    QMenu *clipboardMenu() const { return m_clipboardMenu; }

    // Left column.
    ListGroupPanel *scListGroupPanel11;
    QRadioButton *scRadioButton15;
    QRadioButton *scRadioButton16;
    ListGroupPanel *scListGroupPanel12;
    QLabel *scLabel27;
    QLineEdit *scEdit9;
    GlyphButton *scGPGlyphButton17;
    QLabel *scLabel28;
    QLineEdit *scEdit10;
    GlyphButton *scGPGlyphButton15;
    QPushButton *scButton3;
    QPushButton *previewButton; // "预览": the watermark preview window
    ListGroupPanel *scListGroupPanel20;
    QLabel *scComboBox1Label;
    QComboBox *scComboBox1;
    QLabel *scSpinEdit1Label;
    QSpinBox *scSpinEdit1;
    QSpinBox *scSpinEdit2;
    QLabel *scComboBox2Label;
    QComboBox *scComboBox2;
    QLabel *scGPSwitch15Label;
    ToggleSwitch *scGPSwitch15;
    GlyphButton *scGPGlyphButton23;
    QPushButton *scButton5;

    // Right column.
    ListGroupPanel *scListGroupPanel13;
    QRadioButton *scRadioButton19;
    QRadioButton *scRadioButton20;
    QRadioButton *scRadioButton21;
    QStackedWidget *scPageControl2;
    TextWatermarkGroup *textWatermark;
    QLineEdit *scEdit11;
    ColorBox *ColorBox2;
    ToggleSwitch *scGPSwitch8;
    QComboBox *scFontComboBox2;
    ToggleSwitch *scGPSwitch9;
    QSpinBox *scSpinEdit7;
    ToggleSwitch *scGPSwitch12;
    QSpinBox *scSpinEdit8;
    ToggleSwitch *scGPSwitch10;
    QSpinBox *scSpinEdit91;
    ListGroupPanel *sealPictureGroup;
    QLabel *scEdit12Label;
    QLineEdit *scEdit12;
    GlyphButton *scGPGlyphButton19;
    ListGroupPanel *sealSizeGroup;
    QLabel *scGPSwitch11Label;
    ToggleSwitch *scGPSwitch11;
    QLabel *scSpinEdit9Label;
    QSpinBox *scSpinEdit9;
    QLabel *scSpinEdit10Label;
    QSpinBox *scSpinEdit10;
    ListGroupPanel *sealPositionGroup;
    ListGroupPanel *scGPGroupBox2;
    QRadioButton *scGPRadioButton6;
    QRadioButton *scGPRadioButton7;
    QRadioButton *scGPRadioButton8;
    QRadioButton *scGPRadioButton9;
    QRadioButton *scGPRadioButton10;
    QCheckBox *qfzbox2;
    QLabel *scGPSwitch14Label;
    ToggleSwitch *scGPSwitch14;

    // Page handlers.
    void scRadioButton19Click();
    void scSpinEdit9Change();
    void scGPSwitch14ChangeState();
    // The watermark job of the start button (pdfpage_watermarkrun.cpp).
    void scButton3Click();
    // Opens the preview window on the page's settings, or balloons the first missing input as
    // the start button does (pdfpage_preview.cpp).
    void previewButtonClick();
    // The preview window once opened, else null.
    WatermarkPreviewWindow *previewWindow() const { return m_preview; }
    // The resolution the preview window renders pages at: sharper than the 72 dpi of the
    // command line's preview, as the window shows the page larger.
    static constexpr int kPreviewDpi = 110;
    // PDF pages to pictures, or into a new Word document (pdfpage_toimagesrun.cpp).
    void scGPGlyphButton23Click();
    void scGPGlyphButton17Click();
    void scGPGlyphButton15Click();
    void scGPGlyphButton19Click();
    void scGPGlyphButton17MouseDown();
    // Opens the flexible-stamping window (pdfpage_stamping.cpp).
    void scButton5Click();
    void MenuItemClick1(QAction *item);

    // The chosen PDF: fills scEdit9, its folder into scEdit10, and the page count into scSpinEdit2.
    void choosePdf(const QString &path);

    // Whether "批量PDF文件加水印" is chosen: scEdit9 holds a folder of PDFs.
    bool isFolderMode() const;
    // The chosen folder of PDFs: fills scEdit9, and the folder itself as output folder.
    void choosePdfFolder(const QString &folder);

    // A PDF fills the PDF and its folder as output folder (unlike the chooser, the page range
    // stays), a folder does so in folder mode; a PNG is the seal while the seal sheet is shown.
    void dropFile(const QString &path) override;

signals:
    // scRadioButton15 or scRadioButton16 was clicked; the Word pictures page answers it.
    void pdfModeClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The start button's and the preview's input checks, before any job (pdfpage_watermarkrun.cpp):
    // the first input missing, shown as the start button shows it; the settings as the job
    // takes them, none when no font is selected (noFontText).
    std::optional<PageKit::MissingInput> missingInput(bool chinese) const;
    void showMissingInput(const PageKit::MissingInput &missing);
    std::optional<PdfWatermarkOptions> watermarkOptions(bool chinese) const;
    static QString noFontText(bool chinese);
    // Hands the preview window the settings of the moment.
    void updatePreview();
    // The folder mode's run, after the start button's checks (pdfpage_folderrun.cpp).
    void runPdfFolder(JobRun &run, PdfWatermarkOptions options);
    // The PDF field's caption and prompt for the chosen mode.
    void retranslatePdfField();
    void createLeftColumn();
    void createRightColumn();
    QWidget *createTextSheet();
    QWidget *createSealSheet();
    void connectHandlers();
    void registerFonts();
    void retranslateUi();

    MainWindowServices &m_services;
    FileDialogs *m_dialogs;
    RecentPicturesMenu *m_recentPictures;
    QMenu *m_clipboardMenu = nullptr;
    PageKit::PageFonts m_fonts;
    WatermarkPreviewWindow *m_preview = nullptr;
};
