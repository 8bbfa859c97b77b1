#pragma once

#include "pagekit/filedrop.h"
#include "pagekit/pagekit.h"

#include <QWidget>

#include <optional>

class FileDialogs;
class ListGroupPanel;
class MainWindowServices;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class RecentPicturesMenu;
class SealBackgroundOffer;
class TextWatermarkGroup;
class ToggleSwitch;
class WatermarkPreviewWindow;

// The tool page "scGPToolPagerPage2" of the main window: a text or seal watermark on the
// pictures of a Word document, of a folder, or of single pictures. Its controls keep the design's
// object names (docs/design-names.md maps them to the members); the jobs are wired to the run
// buttons in the page's run files. The page keeps its
// controls consistent (mode label, settings sheet, "默认" switches) and fills its path edits
// through choosers and the recent-pictures menu.
class WordPicturesPage : public QWidget, public FileDropTarget
{
    Q_OBJECT

public:
    explicit WordPicturesPage(MainWindowServices &services, QWidget *parent = nullptr);

    // Called once by the main window's show handler with the start-up language (1 or 2):
    // selects "黑体" (Chinese) or "Arial" in the font list when it holds it.
    void applyStartLanguage(int language);

    // A .docx fills the document and its folder as output folder; a PNG is the seal in seal mode.
    void dropFile(const QString &path) override;

    // Tests answer the dialogs in place of a person.
    void setFileDialogs(FileDialogs &dialogs) { m_dialogs = &dialogs; }
    FileDialogs &fileDialogs() const { return *m_dialogs; }
    RecentPicturesMenu &recentPictures() const { return *m_recentPictures; }

    // Left column.
    ListGroupPanel *modeGroup;
    QRadioButton *wordModeButton;
    QRadioButton *folderModeButton;
    ListGroupPanel *filesGroup;
    QLabel *sourceCaption;
    QLineEdit *sourcePathEdit;
    GlyphButton *sourceChooser;
    QLabel *outputFolderCaption;
    QLineEdit *outputFolderEdit;
    GlyphButton *outputFolderChooser;
    QLabel *openFolderLabel;
    ToggleSwitch *openFolderSwitch;
    QPushButton *startButton;
    QPushButton *previewButton; // "预览": the watermark preview window
    GlyphButton *onePictureButton;
    QLabel *onePictureLabel;
    GlyphButton *severalPicturesButton;
    QLabel *severalPicturesLabel;

    // Right column.
    ListGroupPanel *typeGroup;
    QRadioButton *textTypeButton;
    QRadioButton *sealTypeButton;
    QStackedWidget *typeSheets;
    QWidget *textSheet;
    TextWatermarkGroup *textWatermark;
    QWidget *sealSheet;
    ListGroupPanel *sealGroup;
    QLabel *sealCaption;
    QLineEdit *sealPathEdit;
    GlyphButton *sealChooser;
    SealBackgroundOffer *sealBackgroundOffer; // "去除背景…" while the seal is not cut out
    ListGroupPanel *positionGroup;
    QRadioButton *topLeftButton;
    QRadioButton *topRightButton;
    QRadioButton *centreButton;
    QRadioButton *bottomLeftButton;
    QRadioButton *bottomRightButton;

    // Page handlers.
    void modeChanged();
    void showTypeSheet();
    void pickSource();
    void pickOutputFolder();
    void pickSeal();

    // The picture watermarking jobs (wordpicturespage_watermarkrun.cpp): the start button's checks, the
    // Word or folder job, and picture mode behind both picture buttons (Tag 1 one picture,
    // Tag 2 several).
    void startWatermark();
    void runWatermark();
    void watermarkPictures(GlyphButton *sender);

    // Opens the preview window on the first picture of the chosen document or folder (or the
    // chosen picture) with the page's settings, or balloons the first missing input as the start
    // button does (wordpicturespage_preview.cpp). The output folder is no input of a preview.
    void openPreview();
    // The preview window once opened, else null.
    WatermarkPreviewWindow *previewWindow() const { return m_preview; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // The input checks of the start button (withOutput) and of the preview, and the checks of
    // the watermark settings alone (picture mode); wordpicturespage_watermarkrun.cpp.
    std::optional<PageKit::MissingInput> missingInput(bool chinese, bool withOutput) const;
    std::optional<PageKit::MissingInput> missingSettingsInput(bool chinese) const;
    // Hands the preview window the settings of the moment.
    void updatePreview();
    void createLeftColumn();
    void createRightColumn();
    QWidget *createTextSheet();
    QWidget *createSealSheet();
    void registerFonts();
    void retranslateUi();
    void updateModeLabel();

    MainWindowServices &m_services;
    FileDialogs *m_dialogs;
    RecentPicturesMenu *m_recentPictures;
    PageKit::PageFonts m_fonts;
    // Whether a mode button has set sourceCaption yet; until then it shows its designed text.
    bool m_modeLabelSet = false;
    WatermarkPreviewWindow *m_preview = nullptr;
};
