#pragma once

#include "jobprogress.h"

#include <QList>

#include <exception>
#include <functional>

// Runs the independent steps of a batch (pictures of a folder, PDFs of a folder) on all cores.
// Each worker thread does one step at a time, so memory stays at a few files whatever the
// batch's size.

// Calls step(i) for every i in 0 … count − 1 and returns, for each i, what that step threw (null
// when it succeeded). A failing step does not stop the others. step runs on worker threads and
// must not touch shared state. progress is called on the calling thread only: (0, count) first,
// then once per finished step in the order they finish. If progress throws (the user cancelled),
// no new step starts, the steps under way are finished, discard(i) is called on the calling
// thread for each step that succeeded after the last one progress was told of (its result is no
// longer wanted and must go), and the exception goes on.
QList<std::exception_ptr> RunInParallel(int count, const std::function<void(int index)> &step,
                                        const JobProgress &progress,
                                        const std::function<void(int index)> &discard = {});
