#pragma once

#include "jobprogress.h"
#include "jobs/wordpagerun.h"
#include "pagekit/filedrop.h"
#include "pagekit/pagekit.h"

#include <QSizeF>
#include <QWidget>

#include <functional>

class FileDialogs;
class GlyphButton;
class JobRun;
class ListGroupPanel;
class SealBackgroundOffer;
class MainWindowServices;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class RecentPicturesMenu;
class ToggleSwitch;

// The tool page "scGPToolPagerPage5" of the main window: seal and signature pictures, keyword
// page report, batch find and replace, page numbers and text watermark for Word documents.
// Its controls carry the names the jobs read them by; the jobs themselves are wired to the run
// buttons elsewhere. The page keeps its controls consistent (mode caption, "原图大小" switch,
// word-processor choice) and fills its path edits through choosers and the recent-pictures menu.
class WordBatchPage : public QWidget, public FileDropTarget
{
    Q_OBJECT

public:
    explicit WordBatchPage(MainWindowServices &services, QWidget *parent = nullptr);

    // Called once by the main window's show handler with the start-up language (1 or 2).
    void applyStartLanguage(int language);

    // A .docx fills the document.
    void dropFile(const QString &path) override;

    // The automation class name of the chosen word processor: "word.application",
    // "Kwps.application" or "libreoffice".
    QString WordProgId() const { return m_wordProgId; }

    // Tests answer the dialogs in place of a person.
    void setFileDialogs(FileDialogs &dialogs) { m_dialogs = &dialogs; }
    RecentPicturesMenu &recentPictures() const { return *m_recentPictures; }

    // Left column.
    ListGroupPanel *filesGroup;
    QLabel *documentLabel;
    QLineEdit *documentPathEdit;
    GlyphButton *documentChooserButton;
    GlyphButton *deletePicturesButton;
    QLabel *pictureLabel;
    QLineEdit *picturePathEdit;
    GlyphButton *pictureChooserButton;
    SealBackgroundOffer *pictureBackgroundOffer; // "去除背景…" while the picture is not cut out
    QLabel *startingLabel;
    QRadioButton *officeWordRadioButton;
    QRadioButton *wpsRadioButton;
    QRadioButton *libreOfficeRadioButton;
    ListGroupPanel *pageNumbersGroup;
    GlyphButton *pageNumbersButton;
    ListGroupPanel *replaceGroup;
    QLabel *replaceFolderLabel;
    QLineEdit *replaceFolderEdit;
    GlyphButton *replaceFolderChooserButton;
    GlyphButton *replaceButton;
    QLabel *findTextLabel;
    QLineEdit *findTextEdit;
    QLabel *replaceTextLabel;
    QLineEdit *replaceTextEdit;
    ListGroupPanel *headerWatermarkGroup;
    QLabel *headerWatermarkLabel;
    QLineEdit *headerWatermarkEdit;
    GlyphButton *headerWatermarkButton;

    // Right column.
    ListGroupPanel *sealSettingsGroup;
    QLabel *randomRotationLabel;
    ToggleSwitch *randomRotationSwitch;
    ListGroupPanel *sealSizeGroup;
    QLabel *sealOriginalSizeLabel;
    ToggleSwitch *sealOriginalSizeSwitch;
    QLabel *sealWidthLabel;
    QSpinBox *sealWidthEdit;
    QLabel *sealHeightLabel;
    QSpinBox *sealHeightEdit;
    ListGroupPanel *sealPositionGroup;
    QRadioButton *topLeftRadioButton;
    QRadioButton *topRightRadioButton;
    QRadioButton *centreRadioButton;
    QRadioButton *bottomLeftRadioButton;
    QRadioButton *bottomRightRadioButton;
    ListGroupPanel *signatureGroup;
    QLabel *keywordLabel;
    QLineEdit *keywordEdit;
    QLabel *signatureOriginalSizeLabel;
    ToggleSwitch *signatureOriginalSizeSwitch;
    GlyphButton *keywordPagesButton;
    QWidget *modePanel;
    QRadioButton *sealModeRadioButton;
    QRadioButton *signatureModeRadioButton;
    QPushButton *startButton;

    // Page handlers.
    void updateStartCaption();
    void sealSizeEdited();
    void keywordEdited();
    void wordProcessorChosen();
    void chooseDocument();
    void choosePicture();
    void chooseReplaceFolder();

    // The Word jobs (wordbatchpage_sealrun.cpp, wordbatchpage_signaturerun.cpp,
    // wordbatchpage_keywordpagesrun.cpp). The start button runs the seal on every page (the job
    // Word::SealEveryPage) or the signature after the keyword (Word::InsertSignatures) by mode;
    // keywordPagesButton runs the keyword page report (Word::FindKeywordPages).
    void start();
    void keywordPages();

    // The document tools (wordbatchpage_documenttoolsrun.cpp): continuous page numbers, the header
    // watermark of headerWatermarkEdit and deleting all pictures, each on the document of
    // documentPathEdit.
    void renumberPages();
    void addHeaderWatermark();
    void deleteAllPictures();

    // The batch find and replace (wordbatchpage_replacerun.cpp): replaceButton checks the folder
    // and the keywords, then replaceInFolder runs the job over the folder's .docx files on a hidden
    // office of its own, whatever word processor the page has chosen.
    void startReplace();
    void replaceInFolder(const QString &folder, const QString &findText, const QString &replaceText);

    // How the Word jobs reach the office; tests point it at an office they started.
    Word::ConnectOptions wordOffice = WordPageConnectOptions();

protected:
    void changeEvent(QEvent *event) override;

private:
    void createLeftColumn();
    void createRightColumn();
    void registerFonts();
    void retranslateUi();
    // The document tools' first check: balloon at the document chooser when documentPathEdit is
    // empty.
    bool documentToolCanStart();
    // Reaches the office (its own notice when none can be reached, with a blank after it where
    // the tool's English text has one), runs the tool with the status bar's progress (and the
    // busy indicator once the document is open, where asked), the tool on the run's worker
    // thread, and shows the outcome in the language of that moment or the error the tool throws,
    // with the indicators put back first.
    void runDocumentTool(bool blankAfterConnectNotice, bool showBusy,
                         const std::function<void(Word::WordProcessor &, const JobProgress &)> &tool,
                         const QString &chineseOutcome, const QString &englishOutcome);
    // The start button's two modes, inside its run; they throw the job's JobError, and return
    // false when no office could be reached (its notice shown, the job not run). size: the
    // seal's size in points.
    bool stampSealOnEveryPage(JobRun &run, QSizeF size);
    bool signAfterKeyword(JobRun &run);

    MainWindowServices &m_services;
    FileDialogs *m_dialogs;
    RecentPicturesMenu *m_recentPictures;
    PageKit::PageFonts m_fonts;
    QString m_wordProgId;
};
