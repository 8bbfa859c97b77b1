#include "jobrun.h"

#include "joberror.h"
#include "mainwindowservices.h"

#include <QCoreApplication>
#include <QProgressBar>

JobRun::JobRun(MainWindowServices &services, const QList<QWidget *> &controls)
    : m_services(services)
{
    if (m_services.isJobRunning())
        return;
    m_started = true;
    m_services.m_jobRunning = true;
    for (QWidget *control : controls) {
        m_controls.append({control, control->isEnabled()});
        control->setEnabled(false);
    }
}

JobRun::~JobRun()
{
    end();
}

void JobRun::showBusy()
{
    if (m_busy || !m_started || m_ended)
        return;
    m_busy = true;
    m_services.SetBusy(1);
}

void JobRun::showActivity()
{
    if (!m_started || m_ended)
        return;
    m_services.progressBar()->hide();
    m_services.activityBar()->show();
}

JobProgress JobRun::progress()
{
    return [this](int done, int total) {
        QProgressBar *gauge = m_services.progressBar();
        if (done == 0) {
            gauge->setRange(0, total);
            m_services.activityBar()->hide();
            gauge->show();
        }
        gauge->setValue(done);
        QCoreApplication::processEvents();
        throwIfCancelled();
    };
}

std::function<void()> JobRun::waiting()
{
    return [this] {
        QCoreApplication::processEvents();
        throwIfCancelled();
    };
}

void JobRun::end()
{
    if (!m_started || m_ended)
        return;
    m_ended = true;
    m_services.activityBar()->hide();
    m_services.progressBar()->hide();
    if (m_busy)
        m_services.SetBusy(0);
    for (const auto &[control, enabled] : std::as_const(m_controls)) {
        if (control)
            control->setEnabled(enabled);
    }
    m_services.m_jobRunning = false;
}

void JobRun::throwIfCancelled() const
{
    if (m_cancelled)
        throw JobError(JobError::Kind::Cancelled, JobError::Subject::File);
}
