#pragma once

#include "jobs/mainwindowservices.h"

#include <QWidget>

class ActivityBar;
class BusyIndicator;
class HomePage;
class IniFile;
class Notices;
class PdfPage;
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class Shell;
class TitleBar;
class ToolPager;
class WordBatchPage;
class WordPicturesPage;

// The main window: a frameless 892 × 574 window with its own title bar and main menu, the tool
// pager with the home page and the three working pages, and a status bar with the version, the
// progress indicators of the jobs and the home-page button.
//
// It owns the interface language (china1 / china2 of the main menu, stored in the settings file),
// hands the pages the services they need, and watches every event of the application to remove a
// balloon tip on the user's next input (watchApplicationEvent). The settings file, notices and
// shell belong to the caller and must outlive the window.
//
// Source files: mainwindow.cpp (construction, services, show, drops, input watching),
// mainwindow_layout.cpp (building the frame), mainwindow_menu.cpp (main menu and language).
class MainWindow : public QWidget, public MainWindowServices
{
    Q_OBJECT

public:
    MainWindow(IniFile &settings, Notices &notices, Shell &shell, QWidget *parent = nullptr);
    ~MainWindow() override;

    // MainWindowServices
    bool IsChineseUi() const override;
    Notices &notices() override { return m_notices; }
    Shell &shell() override { return m_shell; }
    IniFile &settings() override { return m_settings; }
    void SetBusy(int state) override;
    QProgressBar *progressBar() override { return m_progressBar; }
    QWidget *activityBar() override;
    QAbstractButton *cancelButton() override;

    // Reads the start-up language from the settings file (1 when missing, not a number or
    // neither 1 nor 2), checks its menu item, activates it and prepares the pages. Runs once,
    // when the window is first shown.
    void applyStartLanguage();

    // Hands the start-up language to the pages, which prepare their font lists.
    void preparePageFonts(int language);

    // The language items' handler: checks item (china1 or china2) as the default item, stores
    // its language in setup.ini and activates it. When the file cannot be written the error is
    // shown and the texts stay as they are, while the menu already shows the new language.
    void languageItemClicked(QAction *item);

    // Runs after the menu toggled N4: sets its caption and the window's top-most state.
    void stayOnTopToggled();

    // Puts the window above all others or back among them without moving or resizing it.
    void SetTopMost(bool topMost);

    void showAbout();
    void openHomeAddress();
    void closeClicked();
    void minimizeClicked();

    // Minimises every normal window of the application.
    static void MinimizeApplication();

    // The application-wide event hook: removes the balloon tip on a key press, a left or right
    // button press, a wheel turn or a mouse move over the title bar (the part of the window that
    // would be its non-client area on a framed window), and minimises the whole application
    // when one of its windows is minimised. Never consumes the event.
    bool watchApplicationEvent(QObject *watched, QEvent *event);

    // The home-page address shown on scButton10 and opened by it: section Home, key Address of
    // setup.ini when it is an http or https address, else kDefaultHomeAddress. Read at show time.
    QString homeAddress() const { return m_homeAddress; }
    static constexpr const char *kDefaultHomeAddress = "https://marvessa.example";

    ToolPager *toolPager() const { return m_toolPager; }
    HomePage *homePage() const { return m_homePage; }
    WordPicturesPage *wordPicturesPage() const { return m_wordPicturesPage; }
    WordBatchPage *wordBatchPage() const { return m_wordBatchPage; }
    PdfPage *pdfPage() const { return m_pdfPage; }
    QMenu *mainMenu() const { return m_mainMenu; }
    TitleBar *titleBar() const { return m_titleBar; }

protected:
    void showEvent(QShowEvent *event) override;
    // While a job runs, asks whether to stop it; yes cancels it and quits once it has stopped.
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createWindow();
    void buildFrame();
    QWidget *buildStatusBar();
    void buildMenu();
    void retranslateUi();
    void applyLanguageFonts();
    void markDefaultLanguageItem(QAction *item);
    bool isOverTitleBar(QObject *watched) const;
    QString storedHomeAddress() const;
    void showHomeAddress();

    IniFile &m_settings;
    Notices &m_notices;
    Shell &m_shell;

    TitleBar *m_titleBar = nullptr;
    QMenu *m_mainMenu = nullptr;
    QAction *m_stayOnTopItem = nullptr;
    QAction *m_aboutItem = nullptr;
    QAction *m_chineseItem = nullptr;
    QAction *m_englishItem = nullptr;

    ToolPager *m_toolPager = nullptr;
    HomePage *m_homePage = nullptr;
    WordPicturesPage *m_wordPicturesPage = nullptr;
    WordBatchPage *m_wordBatchPage = nullptr;
    PdfPage *m_pdfPage = nullptr;

    QWidget *m_statusBar = nullptr;
    QLabel *m_versionLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    ActivityBar *m_activityBar = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_homeAddressButton = nullptr;

    QString m_homeAddress;
    BusyIndicator *m_busyIndicator = nullptr;
    bool m_shown = false;
    bool m_closeAfterJob = false;
};
