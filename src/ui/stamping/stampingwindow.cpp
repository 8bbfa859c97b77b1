/*
 * Builds the flexible-stamping window as a frameless modal top-level window. A caption bar carries
 * the page jump, the PDF path, the two choosers and the window buttons. Below it sit a PageView
 * drawing m_seals, the fixed-width seal panel and the keyword panel. After the widgets exist,
 * handlers are connected and an application-wide event filter is installed so handleKey() sees key
 * presses of every widget in this window first. On its first non-spontaneous show, the window
 * fills the screen's work area and is maximised.
 */
#include "stampingwindow.h"

#include "crosspage/crosspagesettingsbutton.h"
#include "crosspage/sealmillimetresbox.h"
#include "jobs/mainwindowservices.h"
#include "pagekit/filedialogs.h"
#include "pagekit/recentpicturesmenu.h"
#include "pageview.h"
#include "widgets/captionbar.h"
#include "widgets/glyphbutton.h"
#include "widgets/titlebar.h"

#include <QApplication>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

namespace {

// Width in pixels of the seal panel; the page view takes the rest.
constexpr int kSealPanelWidth = 185;

QLabel *whiteLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Only this label's own palette changes, so only its text turns white.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QPushButton *panelButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Minimum height 36 pixels for each button of the seal panel.
    button->setMinimumHeight(36);
    return button;
}

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    // Auto-raise: drawn flat until the mouse is over it.
    button->setAutoRaise(true);
    return button;
}

} // namespace

