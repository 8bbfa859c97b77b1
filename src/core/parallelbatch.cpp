/*
 * Runs a batch's steps on a thread pool of its own. Worker threads take step indices from a shared
 * atomic counter, one at a time. Each worker stores what its step threw, and the step's place in
 * the finish order, under a mutex, then wakes the calling thread. The calling thread waits on that
 * condition and reports progress for each step that has finished. WorkerGuard sets stop and waits
 * for the pool on every way out, so no worker outlives the state or pool it uses.
 */
#include "parallelbatch.h"

#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>

namespace {

// What the workers share with the calling thread.
struct BatchState
{
    QMutex mutex;
    QWaitCondition stepFinished;
    int finished = 0;              // guarded by mutex
    QList<int> finishOrder;        // guarded by mutex
    std::atomic<int> next{0};      // index of the next step to take
    // Workers check this flag only before taking a new index, so a step already started always
    // runs to its end.
    std::atomic<bool> stop{false}; // no new step once set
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

} // namespace

// The error list is sized before any worker starts, so each step writes only its own slot and a
// success stays null.
QList<std::exception_ptr> RunInParallel(int count, const std::function<void(int)> &step, const JobProgress &progress,
                                        const std::function<void(int)> &discard)
{
    QList<std::exception_ptr> errors(count);
    if (progress)
        progress(0, count);
    if (count == 0)
        return errors;

    BatchState state;
    QThreadPool pool;
    // At most one worker per step, and at least one. For example, 8 cores and 3 steps give 3
    // workers. The count is above zero here.
    const int workers = std::clamp(QThread::idealThreadCount(), 1, count);
    pool.setMaxThreadCount(workers);
    const auto work = [&] {
        for (;;) {
            if (state.stop)
                return;
            // Fetch-and-increment hands each index to exactly one worker. Indices at or past count
            // end that worker's loop.
            const int index = state.next++;
            if (index >= count)
                return;
            std::exception_ptr error;
            try {
                step(index);
            } catch (...) {
                error = std::current_exception();
            }
            const QMutexLocker lock(&state.mutex);
            errors[index] = error;
            ++state.finished;
            state.finishOrder.append(index);
            state.stepFinished.wakeOne();
        }
    };
    // The guard is declared after state and pool, so it is destroyed before them. A throw from
    // progress therefore joins the workers before the state they use goes away.
    WorkerGuard guard(state, pool);
    for (int i = 0; i < workers; ++i)
        pool.start(work);

    int reported = 0;
    while (reported < count) {
        int finished = 0;
        {
            QMutexLocker lock(&state.mutex);
            // The loop guards against spurious wakeups: it waits until at least one more step has
            // finished than has been reported.
            while (state.finished == reported)
                state.stepFinished.wait(&state.mutex);
            finished = state.finished;
        }
        // Several steps can finish during one wait, so each one gets its own progress call.
        while (reported < finished) {
            ++reported;
            if (!progress)
                continue;
            try {
                progress(reported, count);
            } catch (...) {
                state.stop = true;
                // Once the pool is done, no worker can add to finishOrder, so the list is
                // complete. If progress(5, count) throws, the steps from finishOrder position 5
                // onward (the sixth to finish and later) are discarded. A step that threw has no
                // result, so it is skipped.
                pool.waitForDone();
                for (qsizetype i = reported; i < state.finishOrder.size(); ++i) {
                    const int index = state.finishOrder.at(i);
                    if (discard && !errors.at(index))
                        discard(index);
                }
                throw;
            }
        }
    }
    return errors;
}
