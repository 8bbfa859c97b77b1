#include "picturebatch.h"

#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <exception>

namespace {

// What the workers share with the calling thread.
struct BatchState
{
    QMutex mutex;
    QWaitCondition pictureFinished;
    int finished = 0;                // guarded by mutex
    std::atomic<int> next{0};        // index of the next task to take
    std::atomic<bool> stop{false};   // no new picture once set
};

// Makes sure no worker outlives the batch, also when progress throws.
class WorkerGuard
{
public:
    WorkerGuard(BatchState &state, QThreadPool &pool)
        : m_state(state)
        , m_pool(pool)
    {
    }
    ~WorkerGuard()
    {
        m_state.stop = true;
        m_pool.waitForDone();
    }
    WorkerGuard(const WorkerGuard &) = delete;
    WorkerGuard &operator=(const WorkerGuard &) = delete;

private:
    BatchState &m_state;
    QThreadPool &m_pool;
};

JobError failureOf(const std::exception_ptr &error, const QString &source)
{
    try {
        std::rethrow_exception(error);
    } catch (const JobError &e) {
        return e;
    } catch (const std::exception &e) {
        return JobError(JobError::Kind::Other, JobError::Subject::Picture, source, QString::fromUtf8(e.what()));
    } catch (...) {
        return JobError(JobError::Kind::Other, JobError::Subject::Picture, source, QStringLiteral("unknown error"));
    }
}

} // namespace

PictureOutcomes RunPictureBatch(const QList<PictureTask> &tasks, const PictureStep &step,
                                const JobProgress &progress)
{
    const int total = static_cast<int>(tasks.size());
    PictureOutcomes outcomes(total);
    if (progress)
        progress(0, total);
    if (total == 0)
        return outcomes;

    BatchState state;
    QThreadPool pool;
    const int workers = std::clamp(QThread::idealThreadCount(), 1, total);
    pool.setMaxThreadCount(workers);
    const auto work = [&] {
        for (;;) {
            if (state.stop)
                return;
            const int index = state.next++;
            if (index >= total)
                return;
            std::optional<JobError> failure;
            try {
                step(tasks[index].source, tasks[index].target);
            } catch (...) {
                failure = failureOf(std::current_exception(), tasks[index].source);
            }
            const QMutexLocker lock(&state.mutex);
            outcomes[index] = failure;
            ++state.finished;
            state.pictureFinished.wakeOne();
        }
    };
    WorkerGuard guard(state, pool);
    for (int i = 0; i < workers; ++i)
        pool.start(work);

    int reported = 0;
    while (reported < total) {
        int finished = 0;
        {
            QMutexLocker lock(&state.mutex);
            while (state.finished == reported)
                state.pictureFinished.wait(&state.mutex);
            finished = state.finished;
        }
        while (reported < finished) {
            ++reported;
            if (progress)
                progress(reported, total);
        }
    }
    return outcomes;
}
