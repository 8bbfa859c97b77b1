#include "stampingwindow.h"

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

constexpr int kPanel3Width = 185;

QLabel *whiteLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QPushButton *panelButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumHeight(36);
    return button;
}

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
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
    setModal(true);
    resize(1111, 650);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *border = new QFrame(this);
    BorderPanel = border;
    border->setObjectName(QStringLiteral("BorderPanel"));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setLineWidth(2);
    QPalette framePalette = border->palette();
    framePalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    border->setPalette(framePalette);
    outer->addWidget(border);

    auto *column = new QVBoxLayout(border);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    createTitleBar();
    column->addWidget(scGPPanel5);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    ScrollBox1 = new PageView(m_seals, border);
    body->addWidget(ScrollBox1, 1);
    body->addWidget(createSealPanel());
    column->addLayout(body, 1);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    N5 = PopupMenu3->addAction(QStringLiteral("删除"));
    N5->setObjectName(QStringLiteral("N5"));

    m_recentPictures->setTarget(RecentPicturesMenu::FlexibleStampingSeal, [this](const QString &path) { loadSeal(path); });
    connectHandlers();
    // The window sees the keys before its controls, as Page Up and Page Down move the pages
    // wherever the focus is.
    qApp->installEventFilter(this);
    updateStatus();
}

StampingWindow::~StampingWindow() = default;

void StampingWindow::createTitleBar()
{
    scGPPanel5 = new CaptionBar(this);
    scGPPanel5->setObjectName(QStringLiteral("scGPPanel5"));
    auto *row = new QHBoxLayout(scGPPanel5);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    scGPGlyphButton3 = new TitleBarButton(TitleBarButton::Glyph::Share, scGPPanel5);
    scGPGlyphButton3->setObjectName(QStringLiteral("scGPGlyphButton3"));
    scGPGlyphButton3->setFixedSize(36, 36);
    scLabel1 = whiteLabel(scGPPanel5, QStringLiteral("scLabel1"), QStringLiteral("跳转页数"));
    scNumericEdit1 = new QSpinBox(scGPPanel5);
    scNumericEdit1->setObjectName(QStringLiteral("scNumericEdit1"));
    scNumericEdit1->setRange(1, 2147483647);
    scNumericEdit1->setValue(1);
    scNumericEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    scNumericEdit1->setFixedWidth(70);
    scLabel27 = whiteLabel(scGPPanel5, QStringLiteral("scLabel27"), QStringLiteral("选择PDF文件/PNG图片"));
    scEdit9 = new QLineEdit(scGPPanel5);
    scEdit9->setObjectName(QStringLiteral("scEdit9"));
    scEdit9->setReadOnly(true);
    scEdit9->setPlaceholderText(QStringLiteral("请选择PDF文件"));
    scEdit9->setMinimumWidth(260);
    scGPGlyphButton17 = new GlyphButton(GlyphButton::Glyph::File, scGPPanel5);
    scGPGlyphButton17->setObjectName(QStringLiteral("scGPGlyphButton17"));
    scGPGlyphButton17->setFixedSize(41, CaptionBar::kHeight);
    scGPGlyphButton19 = new GlyphButton(GlyphButton::Glyph::Picture, scGPPanel5);
    scGPGlyphButton19->setObjectName(QStringLiteral("scGPGlyphButton19"));
    scGPGlyphButton19->setFixedSize(41, CaptionBar::kHeight);
    scGPGlyphButton19->setTag(RecentPicturesMenu::FlexibleStampingSeal);
    scGPGlyphButton19->setToolTip(QStringLiteral("点击鼠标右键显示历史图片"));
    MinButton = new TitleBarButton(TitleBarButton::Glyph::Minimize, scGPPanel5);
    MinButton->setObjectName(QStringLiteral("MinButton"));
    MaxButton = new TitleBarButton(TitleBarButton::Glyph::Restore, scGPPanel5);
    MaxButton->setObjectName(QStringLiteral("MaxButton"));
    CloseButton = new TitleBarButton(TitleBarButton::Glyph::Close, scGPPanel5);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    for (TitleBarButton *button : {MinButton, MaxButton, CloseButton})
        button->setFixedSize(36, 36);

    row->addWidget(scGPGlyphButton3);
    row->addWidget(scLabel1);
    row->addWidget(scNumericEdit1);
    row->addSpacing(12);
    row->addWidget(scLabel27);
    row->addWidget(scEdit9, 1);
    row->addWidget(scGPGlyphButton17);
    row->addWidget(scGPGlyphButton19);
    row->addStretch();
    row->addWidget(MinButton);
    row->addWidget(MaxButton);
    row->addWidget(CloseButton);
    for (QWidget *label : std::initializer_list<QWidget *>{scLabel1, scLabel27})
        scGPPanel5->dragsWindow(label);
}

