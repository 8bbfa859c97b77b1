#pragma once

#include "joberror.h"
#include "jobprogress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Runs one watermarking step over many pictures on all cores. Each worker thread holds one
// picture at a time, so memory stays at a few pictures whatever the batch's size.

struct PictureTask
{
    QString source;
    QString target;
};

// Reads source and writes target; throws (JobError, ...) when that picture fails. Called
// from worker threads, so it must not touch shared state.
using PictureStep = std::function<void(const QString &source, const QString &target)>;

// Runs step on every task and returns, for each task in order, nothing when it succeeded, else
// why it failed (JobErrorFrom, about the task's source). A failing picture does not stop the
// others. progress is called on the calling thread only: (0, total) first, then once per finished
// picture in the order they finish. If progress throws, the pictures under way are finished, no
// new one starts, and the exception goes on.
using PictureOutcomes = QList<std::optional<JobError>>;

PictureOutcomes RunPictureBatch(const QList<PictureTask> &tasks, const PictureStep &step,
                            const JobProgress &progress);
