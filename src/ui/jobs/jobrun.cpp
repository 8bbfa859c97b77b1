/*
 * Implements JobRun, the scope of one job. The constructor claims the services' single run slot
 * and disables the controls. The show and allow methods switch indicators on, and work() hands the
 * job to a worker thread through runOnWorker. end(), also called from the destructor, undoes each
 * change once. Calls from the worker reach the interface by queued invocations on
 * m_interfaceContext, while the progress counts and the cancel flag live in an atomic SharedState.
 */
#include "jobrun.h"

#include "joberror.h"
#include "mainwindowservices.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QThread>

namespace {

// Compares the calling thread with the application object's thread, so a QCoreApplication must
// already exist.
bool isInterfaceThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

JobRun::JobRun(MainWindowServices &services, const QList<QWidget *> &controls)
    : m_services(services)
    , m_bar(services.progressBar())
{
    // A refused run keeps m_started false, which makes the show methods, allowCancel, cancel,
    // updateBar and end return early without touching the window.
    if (m_services.isJobRunning())
        return;
    m_started = true;
    // Publishing the run makes isJobRunning true for every window until end() clears it.
    m_services.m_run = this;
    for (QWidget *control : controls) {
        // Each control's earlier state is kept, so end() leaves disabled any control that was
        // already disabled before the run.
        m_controls.append({control, control->isEnabled()});
        control->setEnabled(false);
    }
}

JobRun::~JobRun()
{
    // The window is put back first. The worker thread is then stopped and joined before the object
    // goes, and its context is deleted by the deleteLater connected to finished. afterRun runs
    // last, after both.
    end();
    if (m_worker) {
        m_worker->quit();
        m_worker->wait();
    }
    if (m_afterRun)
        m_afterRun();
}

void JobRun::onInterface(std::function<void()> step)
{
    // On the interface thread the step runs at once. From the worker it is queued on
    // m_interfaceContext, runs in the interface event loop (runOnWorker's wait loop during work),
    // and is dropped if the context is destroyed first.
    if (isInterfaceThread())
        step();
    else
        QMetaObject::invokeMethod(&m_interfaceContext, std::move(step), Qt::QueuedConnection);
}

void JobRun::showBusy()
{
    onInterface([this] {
        if (m_busy || !m_started || m_ended)
            return;
        m_busy = true;
        m_services.SetBusy(1);
    });
}

void JobRun::showActivity()
{
    onInterface([this] {
        if (!m_started || m_ended)
            return;
        m_services.progressBar()->hide();
        m_services.activityBar()->show();
    });
}

void JobRun::showProgressOn(QProgressBar *bar)
{
    m_bar = bar;
}

void JobRun::allowCancel()
{
    // A second call returns here, so the clicked signal is never connected twice. The button
    // starts greyed if cancel() already ran.
    if (!m_started || m_ended || m_cancellable)
        return;
    m_cancellable = true;
    QAbstractButton *button = m_services.cancelButton();
    button->setEnabled(!isCancelled());
    button->show();
    QObject::connect(button, &QAbstractButton::clicked, &m_interfaceContext, [this] { cancel(); });
}

JobProgress JobRun::progress()
{
    return [this](int done, int total) {
        m_state->done.store(done);
        m_state->total.store(total);
        // Both counts are stored before the thread check, so whichever updateBar runs reads the
        // latest step.
        if (isInterfaceThread())
            updateBar();
        else if (!m_state->barUpdatePending.exchange(true))
            // Only the latest step counts: a job of many small steps posts one update at a time.
            QMetaObject::invokeMethod(&m_interfaceContext, [this] { updateBar(); }, Qt::QueuedConnection);
        // The check comes after the update, so the bar shows the step that was reached before the
        // job is stopped.
        throwIfCancelled();
    };
}

void JobRun::updateBar()
{
    // The flag is cleared before reading the counts, so a step arriving during this update posts a
    // fresh one.
    m_state->barUpdatePending.store(false);
    if (!m_started || m_ended || !m_bar)
        return;
    m_services.activityBar()->hide();
    m_bar->show();
    // The bar shows done out of total; for example, done 12 of total 300 fills it to 4%.
    m_bar->setRange(0, m_state->total.load());
    m_bar->setValue(m_state->done.load());
}

std::function<void()> JobRun::waiting()
{
    return [this] { throwIfCancelled(); };
}

void JobRun::runOnWorker(const std::function<void()> &job)
{
    // The worker thread is created on the first work() and reused for every later one, so all the
    // run's work shares one thread.
    if (!m_worker) {
        m_worker = std::make_unique<QThread>();
        m_worker->setObjectName(QStringLiteral("job"));
        m_workerContext = new QObject;
        m_workerContext->moveToThread(m_worker.get());
        QObject::connect(m_worker.get(), &QThread::finished, m_workerContext, &QObject::deleteLater);
        m_worker->start();
    }
    // The lambda captures wait and failure by reference. They stay valid because exec() returns
    // only after the queued quit that the job posts last.
    QEventLoop wait;
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        m_workerContext,
        [&] {
            try {
                job();
            } catch (...) {
                // Whatever the job throws is carried back and rethrown on the interface thread,
                // after the wait loop ends.
                failure = std::current_exception();
            }
            // The last step's update may still be on its way; it lands before the wait ends.
            QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    wait.exec();
    if (failure)
        std::rethrow_exception(failure);
}

void JobRun::onInterfaceThread(const std::function<void()> &step)
{
    // BlockingQueuedConnection holds the worker until the step returns. Called from the interface
    // thread it would wait for itself, so that thread runs the step directly.
    if (isInterfaceThread())
        step();
    else
        QMetaObject::invokeMethod(&m_interfaceContext, step, Qt::BlockingQueuedConnection);
}

void JobRun::cancel()
{
    // The exchange makes only the first cancel take effect; later calls return here.
    if (!m_started || m_ended || m_state->cancelled.exchange(true))
        return;
    m_services.cancelButton()->setEnabled(false);
    if (m_bar)
        m_bar->setFormat(m_services.IsChineseUi() ? QStringLiteral("正在取消…") : QStringLiteral("Cancelling…"));
}

// Reads the counts at the time of the call. For example, 12 of 300 with Unit::Files gives "12 of
// 300 files done, cancelled".
QString JobRun::cancelledText(Unit unit, bool chineseUi) const
{
    const int done = m_state->done.load();
    const int total = m_state->total.load();
    if (chineseUi) {
        const QString measure = unit == Unit::Pages   ? QStringLiteral("页")
                                : unit == Unit::Files ? QStringLiteral("个文件")
                                                      : QStringLiteral("张图片");
        return QStringLiteral("已完成 %1 / %2 %3，已取消").arg(done).arg(total).arg(measure);
    }
    const QString measure = unit == Unit::Pages   ? QStringLiteral("pages")
                            : unit == Unit::Files ? QStringLiteral("files")
                                                  : QStringLiteral("pictures");
    return QStringLiteral("%1 of %2 %3 done, cancelled").arg(done).arg(total).arg(measure);
}

void JobRun::end()
{
    if (!m_started || m_ended)
        return;
    m_ended = true;
    m_services.activityBar()->hide();
    if (m_bar) {
        m_bar->hide();
        // Removes the cancelling text that cancel() put on the bar.
        m_bar->resetFormat();
    }
    m_services.progressBar()->hide();
    if (m_cancellable) {
        QAbstractButton *button = m_services.cancelButton();
        // Drops only this run's connections to the button, so the next run's allowCancel connects
        // afresh.
        QObject::disconnect(button, nullptr, &m_interfaceContext, nullptr);
        button->hide();
        button->setEnabled(true);
    }
    if (m_busy)
        m_services.SetBusy(0);
    for (const auto &[control, enabled] : std::as_const(m_controls)) {
        // The QPointer is null for a control deleted during the run, which is then skipped.
        if (control)
            control->setEnabled(enabled);
    }
    m_services.m_run = nullptr;
}

void JobRun::throwIfCancelled() const
{
    if (m_state->cancelled.load())
        throw JobError(JobError::Kind::Cancelled, JobError::Subject::File);
}

bool IsCancellation(const std::exception &failure)
{
    const auto *error = dynamic_cast<const JobError *>(&failure);
    return error && error->kind() == JobError::Kind::Cancelled;
}
