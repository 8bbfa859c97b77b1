/*
 * Signal handlers only set a sig_atomic_t flag, which is all a handler may safely touch;
 * stopRequested reads it, and the callback from stopOnSignal polls it and throws a Cancelled
 * JobError between steps.
 */
#include "stopsignals.h"

#include "joberror.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void markStopped(int)
{
    g_stopRequested = 1;
}

} // namespace

void Cli::watchStopSignals()
{
    std::signal(SIGINT, markStopped);
    std::signal(SIGTERM, markStopped);
}

bool Cli::stopRequested()
{
    return g_stopRequested != 0;
}

JobProgress Cli::stopOnSignal()
{
    return [](int, int) {
        if (stopRequested())
            throw ::JobError(::JobError::Kind::Cancelled, ::JobError::Subject::File);
    };
}