StampingWindow::StampingWindow(MainWindowServices &services, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_services(services)
    , m_dialogs(&defaultFileDialogs())
    , m_recentPictures(new RecentPicturesMenu(services.settings(), this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("PDF灵活签章"));
    // Modal: the application's other windows take no input while this one is open.
    setModal(true);
    // The size until the first show, which then sets the geometry to the screen's work area.
    resize(1111, 650);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *border = new QFrame(this);
    borderFrame = border;
    border->setObjectName(QStringLiteral("BorderPanel"));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setLineWidth(2);
    QPalette framePalette = border->palette();
    // The frame line takes the palette's Highlight colour.
    framePalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    border->setPalette(framePalette);
    outer->addWidget(border);

    auto *column = new QVBoxLayout(border);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    // Creates captionBar, which must exist before it is added to the column.
    createTitleBar();
    column->addWidget(captionBar);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    pageView = new PageView(m_seals, border);
    // Stretch 1: the page view takes all spare width, as the seal panel has a fixed width.
    body->addWidget(pageView, 1);
    body->addWidget(createSealPanel());
    // The keyword panel adds its own widgets to body.
    createKeywordPanel(body);
    column->addLayout(body, 1);

    sealMenu = new QMenu(this);
    sealMenu->setObjectName(QStringLiteral("PopupMenu3"));
    deleteSealItem = sealMenu->addAction(QStringLiteral("删除"));
    deleteSealItem->setObjectName(QStringLiteral("N5"));

    m_recentPictures->setTarget(RecentPicturesMenu::FlexibleStampingSeal,
                                [this](const QString &path) { loadSeal(path); });
    connectHandlers();
    // The window sees the keys before its controls, as Page Up and Page Down move the pages
    // wherever the focus is.
    qApp->installEventFilter(this);
    // Sets the status to its state with no PDF open.
    updateStatus();
}

StampingWindow::~StampingWindow() = default;

void StampingWindow::createTitleBar()
{
    captionBar = new CaptionBar(this);
    captionBar->setObjectName(QStringLiteral("scGPPanel5"));
    auto *row = new QHBoxLayout(captionBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    shareButton = new TitleBarButton(TitleBarButton::Glyph::Share, captionBar);
    shareButton->setObjectName(QStringLiteral("scGPGlyphButton3"));
    shareButton->setFixedSize(36, 36);
    pageJumpLabel = whiteLabel(captionBar, QStringLiteral("scLabel1"), QStringLiteral("跳转页数"));
    pageJumpEdit = new QSpinBox(captionBar);
    pageJumpEdit->setObjectName(QStringLiteral("scNumericEdit1"));
    // The upper bound is the largest int, so the spin box itself does not limit the page number.
    pageJumpEdit->setRange(1, 2147483647);
    pageJumpEdit->setValue(1);
    // No arrows; the page number is typed.
    pageJumpEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pageJumpEdit->setFixedWidth(70);
    pdfLabel = whiteLabel(captionBar, QStringLiteral("scLabel27"), QStringLiteral("选择PDF文件/PNG图片"));
    pdfPathEdit = new QLineEdit(captionBar);
    pdfPathEdit->setObjectName(QStringLiteral("scEdit9"));
    pdfPathEdit->setReadOnly(true);
    pdfPathEdit->setPlaceholderText(QStringLiteral("请选择PDF文件"));
    pdfPathEdit->setMinimumWidth(260);
    pdfChooserButton = new GlyphButton(GlyphButton::Glyph::File, captionBar);
    pdfChooserButton->setObjectName(QStringLiteral("scGPGlyphButton17"));
    // The choosers are as tall as the caption bar.
    pdfChooserButton->setFixedSize(41, CaptionBar::kHeight);
    sealChooserButton = new GlyphButton(GlyphButton::Glyph::Picture, captionBar);
    sealChooserButton->setObjectName(QStringLiteral("scGPGlyphButton19"));
    sealChooserButton->setFixedSize(41, CaptionBar::kHeight);
    sealChooserButton->setTag(RecentPicturesMenu::FlexibleStampingSeal);
    sealChooserButton->setToolTip(QStringLiteral("点击鼠标右键显示历史图片"));
    minimizeButton = new TitleBarButton(TitleBarButton::Glyph::Minimize, captionBar);
    minimizeButton->setObjectName(QStringLiteral("MinButton"));
    maximizeButton = new TitleBarButton(TitleBarButton::Glyph::Restore, captionBar);
    maximizeButton->setObjectName(QStringLiteral("MaxButton"));
    closeButton = new TitleBarButton(TitleBarButton::Glyph::Close, captionBar);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    for (TitleBarButton *button : {minimizeButton, maximizeButton, closeButton})
        button->setFixedSize(36, 36);

    row->addWidget(shareButton);
    row->addWidget(pageJumpLabel);
    row->addWidget(pageJumpEdit);
    row->addSpacing(12);
    row->addWidget(pdfLabel);
    row->addWidget(pdfPathEdit, 1);
    row->addWidget(pdfChooserButton);
    row->addWidget(sealChooserButton);
    row->addStretch();
    row->addWidget(minimizeButton);
    row->addWidget(maximizeButton);
    row->addWidget(closeButton);
    // Dragging these labels moves the window, which has no system title bar to drag.
    for (QWidget *label : std::initializer_list<QWidget *>{pageJumpLabel, pdfLabel})
        captionBar->dragsWindow(label);
}

QWidget *StampingWindow::createSealPanel()
{
    sealPanel = new QWidget(this);
    sealPanel->setObjectName(QStringLiteral("Panel3"));
    sealPanel->setFixedWidth(kSealPanelWidth);
    auto *column = new QVBoxLayout(sealPanel);
    column->setContentsMargins(6, 6, 6, 0);
    // Tight enough that the panel's controls fit beside a page view 610 pixels high.
    column->setSpacing(4);

    sealPreviewFrame = new QLabel(QStringLiteral("无图片"), sealPanel);
    sealPreviewFrame->setObjectName(QStringLiteral("Panel1"));
    sealPreviewFrame->setFixedHeight(161);
    sealPreviewFrame->setAlignment(Qt::AlignCenter);
    // The preview sits in two nested boxes: a fixed-height outer frame and a sunken inner frame
    // that centres the picture.
    auto *panel1Layout = new QVBoxLayout(sealPreviewFrame);
    panel1Layout->setContentsMargins(4, 4, 4, 4);
    sealPreviewBox = new QLabel(QStringLiteral("无图片"), sealPreviewFrame);
    sealPreviewBox->setObjectName(QStringLiteral("Panel4"));
    sealPreviewBox->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    sealPreviewBox->setAlignment(Qt::AlignCenter);
    panel1Layout->addWidget(sealPreviewBox);
    auto *previewLayout = new QVBoxLayout(sealPreviewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    sealPreview = new QLabel(sealPreviewBox);
    sealPreview->setObjectName(QStringLiteral("Image1"));
    // The seal preview is fixed at 142 by 142 pixels.
    sealPreview->setFixedSize(142, 142);
    sealPreview->setAlignment(Qt::AlignCenter);
    sealPreview->setAttribute(Qt::WA_TranslucentBackground);
    previewLayout->addWidget(sealPreview, 0, Qt::AlignCenter);
    column->addWidget(sealPreviewFrame);

    sealSizeLabel = new QLabel(sealPanel);
    sealSizeLabel->setObjectName(QStringLiteral("Panel2"));
    sealSizeLabel->setFixedHeight(23);
    sealSizeLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(sealSizeLabel);
    sealFullSize = new QLabel(sealPanel);
    sealFullSize->setObjectName(QStringLiteral("Image4"));
    // Hidden; it is never added to a layout.
    sealFullSize->hide();

    stampButton = panelButton(sealPanel, QStringLiteral("scButton1"), QStringLiteral("开始签章"));
    batchStampButton = panelButton(sealPanel, QStringLiteral("scButton2"), QStringLiteral("批量签章"));
    crossPageSealButton = panelButton(sealPanel, QStringLiteral("scButton4"), QStringLiteral("骑缝章"));
    saveButton = panelButton(sealPanel, QStringLiteral("scButton3"), QStringLiteral("保存"));
    signButton = panelButton(sealPanel, QStringLiteral("signButton"), tr("数字签名"));
    for (QPushButton *button : {stampButton, batchStampButton, crossPageSealButton, saveButton, signButton})
        column->addWidget(button);
    sealMmBox = new SealMillimetresBox(sealPanel);
    // Inserted after the buttons are added, since indexOf() finds stampButton only once it is in
    // the layout; the box lands just above it.
    column->insertWidget(column->indexOf(stampButton), sealMmBox);
    crossPageSettingsButton = new CrossPageSettingsButton(m_services, sealPanel);
    // Placed directly below the cross-page seal button.
    column->insertWidget(column->indexOf(crossPageSealButton) + 1, crossPageSettingsButton);

    // Undo and zoom, beyond the buttons of the classic window.
    auto *history = new QHBoxLayout;
    undoButton = toolButton(sealPanel, QStringLiteral("undoButton"), QStringLiteral("撤销"));
    redoButton = toolButton(sealPanel, QStringLiteral("redoButton"), QStringLiteral("重做"));
    undoButton->setToolTip(QStringLiteral("Ctrl+Z"));
    redoButton->setToolTip(QStringLiteral("Ctrl+Shift+Z"));
    history->addWidget(undoButton);
    history->addWidget(redoButton);
    column->addLayout(history);
    auto *zoom = new QHBoxLayout;
    zoomLabel = new QLabel(sealPanel);
    zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    zoomLabel->setAlignment(Qt::AlignCenter);
    // The label shows the zoom; the button says what it does, so the two never read alike.
    zoomActualButton = toolButton(sealPanel, QStringLiteral("zoomActualButton"), QStringLiteral("实际大小"));
    zoomActualButton->setToolTip(QStringLiteral("Ctrl+0"));
    zoomFitButton = toolButton(sealPanel, QStringLiteral("zoomFitButton"), QStringLiteral("适合宽度"));
    zoomFitButton->setToolTip(QStringLiteral("Ctrl+滚轮 缩放"));
    zoom->addWidget(zoomLabel);
    zoom->addWidget(zoomActualButton);
    zoom->addWidget(zoomFitButton);
    column->addLayout(zoom);
    // The stretch pushes the status bar to the bottom of the panel.
    column->addStretch();

    statusBar = new QStatusBar(sealPanel);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    pageCountCaption = new QLabel(QStringLiteral("PDF页数"), statusBar);
    pageCountCaption->setObjectName(QStringLiteral("StatusPanel0"));
    pageCountCaption->setFixedWidth(80);
    pageCountCaption->setAlignment(Qt::AlignCenter);
    pageStatusLabel = new QLabel(statusBar);
    pageStatusLabel->setObjectName(QStringLiteral("StatusPanel1"));
    pageStatusLabel->setMinimumWidth(50);
    pageStatusLabel->setAlignment(Qt::AlignCenter);
    statusBar->addWidget(pageCountCaption);
    statusBar->addWidget(pageStatusLabel, 1);
    column->addWidget(statusBar);
    return sealPanel;
}

void StampingWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the application asks for, such as show() or exec(); a spontaneous show from the
    // window system leaves the state as the user left it.
    if (!event->spontaneous()) {
        // Maximised to the work area; where no window manager maximises, the geometry does.
        if (QScreen *screen = this->screen())
            setGeometry(screen->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
        // The maximised state was set here, so the button glyph is brought in line at once.
        updateMaxButton();
    }
}

void StampingWindow::changeEvent(QEvent *event)
{
    // Runs for every state change, including those the window manager makes, so the glyph and the
    // size grip follow.
    if (event->type() == QEvent::WindowStateChange)
        updateMaxButton();
    QDialog::changeEvent(event);
}

void StampingWindow::updateMaxButton()
{
    // Maximised: the button restores, and the frame cannot be resized.
    const bool maximised = isMaximized();
    maximizeButton->setGlyph(maximised ? TitleBarButton::Glyph::Restore : TitleBarButton::Glyph::Maximize);
    // The size grip is off while maximised and on otherwise.
    statusBar->setSizeGripEnabled(!maximised);
}

void StampingWindow::maximizeClicked()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void StampingWindow::minimizeClicked()
{
    // The whole program goes to the task bar, the main window with this one.
    if (QWidget *owner = parentWidget())
        owner->window()->showMinimized();
    showMinimized();
}

void StampingWindow::closeClicked()
{
    // Goes through close(), the same path as any other close of the window.
    close();
}

void StampingWindow::keyPressEvent(QKeyEvent *event)
{
    // As a dialog, the window would press a button on Enter (the one confirming the jump edit)
    // and close on Escape, dropping seals not saved yet. It is a workspace: neither key does so.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Accepted and not passed on, so QDialog neither presses a default button nor rejects the
        // dialog.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool StampingWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on qApp and sees every key press in the application; only presses aimed at
    // widgets of this window are handled here.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A key that handleKey() uses is consumed here, so the focused control never receives it.
        if (handleKey(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
