#pragma once

#include "capturingnotices.h"
#include "inifile.h"
#include "jobs/mainwindowservices.h"
#include "shell.h"
#include "widgets/activitybar.h"

#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

// What the main window gives a page when a job runs from it, recording what the job asks of
// it: busy-indicator calls (with the progress bar's minimum, maximum and value at each "on"),
// notices, boxes and balloons with all their parameters (with whether the activity and progress
// bars showed at each box), shell requests, while settings go to a real file.
class RunServices final : public MainWindowServices
{
public:
    explicit RunServices(const QString &settingsPath)
        : m_settings(settingsPath)
    {
        gauge.hide();
        cancel.hide();
        activity.hide();
        captured.onShown = [this] { barsAtBox.append({!activity.isHidden(), !gauge.isHidden()}); };
    }

    bool IsChineseUi() const override { return chinese; }
    Notices &notices() override { return captured; }
    Shell &shell() override { return recordingShell; }
    IniFile &settings() override { return m_settings; }
    void SetBusy(int state) override
    {
        busyCalls.append(state);
        if (state == 1)
            gaugeAtBusy = {gauge.minimum(), gauge.maximum(), gauge.value()};
    }
    QProgressBar *progressBar() override { return &gauge; }
    QWidget *activityBar() override { return &activity; }
    QAbstractButton *cancelButton() override { return &cancel; }

    bool chinese = true;
    QList<int> busyCalls;
    QList<int> gaugeAtBusy;
    QList<std::pair<bool, bool>> barsAtBox; // activity bar shown, progress bar shown
    CapturingNotices captured;
    RecordingShell recordingShell;
    QProgressBar gauge;
    ActivityBar activity;
    QPushButton cancel;

private:
    IniFile m_settings;
};