QWidget *StampingWindow::createSealPanel()
{
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedWidth(kPanel3Width);
    auto *column = new QVBoxLayout(Panel3);
    column->setContentsMargins(6, 6, 6, 0);
    column->setSpacing(6);

    Panel1 = new QLabel(QStringLiteral("无图片"), Panel3);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(161);
    Panel1->setAlignment(Qt::AlignCenter);
    auto *panel1Layout = new QVBoxLayout(Panel1);
    panel1Layout->setContentsMargins(4, 4, 4, 4);
    Panel4 = new QLabel(QStringLiteral("无图片"), Panel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Panel4->setAlignment(Qt::AlignCenter);
    panel1Layout->addWidget(Panel4);
    auto *previewLayout = new QVBoxLayout(Panel4);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(Panel4);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(142, 142);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    previewLayout->addWidget(Image1, 0, Qt::AlignCenter);
    column->addWidget(Panel1);

    Panel2 = new QLabel(Panel3);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(23);
    Panel2->setAlignment(Qt::AlignCenter);
    column->addWidget(Panel2);
    Image4 = new QLabel(Panel3);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->hide();

    scButton1 = panelButton(Panel3, QStringLiteral("scButton1"), QStringLiteral("开始签章"));
    scButton2 = panelButton(Panel3, QStringLiteral("scButton2"), QStringLiteral("批量签章"));
    scButton4 = panelButton(Panel3, QStringLiteral("scButton4"), QStringLiteral("骑缝章"));
    scButton3 = panelButton(Panel3, QStringLiteral("scButton3"), QStringLiteral("保存"));
    for (QPushButton *button : {scButton1, scButton2, scButton4, scButton3})
        column->addWidget(button);

    // Undo and zoom, beyond the buttons of the classic window.
    auto *history = new QHBoxLayout;
    undoButton = toolButton(Panel3, QStringLiteral("undoButton"), QStringLiteral("撤销"));
    redoButton = toolButton(Panel3, QStringLiteral("redoButton"), QStringLiteral("重做"));
    undoButton->setToolTip(QStringLiteral("Ctrl+Z"));
    redoButton->setToolTip(QStringLiteral("Ctrl+Shift+Z"));
    history->addWidget(undoButton);
    history->addWidget(redoButton);
    column->addLayout(history);
    auto *zoom = new QHBoxLayout;
    zoomLabel = new QLabel(Panel3);
    zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    zoomLabel->setAlignment(Qt::AlignCenter);
    // The label shows the zoom; the button says what it does, so the two never read alike.
    zoomActualButton = toolButton(Panel3, QStringLiteral("zoomActualButton"), QStringLiteral("实际大小"));
    zoomActualButton->setToolTip(QStringLiteral("Ctrl+0"));
    zoomFitButton = toolButton(Panel3, QStringLiteral("zoomFitButton"), QStringLiteral("适合宽度"));
    zoomFitButton->setToolTip(QStringLiteral("Ctrl+滚轮 缩放"));
    zoom->addWidget(zoomLabel);
    zoom->addWidget(zoomActualButton);
    zoom->addWidget(zoomFitButton);
    column->addLayout(zoom);
    column->addStretch();

    StatusBar1 = new QStatusBar(Panel3);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusPanel0 = new QLabel(QStringLiteral("PDF页数"), StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(80);
    StatusPanel0->setAlignment(Qt::AlignCenter);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setMinimumWidth(50);
    StatusPanel1->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);
    column->addWidget(StatusBar1);
    return Panel3;
}

void StampingWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        // Maximised to the work area; where no window manager maximises, the geometry does.
        if (QScreen *screen = this->screen())
            setGeometry(screen->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
        updateMaxButton();
    }
}

void StampingWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        updateMaxButton();
    QDialog::changeEvent(event);
}

void StampingWindow::updateMaxButton()
{
    // Maximised: the button restores, and the frame cannot be resized.
    const bool maximised = isMaximized();
    MaxButton->setGlyph(maximised ? TitleBarButton::Glyph::Restore : TitleBarButton::Glyph::Maximize);
    StatusBar1->setSizeGripEnabled(!maximised);
}

void StampingWindow::MaxButtonClick()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void StampingWindow::MinButtonClick()
{
    // The whole program goes to the task bar, the main window with this one.
    if (QWidget *owner = parentWidget())
        owner->window()->showMinimized();
    showMinimized();
}

void StampingWindow::CloseButtonClick()
{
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
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool StampingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
