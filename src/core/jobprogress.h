#pragma once

#include <functional>

// How a job reports its progress: called with the number of steps done (pages, files,
// occurrences) and the number of steps in all, once before the first step and after each one.
// The window passes a callback that moves its progress bar and lets the event loop run once;
// the command line passes none.
using JobProgress = std::function<void(int done, int total)>;
