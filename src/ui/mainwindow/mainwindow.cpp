/*
 * Builds and runs the frameless main window: it hooks the notices, shell and file dialogs up to
 * the window, builds the frame, and installs itself as an application-wide event filter. The
 * language is applied in two steps: createWindow translates with whichever language item is
 * checked at that time, and the first showEvent reads the stored language, activates it,
 * translates again and hands it to the pages. While a job run exists, closing is held back and
 * resumed through a queued close after the run has been cancelled. Drops of local files go to
 * DropFiles together with the active page.
 */
#include "mainwindow.h"

#include "buildstamp.h"
#include "fontsubstitutes.h"
#include "homepage.h"
#include "inifile.h"
#include "jobs/jobrun.h"
#include "jobs/messagenotices.h"
#include "pagekit/filedialogs.h"
#include "pagekit/filedrop.h"
#include "pdfpage/pdfpage.h"
#include "shell.h"
#include "shellnotice.h"
#include "uilanguage.h"
#include "version.h"
#include "widgets/activitybar.h"
#include "widgets/balloontip.h"
#include "widgets/busyindicator.h"
#include "widgets/titlebar.h"
#include "widgets/toolpager.h"
#include "wordbatchpage/wordbatchpage.h"
#include "wordpicturespage/wordpicturespage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QUrl>

