#pragma once

#include "pagekit/filedrop.h"
#include "pagekit/pagekit.h"

#include <QWidget>

#include <optional>

struct PdfWatermarkOptions;
class CrossPageSettingsButton;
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
class SealBackgroundOffer;
class TextWatermarkGroup;
class WatermarkPreviewWindow;
class ToggleSwitch;

// The tool page "scGPToolPagerPage3" of the main window: text and seal watermarks on a PDF, and PDF
// pages to pictures. Its controls keep the design's object names (docs/design-names.md maps them to
// the members); the jobs are wired to the run buttons in the page's run files. The page keeps its
// controls consistent (settings sheet, "默认" switches, cross-page seal) and fills its path edits
// through choosers, the clipboard menu and the recent-pictures menu; choosing a PDF also sets the
// last page of the picture range.
class PdfPage : public QWidget, public FileDropTarget
{
    Q_OBJECT

public:
    explicit PdfPage(MainWindowServices &services, QWidget *parent = nullptr);

    // Called once by the main window's show handler with the start-up language (1 or 2):
    // filters the font list to the font table's fonts of that language, selects its default
    // font, and selects "3D Light" as the text colour.
    void applyStartLanguage(int language);

    // Tests answer the dialogs in place of a person.
    void setFileDialogs(FileDialogs &dialogs) { m_dialogs = &dialogs; }
    RecentPicturesMenu &recentPictures() const { return *m_recentPictures; }
    // The clipboard menu of the last right click on pdfChooser, if one was offered.
    QMenu *clipboardMenu() const { return m_clipboardMenu; }

    // Left column.
    ListGroupPanel *modeGroup;
    QRadioButton *singlePdfButton;
    QRadioButton *pdfFolderButton;
    ListGroupPanel *filesGroup;
    QLabel *pdfCaption;
    QLineEdit *pdfPathEdit;
    GlyphButton *pdfChooser;
    QLabel *outputFolderCaption;
    QLineEdit *outputFolderEdit;
    GlyphButton *outputFolderChooser;
    QPushButton *startButton;
    QPushButton *previewButton; // "预览": the watermark preview window
    QPushButton *signButton;    // "数字签名": a certificate signature with the seal as its appearance
    ListGroupPanel *toImagesGroup;
    QLabel *pictureFormatCaption;
    QComboBox *pictureFormatList;
    QLabel *pageRangeCaption;
    QSpinBox *firstPageEdit;
    QSpinBox *lastPageEdit;
    QLabel *pictureQualityCaption;
    QComboBox *pictureQualityList;
    QLabel *wordOnlyLabel;
    ToggleSwitch *wordOnlySwitch;
    GlyphButton *toImagesButton;
    QPushButton *flexibleStampingButton;

    // Right column.
    ListGroupPanel *typeGroup;
    QRadioButton *textTypeButton;
    QRadioButton *sealTypeButton;
    QRadioButton *textAndSealTypeButton;
    QStackedWidget *typeSheets;
    TextWatermarkGroup *textWatermark;
    ListGroupPanel *sealPictureGroup;
    QLabel *sealCaption;
    QLineEdit *sealPathEdit;
    GlyphButton *sealChooser;
    SealBackgroundOffer *sealBackgroundOffer; // "去除背景…" while the seal is not cut out
    ListGroupPanel *sealSizeGroup;
    QLabel *sealOwnSizeLabel;
    ToggleSwitch *sealOwnSizeSwitch;
    QLabel *sealWidthCaption;
    QSpinBox *sealWidthEdit;
    QLabel *sealHeightCaption;
    QSpinBox *sealHeightEdit;
    ListGroupPanel *sealPositionGroup;
    ListGroupPanel *positionGroup;
    QRadioButton *topLeftButton;
    QRadioButton *topRightButton;
    QRadioButton *centreButton;
    QRadioButton *bottomLeftButton;
    QRadioButton *bottomRightButton;
    QCheckBox *crossPageBox;
    QLabel *crossPageOnlyLabel;
    ToggleSwitch *crossPageOnlySwitch;
    CrossPageSettingsButton *crossPageSettingsButton;

    // Page handlers.
    void showTypeSheet();
    void sealSizeChanged();
    void crossPageOnlyChanged();
    // The watermark job of the start button (pdfpage_watermarkrun.cpp).
    void startWatermark();
    // Opens the preview window on the page's settings, or balloons the first missing input as
    // the start button does (pdfpage_preview.cpp).
    void openPreview();
    // The preview window once opened, else null.
    WatermarkPreviewWindow *previewWindow() const { return m_preview; }
    // The resolution the preview window renders pages at: sharper than the 72 dpi of the
    // command line's preview, as the window shows the page larger.
    static constexpr int kPreviewDpi = 110;
    // Signs the chosen PDF, the seal picture as the signature's appearance, at the chosen
    // position on a page or at a keyword the signing dialog asks for (pdfpage_signrun.cpp).
    void signPdf();
    // PDF pages to pictures, or into a new Word document (pdfpage_toimagesrun.cpp).
    void convertToImages();
    void pickPdf();
    void pickOutputFolder();
    void pickSeal();
    void offerClipboardPdf();
    // Opens the flexible-stamping window (pdfpage_stamping.cpp).
    void openFlexibleStamping();
    void clipboardPdfPicked(QAction *item);

    // The chosen PDF: fills pdfPathEdit, its folder into outputFolderEdit, and the page count into
    // lastPageEdit once it is read, off the interface thread (a large PDF takes a while).
    void choosePdf(const QString &path);
    // True while a chosen PDF's pages are being counted.
    bool isCountingPages() const { return m_pageCountsPending > 0; }

    // Whether "批量PDF文件加水印" is chosen: pdfPathEdit holds a folder of PDFs.
    bool isFolderMode() const;
    // The chosen folder of PDFs: fills pdfPathEdit, and the folder itself as output folder.
    void choosePdfFolder(const QString &folder);

    // A PDF fills the PDF and its folder as output folder (unlike the chooser, the page range
    // stays), a folder does so in folder mode; a PNG is the seal while the seal sheet is shown.
    void dropFile(const QString &path) override;

signals:
    // singlePdfButton or pdfFolderButton was clicked; the Word pictures page answers it.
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
    int m_pageCountsPending = 0;
    WatermarkPreviewWindow *m_preview = nullptr;
    QString m_certificatePath; // offered again at the next signing; the password never is
};
