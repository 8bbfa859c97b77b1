#pragma once

#include "filedrop.h"
#include "pagekit.h"
#include "jobprogress.h"
#include "wordpagerun.h"

#include <QSizeF>
#include <QWidget>

#include <functional>

class FileDialogs;
class GlyphButton;
class JobRun;
class ListGroupPanel;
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
    ListGroupPanel *scListGroupPanel2;
    QLabel *scEdit1Label;
    QLineEdit *scEdit1;
    GlyphButton *scGPGlyphButton1;
    GlyphButton *scGPGlyphButton8;
    QLabel *scEdit2Label;
    QLineEdit *scEdit2;
    GlyphButton *scGPGlyphButton16;
    QLabel *startingLabel;
    QRadioButton *scRadioButton3;
    QRadioButton *scRadioButton4;
    QRadioButton *libreOfficeRadioButton;
    ListGroupPanel *scListGroupPanel5;
    GlyphButton *scGPGlyphButton7;
    ListGroupPanel *scListGroupPanel4;
    QLabel *scLabel9;
    QLineEdit *scEdit4;
    GlyphButton *scGPGlyphButton2;
    GlyphButton *scGPGlyphButton5;
    QLabel *scEdit14Label;
    QLineEdit *scEdit14;
    QLabel *scEdit15Label;
    QLineEdit *scEdit15;
    ListGroupPanel *scListGroupPanel19;
    QLabel *scEdit13Label;
    QLineEdit *scEdit13;
    GlyphButton *scGPGlyphButton21;

    // Right column.
    ListGroupPanel *scListGroupPanel1;
    QLabel *scGPSwitch3Label;
    ToggleSwitch *scGPSwitch3;
    ListGroupPanel *scListGroupPanel18;
    QLabel *scGPSwitch13Label;
    ToggleSwitch *scGPSwitch13;
    QLabel *scSpinEdit11Label;
    QSpinBox *scSpinEdit11;
    QLabel *scSpinEdit12Label;
    QSpinBox *scSpinEdit12;
    ListGroupPanel *scGPGroupBox3;
    QRadioButton *scGPRadioButton11;
    QRadioButton *scGPRadioButton12;
    QRadioButton *scGPRadioButton13;
    QRadioButton *scGPRadioButton14;
    QRadioButton *scGPRadioButton15;
    ListGroupPanel *scListGroupPanel3;
    QLabel *scEdit3Label;
    QLineEdit *scEdit3;
    QLabel *scGPSwitch1Label;
    ToggleSwitch *scGPSwitch1;
    GlyphButton *scGPGlyphButton6;
    QWidget *modePanel;
    QRadioButton *scRadioButton1;
    QRadioButton *scRadioButton2;
    QPushButton *scButton1;

    // Page handlers.
    void scRadioButton1Click();
    void scSpinEdit11Change();
    void scEdit3Change();
    void scRadioButton3Click();
    void scGPGlyphButton1Click();
    void scGPGlyphButton16Click();
    void scGPGlyphButton2Click();

    // The Word jobs (wordbatchpage_sealrun.cpp, wordbatchpage_signaturerun.cpp,
    // wordbatchpage_keywordpagesrun.cpp). The start button runs the seal on every page (the job
    // Word::InsertPicOk) or the signature after the keyword (Word::instQm) by mode;
    // scGPGlyphButton6 runs the keyword page report (Word::cxyema).
    void scButton1Click();
    void scGPGlyphButton6Click();

    // The document tools (wordbatchpage_documenttoolsrun.cpp): continuous page numbers, the header
    // watermark of scEdit13 and deleting all pictures, each on the document of scEdit1.
    void scGPGlyphButton7Click();
    void scGPGlyphButton21Click();
    void scGPGlyphButton8Click();

    // The batch find and replace (wordbatchpage_replacerun.cpp): scGPGlyphButton5 checks the folder and
    // the keywords, then replaceInFolder runs the job over the folder's .docx files on a hidden
    // office of its own, whatever word processor the page has chosen.
    void scGPGlyphButton5Click();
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
    // The document tools' first check: balloon at the document chooser when scEdit1 is empty.
    bool documentToolCanStart();
    // Reaches the office (its own notice when none can be reached, with a blank after it where
    // the tool's English text has one), runs the tool with the status bar's progress (and the
    // busy indicator once the document is open, where asked), and shows the notice the tool
    // returns or the error it throws, with the indicators put back first.
    void runDocumentTool(bool blankAfterConnectNotice, bool showBusy,
                         const std::function<QString(Word::WordProcessor &, const JobProgress &)> &tool);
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
