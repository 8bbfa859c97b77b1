#pragma once

// Stand-ins for what the main window gives its pages, so page tests run without the window:
// the language flag, captured notices, a recorded shell, a settings file in a temporary
// folder, and dialogs that answer from a queue instead of waiting for a person.

#include "capturingnotices.h"
#include "inifile.h"
#include "jobs/mainwindowservices.h"
#include "pagekit/filedialogs.h"
#include "shell.h"

#include <QProgressBar>
#include <QPushButton>
#include <QQueue>
#include <QTemporaryDir>

class FakeServices final : public MainWindowServices
{
public:
    FakeServices()
        : m_settings(m_folder.filePath(QStringLiteral("setup.ini")))
    {
    }

    bool IsChineseUi() const override { return chinese; }
    Notices &notices() override { return m_notices; }
    Shell &shell() override { return shellInUse ? *shellInUse : m_shell; }
    IniFile &settings() override { return m_settings; }
    void SetBusy(int state) override { busyCalls.append(state); }
    QProgressBar *progressBar() override { return &m_gauge; }
    QWidget *activityBar() override { return &m_activity; }
    QAbstractButton *cancelButton() override { return &cancel; }

    bool chinese = true;
    QList<int> busyCalls;
    QPushButton cancel;
    Shell *shellInUse = nullptr; // another shell than the recording one, e.g. a desktop that fails

private:
    QTemporaryDir m_folder;
    IniFile m_settings;
    CapturingNotices m_notices;
    RecordingShell m_shell;
    QProgressBar m_gauge;
    QWidget m_activity;
};

// Answers each dialog with the next queued answer (an empty one is a cancel) and remembers the
// filters it was shown with.
class FakeFileDialogs final : public FileDialogs
{
public:
    QString openFile(QWidget *, const QString &filter) override
    {
        filters.append(filter);
        return answers.isEmpty() ? QString() : answers.dequeue();
    }
    QStringList openPictures(QWidget *, const QString &filter) override
    {
        filters.append(filter);
        const QString answer = answers.isEmpty() ? QString() : answers.dequeue();
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    }
    void setPictureMultiSelect(bool several) override { multi = several; }
    bool pictureMultiSelect() const override { return multi; }
    QString pickFolder(QWidget *) override
    {
        filters.append(QStringLiteral("<folder>"));
        return answers.isEmpty() ? QString() : answers.dequeue();
    }

    QQueue<QString> answers;
    QStringList filters;
    bool multi = false;
};
