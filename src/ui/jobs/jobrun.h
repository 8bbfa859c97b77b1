#pragma once

#include "jobprogress.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class MainWindowServices;

// One job run from a window, from its start button to its outcome, as a scope: while a JobRun
// lives, no other job of the window starts, the given controls (the start buttons) are
// disabled, and the indicators the job asked for are shown. end() or the destructor puts all of
// it back, also when the job throws: the busy indicator and the activity bar go, the progress
// bar is hidden, the controls come back as they were.
//
// A window creates one at the top of a start handler, before its input checks, and returns at
// once when started() is false: another job of the window holds it, and this start is refused
// without any sign (the busy indicator already shows that the program is at work).
class JobRun
{
public:
    JobRun(MainWindowServices &services, const QList<QWidget *> &controls);
    ~JobRun();
    JobRun(const JobRun &) = delete;
    JobRun &operator=(const JobRun &) = delete;

    bool started() const { return m_started; }

    // Shows the busy indicator until the end; a second call changes nothing.
    void showBusy();

    // Shows the endless activity bar, for work whose length is not known yet (starting the
    // office); the first progress step replaces it by the progress bar.
    void showActivity();

    // The job's progress callback. Its first call (0, total) sets the progress bar's range, hides
    // the activity bar and shows the progress bar; every call moves the bar and lets the window
    // process its events, so it repaints and a Cancel button can be pressed. Throws JobError of
    // kind Cancelled once cancel() was called.
    JobProgress progress();

    // For waits of unknown length (the office starting): lets the window process its events, so
    // the activity bar moves and the window paints. Throws like progress() once cancelled.
    std::function<void()> waiting();

    // Asks the job to stop at its next progress step or wait.
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

    // Puts the window back now, so the outcome is shown on a window at rest. Safe to call twice.
    void end();

private:
    void throwIfCancelled() const;

    MainWindowServices &m_services;
    QList<std::pair<QPointer<QWidget>, bool>> m_controls; // with their enabled state before
    bool m_started = false;
    bool m_busy = false;
    bool m_ended = false;
    bool m_cancelled = false;
};
