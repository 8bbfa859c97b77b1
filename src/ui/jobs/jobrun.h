#pragma once

#include "jobprogress.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class MainWindowServices;
class QProgressBar;
class QThread;

// One job run from a window, from its start button to its outcome, as a scope: while a JobRun
// lives, no other job of any window starts, the given controls (the start buttons) are disabled,
// and the indicators the job asked for are shown. end() or the destructor puts all of it back,
// also when the job throws: the busy indicator and the activity bar go, the progress bar and the
// Cancel button are hidden, the controls come back as they were.
//
// The job's own work goes through work(): it runs on the run's worker thread while the interface
// thread waits in an event loop of its own, so the window moves, repaints, switches pages and
// answers the menu. A start handler thus still reads as one sequence (check the input, work,
// tell the outcome); every way back into it while it waits is closed: the start buttons are
// disabled, every start checks started(), and the windows ask before they close.
//
// A window creates one at the top of a start handler, before its input checks, and returns at
// once when started() is false: another job holds the program, and this start is refused
// without any sign (the busy indicator already shows that the program is at work).
class JobRun
{
public:
    // What the steps of a job are, for the notice of a cancelled run.
    enum class Unit { Pages, Files, Pictures };

    JobRun(MainWindowServices &services, const QList<QWidget *> &controls);
    ~JobRun();
    JobRun(const JobRun &) = delete;
    JobRun &operator=(const JobRun &) = delete;

    bool started() const { return m_started; }

    // Shows the busy indicator until the end; a second call changes nothing. May be called from
    // the job.
    void showBusy();

    // Shows the endless activity bar, for work whose length is not known yet (starting the
    // office); the first progress step replaces it by the progress bar. May be called from the job.
    void showActivity();

    // Shows the progress on this bar instead of the main window's (a window with a bar of its own).
    void showProgressOn(QProgressBar *bar);

    // Shows the Cancel button beside the progress bar until the end, for a job of several steps.
    void allowCancel();

    // The job's progress callback, safe to call from any thread. Its first step sets the progress
    // bar's range, hides the activity bar and shows the progress bar; every step moves the bar.
    // Throws JobError of kind Cancelled once cancel() was called, so the job stops at its next step.
    JobProgress progress();

    // For waits of unknown length (the office starting): throws like progress() once cancelled.
    std::function<void()> waiting();

    // Runs the job on the worker thread and returns its result, or throws what it threw, while
    // the window goes on. All work of one run happens on the same thread (an office connection
    // belongs to the thread that made it).
    template <typename Job>
    std::invoke_result_t<Job> work(Job &&job)
    {
        using Result = std::invoke_result_t<Job>;
        if constexpr (std::is_void_v<Result>) {
            runOnWorker(std::function<void()>(std::forward<Job>(job)));
        } else {
            std::optional<Result> result;
            runOnWorker([&] { result.emplace(job()); });
            return std::move(*result);
        }
    }

    // Runs a step on the interface thread and waits for it: for a question the job has to ask in
    // its middle. From the interface thread itself it just runs the step.
    void onInterfaceThread(const std::function<void()> &step);

    // Asks the job to stop at its next step or wait; the Cancel button greys and the progress bar
    // says so. From the interface thread.
    void cancel();
    bool isCancelled() const { return m_state->cancelled.load(); }

    // The notice of a run stopped by cancel(): how many steps were done of how many, e.g.
    // "已完成 12 / 300 页，已取消".
    QString cancelledText(Unit unit, bool chineseUi) const;

    // Puts the window back now, so the outcome is shown on a window at rest. Safe to call twice.
    void end();

    // Runs once the run is over and its outcome told, when the JobRun goes: a window closed
    // during the job closes then.
    void afterRun(std::function<void()> step) { m_afterRun = std::move(step); }

private:
    // What the worker's callbacks share with the window; they may outlive neither the run nor its
    // interface-thread context, which drops their pending calls when it goes.
    struct SharedState
    {
        std::atomic<bool> cancelled = false;
        std::atomic<int> done = 0;
        std::atomic<int> total = 0;
        std::atomic<bool> barUpdatePending = false;
    };

    void runOnWorker(const std::function<void()> &job);
    void onInterface(std::function<void()> step);
    void updateBar();
    void throwIfCancelled() const;

    MainWindowServices &m_services;
    QList<std::pair<QPointer<QWidget>, bool>> m_controls; // with their enabled state before
    QPointer<QProgressBar> m_bar;
    std::shared_ptr<SharedState> m_state = std::make_shared<SharedState>();
    QObject m_interfaceContext;
    std::unique_ptr<QThread> m_worker;
    QObject *m_workerContext = nullptr;
    std::function<void()> m_afterRun;
    bool m_started = false;
    bool m_busy = false;
    bool m_ended = false;
    bool m_cancellable = false;
};

// True when the failure is the stop the user asked for, not an error of the job.
bool IsCancellation(const std::exception &failure);
