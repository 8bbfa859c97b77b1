#pragma once

#include "wordprocessor.h"

#include <memory>

class JobRun;
class MainWindowServices;

// What the Word jobs of the windows share: how they reach the office.

// The office the page's jobs use: shown on the desktop so the user can check and save what the
// job changed; headless where the window system is the offscreen one (no one could see it).
Word::ConnectOptions WordPageConnectOptions();

// Ends an office connection on the run's worker thread, where it was made: its watchdog may be
// waiting on the window for an answer, which a window busy ending it could never give.
struct OfficeOnWorker
{
    JobRun *run = nullptr;
    void operator()(Word::WordProcessor *office) const;
};
using PageOffice = std::unique_ptr<Word::WordProcessor, OfficeOnWorker>;

// Reaches the office for a job of a window on the run's worker thread, with the activity bar
// moving while it starts. The answer limit comes from setup.ini ([Office] AnswerLimitSeconds,
// 120 by default), and an office that shows documents is ended for not answering only when the
// user agrees. When no office can be reached, ends the run, shows "创建word对象失败！" /
// "Failed to create Word object!" (with a blank after the English text where the tool's text has
// one) followed on the next line by why and what to install, and returns none: the job did not
// run, so the caller reports no outcome of its own.
PageOffice ConnectPageOffice(const Word::ConnectOptions &office, JobRun &run, MainWindowServices &services,
                             bool blankAfterNotice = false);

// The office reached for a job of a window as ConnectPageOffice does, but failing with the error
// when none can be reached, for a caller that words that failure itself.
PageOffice ConnectOfficeForRun(const Word::ConnectOptions &office, JobRun &run, MainWindowServices &services);
