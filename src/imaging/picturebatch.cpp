/*
 * Adapts RunInParallel to picture tasks. Each index runs the step on one task, and each captured
 * exception becomes a JobError about that task's source, while a success leaves its slot empty.
 */
#include "picturebatch.h"

#include "parallelbatch.h"

#include <QFile>

PictureOutcomes RunPictureBatch(const QList<PictureTask> &tasks, const PictureStep &step,
                                const JobProgress &progress)
{
    const QList<std::exception_ptr> errors = RunInParallel(
        static_cast<int>(tasks.size()),
        [&](int index) { step(tasks.at(index).source, tasks.at(index).target); }, progress,
        // A picture written after the user cancelled was not counted as done: it goes.
        [&](int index) { QFile::remove(tasks.at(index).target); });
    PictureOutcomes outcomes(errors.size());
    for (qsizetype i = 0; i < errors.size(); ++i) {
        if (errors.at(i))
            outcomes[i] = JobErrorFrom(errors.at(i), JobError::Subject::Picture, tasks.at(i).source);
    }
    return outcomes;
}
