// Building the frame of the main window: title bar, tool pager and status bar.

#include "tform4.h"

#include "homepage.h"
#include "pdfpage.h"
#include "wordbatchpage.h"
#include "wordpicturespage.h"
#include "widgets/activitybar.h"
#include "widgets/titlebar.h"
#include "widgets/toolpager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// buildMenu runs before the menu button is connected, so the popup menu exists before any click
// can reach the lambda that shows it.
void TForm4::buildFrame()
{
    m_titleBar = new TitleBar(QStringLiteral("Marvessa"), this);
    // Mouse moves over the title bar must reach mymessage even with no button pressed.
    m_titleBar->setMouseTracking(true);
    // Mouse tracking is set per widget, so each child of the title bar needs it too; otherwise a
    // child under the cursor would get no moves while no button is pressed.
    for (QWidget *child : m_titleBar->findChildren<QWidget *>())
        child->setMouseTracking(true);
    buildMenu();
    connect(m_titleBar->menuButton(), &QAbstractButton::clicked, this, [this] {
        QAbstractButton *button = m_titleBar->menuButton();
        // The popup's right edge lines up with the button's right edge, just below it: a button 30
        // wide and a menu 120 wide give x = 30 − 120 = −90 from the button's left.
        m_popupMenu1->popup(button->mapToGlobal(QPoint(button->width() - m_popupMenu1->sizeHint().width(), button->height())));
    });
    connect(m_titleBar->minButton(), &QAbstractButton::clicked, this, &TForm4::MinButtonClick);
    connect(m_titleBar->closeButton(), &QAbstractButton::clicked, this, &TForm4::CloseButtonClick);

    m_scGPToolPager1 = new ToolPager(this);
    m_scGPToolPager1->setObjectName(QStringLiteral("scGPToolPager1"));
    // Every page is created with the pager as its parent; the three tool pages also take this
    // form.
    m_homePage = new HomePage(m_scGPToolPager1);
    m_wordPicturesPage = new WordPicturesPage(*this, m_scGPToolPager1);
    m_wordBatchPage = new WordBatchPage(*this, m_scGPToolPager1);
    m_pdfPage = new PdfPage(*this, m_scGPToolPager1);
    // The PDF page's single/batch buttons share the Word pictures page's mode handler.
    connect(m_pdfPage, &PdfPage::pdfModeClicked, m_wordPicturesPage, &WordPicturesPage::modeChanged);
    // The casts give the list one element type. The pages are added with empty captions, in this
    // order, which fixes their indexes: 0 home, 1 Word pictures, 2 Word batch, 3 PDF.
    for (QWidget *page : {static_cast<QWidget *>(m_homePage), static_cast<QWidget *>(m_wordPicturesPage),
                          static_cast<QWidget *>(m_wordBatchPage), static_cast<QWidget *>(m_pdfPage)})
        m_scGPToolPager1->addPage(page, QString());

    // The pager takes all spare height (stretch 1); the title bar and the 28-pixel status bar keep
    // their own heights.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_scGPToolPager1, 1);
    layout->addWidget(buildStatusBar());
}

// Creates the status bar and stores its parts in members; the caller places the returned widget in
// its layout.
QWidget *TForm4::buildStatusBar()
{
    m_scStatusBar1 = new QWidget(this);
    m_scStatusBar1->setObjectName(QStringLiteral("scStatusBar1"));
    m_scStatusBar1->setFixedHeight(28);
    // A plain QWidget paints a style-sheet background only with this attribute.
    m_scStatusBar1->setAttribute(Qt::WA_StyledBackground);
    // The selectors match object names, so the setObjectName calls below must keep these names.
    m_scStatusBar1->setStyleSheet(QStringLiteral(
        "QWidget#scStatusBar1 { background: #eef1f5; border-top: 1px solid #d5dbe3; }"
        "QLabel#Panel1 { color: #4a5260; padding-left: 8px; border-right: 1px solid #d5dbe3; }"
        "QPushButton#scButton10 { border: none; border-left: 1px solid #d5dbe3; background: transparent;"
        "  color: palette(highlight); padding: 0 2px; }"
        "QPushButton#scButton10:hover { text-decoration: underline; background: #e2e8f0; }"));

    m_panel1 = new QLabel(m_scStatusBar1);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFixedWidth(289);

    auto *progressPanel = new QWidget(m_scStatusBar1);
    progressPanel->setObjectName(QStringLiteral("scPanel1"));
    // The gauge and the activity bar share one panel and both start hidden; the gauge counts 0 to
    // 100.
    m_gauge1 = new QProgressBar(progressPanel);
    m_gauge1->setObjectName(QStringLiteral("gauge1"));
    m_gauge1->setRange(0, 100);
    m_gauge1->setValue(0);
    m_gauge1->setFixedHeight(16);
    m_gauge1->hide();
    m_activityBar = new ActivityBar(progressPanel);
    m_activityBar->setObjectName(QStringLiteral("scGPActivityBar1"));
    m_activityBar->setFixedHeight(10);
    m_activityBar->hide();
    auto *progressLayout = new QHBoxLayout(progressPanel);
    progressLayout->setContentsMargins(8, 0, 8, 0);
    progressLayout->addWidget(m_gauge1);
    progressLayout->addWidget(m_activityBar);

    // The address is set before the button exists; the button's text is not set here.
    m_homeAddress = QString::fromLatin1(kDefaultHomeAddress);
    m_scButton10 = new QPushButton(m_scStatusBar1);
    m_scButton10->setObjectName(QStringLiteral("scButton10"));
    // 27 pixels high plus the layout's 1-pixel top margin fills the 28-pixel bar.
    m_scButton10->setFixedSize(146, 27);
    m_scButton10->setCursor(Qt::PointingHandCursor);
    // NoFocus keeps a click on the button from taking the keyboard focus away from a field.
    m_scButton10->setFocusPolicy(Qt::NoFocus);
    connect(m_scButton10, &QPushButton::clicked, this, &TForm4::scButton10Click);

    auto *layout = new QHBoxLayout(m_scStatusBar1);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panel1);
    // With stretch 1 the progress panel takes the width left after the 289-pixel label and the
    // 146-pixel button.
    layout->addWidget(progressPanel, 1);
    layout->addWidget(m_scButton10);
    return m_scStatusBar1;
}
