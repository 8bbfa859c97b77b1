#pragma once

#include "filedrop.h"
#include "pagekit.h"

#include <QWidget>

#include <optional>

class ColorBox;
class FileDialogs;
class ListGroupPanel;
class MainWindowServices;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class RecentPicturesMenu;
class TextWatermarkGroup;
class ToggleSwitch;
class WatermarkPreviewWindow;

// The tool page "scGPToolPagerPage2" of the main window: a text or seal watermark on the
// pictures of a Word document, of a folder, or of single pictures. Its controls carry the names
// the jobs read them by; the jobs are wired to the run buttons elsewhere. The page keeps its
// controls consistent (mode label, settings sheet, "默认" switches) and fills its path edits
// through choosers and the recent-pictures menu.
class WordPicturesPage : public QWidget, public FileDropTarget
{
    Q_OBJECT

public:
    explicit WordPicturesPage(MainWindowServices &services, QWidget *parent = nullptr);

    // Called once by the main window's show handler with the start-up language (1 or 2):
    // selects "黑体" (Chinese) or "Arial" in the font list when it holds it.
    void FormShow(int language);

    // A .docx fills the document and its folder as output folder; a PNG is the seal in seal mode.
    void dropFile(const QString &path) override;

    // Tests answer the dialogs in place of a person.
    void setFileDialogs(FileDialogs &dialogs) { m_dialogs = &dialogs; }
    FileDialogs &fileDialogs() const { return *m_dialogs; }
    RecentPicturesMenu &recentPictures() const { return *m_recentPictures; }

    // Left column.
    ListGroupPanel *scListGroupPanel6;
    QRadioButton *scRadioButton7;
    QRadioButton *scRadioButton8;
    ListGroupPanel *scListGroupPanel7;
    QLabel *scLabel14;
    QLineEdit *scEdit5;
    GlyphButton *scGPGlyphButton11;
    QLabel *scLabel15;
    QLineEdit *scEdit6;
    GlyphButton *scGPGlyphButton10;
    QLabel *scLabel16;
    ToggleSwitch *scGPSwitch2;
    QPushButton *scButton2;
    QPushButton *previewButton; // "预览": the watermark preview window
    GlyphButton *scGPGlyphButton20;
    QLabel *scLabel47;
    GlyphButton *scGPGlyphButton22;
    QLabel *scLabel48;

    // Right column.
    ListGroupPanel *scListGroupPanel8;
    QRadioButton *scRadioButton11;
    QRadioButton *scRadioButton12;
    QStackedWidget *scPageControl1;
    QWidget *scTabSheet1;
    TextWatermarkGroup *textWatermark;
    QLineEdit *scEdit7;
    ColorBox *ColorBox1;
    ToggleSwitch *scGPSwitch4;
    QComboBox *scFontComboBox1;
    ToggleSwitch *scGPSwitch5;
    QSpinBox *scSpinEdit5;
    ToggleSwitch *scGPSwitch6;
    QSpinBox *scSpinEdit6;
    QWidget *scTabSheet2;
    ListGroupPanel *scListGroupPanel10;
    QLabel *scEdit8Label;
    QLineEdit *scEdit8;
    GlyphButton *scGPGlyphButton14;
    ListGroupPanel *scGPGroupBox1;
    QRadioButton *scGPRadioButton1;
    QRadioButton *scGPRadioButton2;
    QRadioButton *scGPRadioButton3;
    QRadioButton *scGPRadioButton4;
    QRadioButton *scGPRadioButton5;

    // Page handlers.
    void scRadioButton7Click();
    void scRadioButton11Click();
    void scGPGlyphButton11Click();
    void scGPGlyphButton10Click();
    void scGPGlyphButton14Click();

    // The picture watermarking jobs (wordpicturespage_watermarkrun.cpp): the start button's checks, the
    // Word or folder job, and picture mode behind both picture buttons (Tag 1 one picture,
    // Tag 2 several).
    void scButton2Click();
    void Button1Click();
    void scGPGlyphButton20Click(GlyphButton *sender);

    // Opens the preview window on the first picture of the chosen document or folder (or the
    // chosen picture) with the page's settings, or balloons the first missing input as the start
    // button does (wordpicturespage_preview.cpp). The output folder is no input of a preview.
    void previewButtonClick();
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
    // Whether a mode button has set scLabel14 yet; until then it shows its designed text.
    bool m_modeLabelSet = false;
    WatermarkPreviewWindow *m_preview = nullptr;
};