namespace {

// Hints show at once (after 1 ms) instead of after the style's usual pause.
class ImmediateHintStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Every other hint is left to the wrapped style.
        if (hint == SH_ToolTip_WakeUpDelay)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void useImmediateHints()
{
    // Already wrapped, so a second window does not stack another proxy.
    if (dynamic_cast<ImmediateHintStyle *>(QApplication::style()))
        return;
    // The proxy wraps a newly created style of the current style's name, not the current style
    // object that setStyle is about to replace.
    QApplication::setStyle(new ImmediateHintStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace

MainWindow::MainWindow(IniFile &settings, Notices &notices, Shell &shell, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_settings(settings)
    , m_notices(notices)
    , m_shell(shell)
{
    // The real notices title their message boxes by this window's language, and bring it
    // forward with each box.
    if (auto *messages = dynamic_cast<MessageNotices *>(&m_notices)) {
        // The callbacks capture this, so the destructor clears them again before the window is
        // gone.
        messages->setLanguageSource([this] { return IsChineseUi(); });
        messages->setOwnerWindow(this);
    }
    // Without a file manager or launcher the user would never learn where the result went.
    if (auto *desktop = dynamic_cast<DesktopShell *>(&m_shell)) {
        desktop->setFailureHandler(
            [this](const QUrl &url) { m_notices.ShowNotice(ShellOpenFailedText(url, IsChineseUi())); });
    }
    // Folders chosen in file dialogs are kept in the settings file until the destructor passes
    // nullptr.
    defaultFileDialogs().rememberFoldersIn(&m_settings);
    createWindow();
}

MainWindow::~MainWindow()
{
    if (auto *messages = dynamic_cast<MessageNotices *>(&m_notices)) {
        messages->setLanguageSource({});
        messages->setOwnerWindow(nullptr);
    }
    if (auto *desktop = dynamic_cast<DesktopShell *>(&m_shell))
        desktop->setFailureHandler({});
    defaultFileDialogs().rememberFoldersIn(nullptr);
    // A balloon tip still showing is removed with the window.
    BalloonTip::HideBalloonTip();
}

void MainWindow::createWindow()
{
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Marvessa"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(892, 574);
    // The window is centred on the primary screen's available area; without a screen it stays
    // where it was placed.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    useImmediateHints();
    buildFrame();
    // The version text is "Ver ", the version, " beta Build" and the build stamp, e.g. twelve
    // digits such as yyyyMMddHHmm.
    m_versionLabel->setText(QStringLiteral("Ver ") + QLatin1String(kMarvessaVersion) + QStringLiteral(" beta Build")
                            + GetBuildStamp());
    setAcceptDrops(true);
    // From here on every event of every object in the application passes through eventFilter
    // first.
    qApp->installEventFilter(this);
    m_busyIndicator = new BusyIndicator(this);
    m_toolPager->setActivePage(m_homePage);
    // This first translation uses the menu's current check state; the stored language replaces it
    // on first show.
    retranslateUi();
    applyLanguageFonts();
    showHomeAddress();
}

bool MainWindow::IsChineseUi() const
{
    // The language is read from the menu item's check state, so it is valid only after buildMenu
    // has created the item.
    return m_chineseItem->isChecked();
}

void MainWindow::SetBusy(int state)
{
    m_busyIndicator->SetBusy(state);
}

QWidget *MainWindow::activityBar()
{
    return m_activityBar;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_shown keeps the stored language from being applied again when the window is hidden and
    // shown later.
    if (!m_shown) {
        m_shown = true;
        applyStartLanguage();
    }
}

void MainWindow::applyStartLanguage()
{
    int language = m_settings.readInteger(QStringLiteral("language"), QStringLiteral("default"), UiLanguage::kChinese);
    // Any stored value other than the two languages, e.g. 0 or 3, falls back to Chinese.
    if (language != UiLanguage::kChinese && language != UiLanguage::kEnglish)
        language = UiLanguage::kChinese;
    QAction *item = language == UiLanguage::kEnglish ? m_englishItem : m_chineseItem;
    item->setChecked(true);
    markDefaultLanguageItem(item);
    UiLanguage::activate(language);
    retranslateUi();
    applyLanguageFonts();
    // Replaces the default address set in buildStatusBar with the stored one before the button is
    // redrawn.
    m_homeAddress = storedHomeAddress();
    showHomeAddress();
    preparePageFonts(language);
}

void MainWindow::preparePageFonts(int language)
{
    m_pdfPage->applyStartLanguage(language);
    m_wordPicturesPage->applyStartLanguage(language);
    m_wordBatchPage->applyStartLanguage(language);
}

QString MainWindow::storedHomeAddress() const
{
    const QString stored = m_settings.readString(QStringLiteral("Home"), QStringLiteral("Address")).trimmed();
    const QUrl url(stored, QUrl::StrictMode);
    // Only web addresses: the button must never open a local program or file named in the file.
    if (url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        return stored;
    return QString::fromLatin1(kDefaultHomeAddress);
}

void MainWindow::showHomeAddress()
{
    // A long address is shortened in the middle to fit the button; the hint shows it whole.
    const QFontMetrics metrics(m_homeAddressButton->font());
    // Four pixels are kept free for the button's padding; with a 146-pixel button the text gets
    // 142 pixels.
    const int room = m_homeAddressButton->width() - 4;
    m_homeAddressButton->setText(metrics.elidedText(m_homeAddress, Qt::ElideMiddle, room));
    m_homeAddressButton->setToolTip(m_homeAddress);
}

void MainWindow::openHomeAddress()
{
    m_shell.openUrl(QUrl(m_homeAddress));
}

QAbstractButton *MainWindow::cancelButton()
{
    return m_cancelButton;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    JobRun *run = currentRun();
    if (!run) {
        QWidget::closeEvent(event);
        return;
    }
    // The job's files are only whole once it stops: the window stays until it has.
    event->ignore();
    // Once a cancel is pending, further close attempts neither ask again nor cancel again;
    // answering no keeps both the window and the job.
    if (m_closeAfterJob || !m_notices.AskYesNo(tr("正在处理…，是否停止并退出？")))
        return;
    m_closeAfterJob = true;
    // The callback is set before cancel so it is in place when the run stops; it queues the close
    // through the event loop instead of closing inside the run's callback.
    run->afterRun([this] { QTimer::singleShot(0, this, &MainWindow::close); });
    run->cancel();
}

void MainWindow::closeClicked()
{
    close();
}

void MainWindow::minimizeClicked()
{
    MinimizeApplication();
}

void MainWindow::MinimizeApplication()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // Only visible, not yet minimised windows and dialogs are affected; popups and tool tips
        // are skipped.
        if (window->isVisible() && !window->isMinimized() && (type == Qt::Window || type == Qt::Dialog))
            window->showMinimized();
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        applyLanguageFonts();
        showHomeAddress();
    }
    QWidget::changeEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *)
{
    // The 2-pixel frame in the highlight colour around the whole window.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // A 2-pixel pen on the rectangle inset by 1 keeps the whole stroke inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag carrying URLs is accepted here; dropEvent keeps only the local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    // A drop without any local file is not accepted and changes nothing.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    DropFiles(paths, m_toolPager->activePage());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    return watchApplicationEvent(watched, event);
}

bool MainWindow::isOverTitleBar(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // True for the title bar itself and for any widget inside it.
    return widget && (widget == m_titleBar || m_titleBar->isAncestorOf(widget));
}

bool MainWindow::watchApplicationEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange: {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Minimising one window minimises the rest; those windows' own state changes come back
        // here, but MinimizeApplication skips windows already minimised, so the chain ends.
        if (widget && widget->isWindow() && widget->isMinimized()) {
            BalloonTip::HideBalloonTip();
            MinimizeApplication();
        }
        break;
    }
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseMove:
        BalloonTip::HideBalloonTip();
        break;
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        // Middle and other button presses leave the tip in place.
        if (button == Qt::LeftButton || button == Qt::RightButton)
            BalloonTip::HideBalloonTip();
        break;
    }
    case QEvent::MouseMove:
        if (isOverTitleBar(watched))
            BalloonTip::HideBalloonTip();
        break;
    default:
        break;
    }
    // Always false, so every event still reaches its target.
    return false;
}
