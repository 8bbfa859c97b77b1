#include "picturebatch.h"

#include "parallelbatch.h"

namespace {

JobError failureOf(const std::exception_ptr &error, const QString &source)
{
    try {
        std::rethrow_exception(error);
    } catch (const JobError &e) {
        return e;
    } catch (const std::exception &e) {
        return JobError(JobError::Kind::Other, JobError::Subject::Picture, source, QString::fromUtf8(e.what()));
    } catch (...) {
        return JobError(JobError::Kind::Other, JobError::Subject::Picture, source, QStringLiteral("unknown error"));
    }
}

} // namespace

PictureOutcomes RunPictureBatch(const QList<PictureTask> &tasks, const PictureStep &step,
                                const JobProgress &progress)
{
    const QList<std::exception_ptr> errors = RunInParallel(
        static_cast<int>(tasks.size()),
        [&](int index) { step(tasks.at(index).source, tasks.at(index).target); }, progress);
    PictureOutcomes outcomes(errors.size());
    for (qsizetype i = 0; i < errors.size(); ++i) {
        if (errors.at(i))
            outcomes[i] = failureOf(errors.at(i), tasks.at(i).source);
    }
    return outcomes;
}
