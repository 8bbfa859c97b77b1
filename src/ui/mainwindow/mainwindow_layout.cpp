// Building the frame of the main window: title bar, tool pager and status bar.

#include "mainwindow.h"

#include "homepage.h"
#include "pdfpage/pdfpage.h"
#include "widgets/activitybar.h"
#include "widgets/titlebar.h"
#include "widgets/toolpager.h"
#include "wordbatchpage/wordbatchpage.h"
#include "wordpicturespage/wordpicturespage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

void MainWindow::buildFrame()
{
    m_titleBar = new TitleBar(QStringLiteral("Marvessa"), this);
    // Mouse moves over the title bar must reach watchApplicationEvent even with no button pressed.
    m_titleBar->setMouseTracking(true);
    // Only children that exist now are switched; widgets added to the title bar later would not
    // track the mouse.
    for (QWidget *child : m_titleBar->findChildren<QWidget *>())
        child->setMouseTracking(true);
    buildMenu();
    connect(m_titleBar->menuButton(), &QAbstractButton::clicked, this, [this] {
        QAbstractButton *button = m_titleBar->menuButton();
        // The menu's right edge lines up with the button's right edge, just below it; a 30-pixel
        // button and a 160-pixel menu give x = −130.
        const QPoint below(button->width() - m_mainMenu->sizeHint().width(), button->height());
        m_mainMenu->popup(button->mapToGlobal(below));
    });
    connect(m_titleBar->minButton(), &QAbstractButton::clicked, this, &MainWindow::minimizeClicked);
    connect(m_titleBar->closeButton(), &QAbstractButton::clicked, this, &MainWindow::closeClicked);

    m_toolPager = new ToolPager(this);
    m_toolPager->setObjectName(QStringLiteral("scGPToolPager1"));
    m_homePage = new HomePage(m_toolPager);
    // Each working page receives this window as its MainWindowServices, so it must not outlive the
    // window.
    m_wordPicturesPage = new WordPicturesPage(*this, m_toolPager);
    m_wordBatchPage = new WordBatchPage(*this, m_toolPager);
    m_pdfPage = new PdfPage(*this, m_toolPager);
    // The PDF page's single/batch buttons share the Word pictures page's mode handler.
    connect(m_pdfPage, &PdfPage::pdfModeClicked, m_wordPicturesPage, &WordPicturesPage::modeChanged);
    // The four pages are added in this order, all with empty titles.
    for (QWidget *page : {static_cast<QWidget *>(m_homePage), static_cast<QWidget *>(m_wordPicturesPage),
                          static_cast<QWidget *>(m_wordBatchPage), static_cast<QWidget *>(m_pdfPage)})
        m_toolPager->addPage(page, QString());

    auto *layout = new QVBoxLayout(this);
    // The 2-pixel margins leave room for the frame that paintEvent draws around the window.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    // Stretch 1 gives the pager all height the title bar and status bar do not take.
    layout->addWidget(m_toolPager, 1);
    layout->addWidget(buildStatusBar());
}

QWidget *MainWindow::buildStatusBar()
{
    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("scStatusBar1"));
    m_statusBar->setFixedHeight(28);
    // Without this attribute a plain QWidget would not paint the style sheet's background and
    // border.
    m_statusBar->setAttribute(Qt::WA_StyledBackground);
    // Each rule is limited by object name so that child widgets of other names keep their own
    // look.
    m_statusBar->setStyleSheet(QStringLiteral(
        "QWidget#scStatusBar1 { background: #eef1f5; border-top: 1px solid #d5dbe3; }"
        "QLabel#Panel1 { color: #4a5260; padding-left: 8px; border-right: 1px solid #d5dbe3; }"
        "QPushButton#scButton10 { border: none; border-left: 1px solid #d5dbe3; background: transparent;"
        "  color: palette(highlight); padding: 0 2px; }"
        "QPushButton#scButton10:hover { text-decoration: underline; background: #e2e8f0; }"));

    m_versionLabel = new QLabel(m_statusBar);
    m_versionLabel->setObjectName(QStringLiteral("Panel1"));
    m_versionLabel->setFixedWidth(289);

    auto *progressPanel = new QWidget(m_statusBar);
    progressPanel->setObjectName(QStringLiteral("scPanel1"));
    m_progressBar = new QProgressBar(progressPanel);
    m_progressBar->setObjectName(QStringLiteral("gauge1"));
    // The bar starts hidden at 0 of 100; the jobs set their own range and show it.
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setFixedHeight(16);
    m_progressBar->hide();
    m_activityBar = new ActivityBar(progressPanel);
    m_activityBar->setObjectName(QStringLiteral("scGPActivityBar1"));
    m_activityBar->setFixedHeight(10);
    // The activity bar and the cancel button start hidden too; jobs show them while they run.
    m_activityBar->hide();
    m_cancelButton = new QPushButton(progressPanel);
    m_cancelButton->setObjectName(QStringLiteral("cancelJobButton"));
    m_cancelButton->setFixedHeight(20);
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    m_cancelButton->hide();
    auto *progressLayout = new QHBoxLayout(progressPanel);
    progressLayout->setContentsMargins(8, 0, 8, 0);
    progressLayout->addWidget(m_progressBar);
    progressLayout->addWidget(m_activityBar);
    progressLayout->addWidget(m_cancelButton);

    // The default stands until the first show reads the stored address.
    m_homeAddress = QString::fromLatin1(kDefaultHomeAddress);
    m_homeAddressButton = new QPushButton(m_statusBar);
    m_homeAddressButton->setObjectName(QStringLiteral("scButton10"));
    // Its fixed width sets the room showHomeAddress uses for shortening the address.
    m_homeAddressButton->setFixedSize(146, 27);
    m_homeAddressButton->setCursor(Qt::PointingHandCursor);
    m_homeAddressButton->setFocusPolicy(Qt::NoFocus);
    connect(m_homeAddressButton, &QPushButton::clicked, this, &MainWindow::openHomeAddress);

    auto *layout = new QHBoxLayout(m_statusBar);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_versionLabel);
    // Only the progress panel stretches, between the fixed-width version label and address button.
    layout->addWidget(progressPanel, 1);
    layout->addWidget(m_homeAddressButton);
    return m_statusBar;
}
