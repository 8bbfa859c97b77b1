#pragma once

#include "jobprogress.h"

// SIGINT and SIGTERM stop a command as Cancel stops a job in the window: at the job's next page,
// file or office call, with what was finished kept and nothing partial left; the command then
// exits with 130.
namespace Cli {

constexpr int kStoppedExitCode = 130;

// Installs the handlers; from then on a signal only marks the command as stopped.
void watchStopSignals();

// True once SIGINT or SIGTERM arrived.
bool stopRequested();

// The progress callback every job of the command line gets: it reports nothing and throws
// JobError of kind Cancelled once a stop signal arrived.
JobProgress stopOnSignal();

} // namespace Cli
