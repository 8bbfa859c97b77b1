#pragma once

#include "capturingnotices.h"
#include "inifile.h"
#include "main/mainwindowservices.h"
#include "shell.h"

#include <QProgressBar>
#include <QWidget>

// What the main window gives a page when a job runs from it, recording what the job asks of
// it: busy-indicator calls, notices and balloons with all their parameters, shell requests, and
// the status bar's progress bar, while settings go to a real file.
class RunServices final : public MainWindowServices
{
public:
    explicit RunServices(const QString &settingsPath)
        : m_settings(settingsPath)
    {
    }

    bool IsChineseUi() const override { return chinese; }
    Notices &notices() override { return captured; }
    Shell &shell() override { return recordingShell; }
    IniFile &settings() override { return m_settings; }
    void SetBusy(int state) override { busyCalls.append(state); }
    QProgressBar *gauge1() override { return &gauge; }
    QWidget *scGPActivityBar1() override { return &activity; }

    bool chinese = true;
    QList<int> busyCalls;
    CapturingNotices captured;
    RecordingShell recordingShell;
    QProgressBar gauge;
    QWidget activity;

private:
    IniFile m_settings;
};
