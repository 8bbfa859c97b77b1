/*
 * Shows a watermark preview in its own window. Each settings change from the page arrives as a
 * compute function. restart raises the generation and rearms a single-shot settle timer,
 * startComputation runs the function on a QtConcurrent worker, and computationFinished shows the
 * result only if its generation is still the latest. PreviewCanvas draws the picture, and
 * showOutcome fills the status line and page count, wording any stored failure only when it is
 * displayed.
 */
#include "watermarkpreviewwindow.h"

#include "jobs/joberrortext.h"
#include "jobs/mainwindowservices.h"
#include "settingswatch.h"

#include <QEvent>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

// The picture, scaled to fit the window and centred on a grey ground like a page on a desk.
class PreviewCanvas : public QWidget
{
public:
    explicit PreviewCanvas(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("previewCanvas"));
        setMinimumSize(200, 200);
    }

    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        update();
    }

    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        if (m_picture.isNull())
            return;
        const QRect area = rect().adjusted(8, 8, -8, -8);
        const QSize shown = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        // The picture is scaled up as well as down to fill the area inset by 8 pixels: a 595×842
        // page in a 624×800 area shows at about 565×800, centred.
        const QRect target(area.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_picture);
    }

private:
    QImage m_picture;
};

WatermarkPreviewWindow::WatermarkPreviewWindow(MainWindowServices &services, bool withPages, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_services(services)
    , m_canvas(new PreviewCanvas(this))
    , m_pageLabel(new QLabel(this))
    , m_page(new QSpinBox(this))
    , m_pageCount(new QLabel(this))
    , m_status(new QLabel(this))
    , m_settle(new QTimer(this))
    , m_watcher(new QFutureWatcher<Outcome>(this))
    , m_withPages(withPages)
{
    setObjectName(QStringLiteral("watermarkPreview"));
    m_page->setObjectName(QStringLiteral("previewPage"));
    // The range stays at one page until the first result reports the source's page count.
    m_page->setRange(1, 1);
    m_status->setObjectName(QStringLiteral("previewStatus"));
    m_status->setWordWrap(true);

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_canvas, 1);
    auto *pages = new QHBoxLayout;
    pages->addWidget(m_pageLabel);
    pages->addWidget(m_page);
    pages->addWidget(m_pageCount);
    pages->addStretch();
    column->addLayout(pages);
    column->addWidget(m_status);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_pageLabel, m_page, m_pageCount})
        widget->setVisible(withPages);
    resize(withPages ? QSize(640, 860) : QSize(860, 680));

    // Each restart call restarts this single-shot timer, so a burst of setting changes yields one
    // computation kSettleMs after the last of them.
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, &WatermarkPreviewWindow::startComputation);
    connect(m_watcher, &QFutureWatcher<Outcome>::finished, this, &WatermarkPreviewWindow::computationFinished);
    // Turning the page makes a new preview through the same settle delay.
    connect(m_page, &QSpinBox::valueChanged, this, &WatermarkPreviewWindow::restart);
    retranslateUi();
}

WatermarkPreviewWindow *WatermarkPreviewWindow::open(WatermarkPreviewWindow *window, MainWindowServices &services,
                                                     bool withPages, QWidget *page, const QList<QWidget *> &settings,
                                                     const std::function<void()> &update)
{
    // Settings are watched only when the window is created, so reopening it does not connect
    // update a second time.
    if (!window) {
        window = new WatermarkPreviewWindow(services, withPages, page);
        WatchSettings(settings, window, update);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// A computation still under way finishes on its worker on its own: it holds nothing of the window.
WatermarkPreviewWindow::~WatermarkPreviewWindow() = default;

void WatermarkPreviewWindow::setCompute(const Compute &compute, const QString &source)
{
    m_compute = compute;
    m_missingInput.clear();
    if (source != m_source) {
        m_source = source;
        // The blocker keeps the page reset from calling restart through valueChanged; restart is
        // called once below.
        const QSignalBlocker quiet(m_page);
        m_page->setValue(1);
    }
    retranslateUi();
    restart();
}

void WatermarkPreviewWindow::showMissingInput(const QString &text)
{
    // With no compute, restart and startComputation return at once, so page turns do nothing until
    // setCompute supplies one again.
    m_compute = {};
    ++m_generation; // whatever is under way was made for other settings
    m_settle->stop();
    m_missingInput = text;
    m_failure = {};
    m_canvas->setPicture({});
    showOutcome();
}

QImage WatermarkPreviewWindow::shownPicture() const
{
    return m_canvas->picture();
}

QString WatermarkPreviewWindow::statusText() const
{
    return m_status->text();
}

void WatermarkPreviewWindow::restart()
{
    if (!m_compute)
        return;
    // The generation is raised now rather than when the timer fires, so a result already under way
    // for the previous settings is dropped when it arrives.
    ++m_generation;
    m_status->setText(tr("正在生成预览……"));
    m_settle->start();
}

void WatermarkPreviewWindow::startComputation()
{
    if (!m_compute)
        return;
    // QtPdf draws one page at a time anyway, and the machine's cores belong to the user's work:
    // one computation at a time, the newest settings next.
    if (m_watcher->isRunning()) {
        m_pending = true;
        return;
    }
    // The function, page and generation are copied into the task, so the worker reads no member of
    // the window; the generation it started under travels back in the Outcome.
    m_watcher->setFuture(QtConcurrent::run([compute = m_compute, page = m_page->value(), generation = m_generation] {
        Outcome outcome;
        outcome.generation = generation;
        try {
            outcome.preview = compute(page);
        } catch (...) {
            // The exception is carried back to the interface thread in the Outcome instead of
            // leaving the worker.
            outcome.failure = std::current_exception();
        }
        return outcome;
    }));
}

void WatermarkPreviewWindow::computationFinished()
{
    const Outcome outcome = m_watcher->result();
    // The follow-up starts before the stale check, since it carries the newest settings. It
    // captures the current generation, so its own result will pass the check below.
    if (m_pending) {
        m_pending = false;
        startComputation();
    }
    if (outcome.generation != m_generation)
        return;
    m_failure = outcome.failure;
    m_canvas->setPicture(outcome.failure ? QImage() : outcome.preview.picture);
    if (!outcome.failure) {
        m_pages = outcome.preview.pageCount;
        // The blocker keeps a smaller maximum that clamps the page number from starting another
        // computation.
        const QSignalBlocker quiet(m_page);
        m_page->setMaximum(std::max(1, m_pages));
    }
    showOutcome();
    emit previewShown();
}

void WatermarkPreviewWindow::showOutcome()
{
    QString text = m_missingInput;
    if (m_failure) {
        try {
            std::rethrow_exception(m_failure);
        } catch (const std::exception &failure) {
            text = JobErrorText(failure, m_services.IsChineseUi());
        }
    }
    m_status->setText(text);
    m_pageCount->setText(m_pages > 0 ? tr("共 %1 页").arg(m_pages) : QString());
}

void WatermarkPreviewWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // While a preview is being made, the status holds the busy text, which showOutcome would
        // overwrite; the finished result is worded in the new language anyway.
        if (!m_settle->isActive() && !m_watcher->isRunning())
            showOutcome();
    }
    QWidget::changeEvent(event);
}

void WatermarkPreviewWindow::retranslateUi()
{
    const QString name = QFileInfo(m_source).fileName();
    setWindowTitle(name.isEmpty() ? tr("水印预览") : tr("水印预览") + QStringLiteral(" - ") + name);
    m_pageLabel->setText(tr("页码"));
}
