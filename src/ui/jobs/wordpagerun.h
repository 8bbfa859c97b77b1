#pragma once

#include "wordprocessor.h"

#include <memory>

class JobRun;
class MainWindowServices;

// What the Word batch page's jobs share beyond the page itself: how they reach the office.

// The office the page's jobs use: shown on the desktop so the user can check and save what the
// job changed; headless where the window system is the offscreen one (no one could see it).
Word::ConnectOptions WordPageConnectOptions();

// Reaches the office for a job of the page, keeping the window painted (and the activity bar
// moving) while it starts. When no office can be reached, ends the run, shows "创建word对象失败！" /
// "Failed to create Word object!" (with a blank after the English text where the tool's text has
// one) followed on the next line by why and what to install, and returns none: the job did not
// run, so the caller reports no outcome of its own.
std::unique_ptr<Word::WordProcessor> ConnectPageOffice(const Word::ConnectOptions &office, JobRun &run,
                                                       MainWindowServices &services, bool blankAfterNotice = false);
