#pragma once

#include <QString>

#include <functional>

// Starting our own LibreOffice: its private profile, the pipe it listens on and its process.
// Always a private profile: with the user's own one, a start request would be handed to the
// user's running office, and ending ours would close the user's work.
namespace Word::LibreOfficeProcess {

// The profile folder used when the caller names none (per-user application data).
QString defaultProfileFolder();

// The pipe name our office of this profile listens on; the same folder always gives the same
// name, so a later job finds the office an earlier one started.
QString pipeName(const QString &profileFolder);

// Seeds a new profile so the first start skips the office's graphics self-tests (about 4 s each
// start otherwise). An existing profile is left as it is. Throws JobError (OfficeUnavailable)
// when the folder cannot be written.
void seedProfile(const QString &profileFolder);

// Starts the office detached, listening on the pipe, its output sent to /dev/null; returns its
// process id. Without `visible` it runs headless and invisible. Throws JobError
// (OfficeUnavailable).
qint64 start(const QString &profileFolder, const QString &pipe, bool visible);

// Whether an office of this profile runs already (starting, or too busy to answer on its pipe
// yet). A second start would only hand its request over to that office.
bool isRunningWithProfile(const QString &profileFolder);

// Whether a process id still names a running (not zombie) process.
bool isAlive(qint64 pid);

// Waits up to timeoutMs for the process to end, calling whileWaiting meanwhile when given; true
// when it has ended.
bool waitForExit(qint64 pid, int timeoutMs, const std::function<void()> &whileWaiting = {});

// Ends the process and everything it started (the launcher starts the office as its child).
void kill(qint64 pid);

} // namespace Word::LibreOfficeProcess
