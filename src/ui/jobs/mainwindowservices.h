#pragma once

class IniFile;
class JobRun;
class Notices;
class QAbstractButton;
class QProgressBar;
class QWidget;
class Shell;

// What the tool pages need from the main window: the interface language, the notices, the
// desktop shell, the settings file, the busy indicator and the status bar's progress
// indicators. The main window implements it; page tests pass a fake.
class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    // True while Simplified Chinese is the interface language; messages are chosen by it at
    // the moment they are shown.
    virtual bool IsChineseUi() const = 0;

    virtual Notices &notices() = 0;
    virtual Shell &shell() = 0;
    virtual IniFile &settings() = 0;

    // 1 shows the busy indicator, 0 hides it, any value repaints it; no nesting (JobRun makes
    // sure only one job of the window uses it).
    virtual void SetBusy(int state) = 0;

    // The status bar's progress bar (hidden until a job shows it) and endless activity bar.
    virtual QProgressBar *progressBar() = 0;
    virtual QWidget *activityBar() = 0;
    // The Cancel button beside the progress bar, hidden until a job of several steps shows it.
    virtual QAbstractButton *cancelButton() = 0;

    // True while a job runs (a JobRun holds the windows); no other job may start.
    bool isJobRunning() const { return m_run != nullptr; }
    // The run that holds the windows, so a window that closes can stop it first.
    JobRun *currentRun() const { return m_run; }

private:
    friend class JobRun;
    JobRun *m_run = nullptr;
};
