#include "imagewatermarkjob.h"

#include "docxpackage.h"
#include "filehelpers.h"
#include "imagefiles.h"
#include "joberror.h"
#include "picturebatch.h"
#include "sealwatermark.h"
#include "textwatermark.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

namespace {

// The step for one picture. The seal is read here, once, so a seal that cannot be read ends the
// job before anything is written.
PictureStep makeStep(const ImageWatermarkOptions &options)
{
    if (options.mode == ImageWatermarkMode::Seal) {
        const QImage seal = LoadSealPicture(options.sealPath);
        const SealPosition position = options.position;
        return [seal, position](const QString &source, const QString &target) {
            AddWatermarkToImage(source, seal, target, position);
        };
    }
    const TextWatermarkStyle style{options.fontFamily, options.color, options.angle, options.chineseDefaults};
    return [style, text = options.text, rows = options.rows](const QString &source, const QString &target) {
        SaveJpg88(source, target, text, rows, style);
    };
}

void makeOutputFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw JobError(JobError::Kind::CannotCreateFolder, JobError::Subject::Folder, folder);
}

} // namespace

ImageWatermarkResult WatermarkDocxPictures(const QString &docxPath, const QString &outputFolder,
                                           const ImageWatermarkOptions &options,
                                           const JobProgress &progress, const QDateTime &when)
{
    FileHelpers::RequireFileNotInUse(docxPath, JobError::Subject::WordDocument);
    const QString output = DocxOutputName(outputFolder, docxPath, options.chineseDefaults, when);
    const PictureStep step = makeStep(options);
    const DocxPackage package(docxPath);
    makeOutputFolder(outputFolder);
    // The pictures are copied out under names of our own into a private folder: nothing taken
    // from the package decides where a file goes.
    const QTemporaryDir work;
    if (!work.isValid())
        throw JobError(JobError::Kind::CannotCreateFolder, JobError::Subject::Folder, QDir::tempPath(), work.errorString());

    const QStringList names = package.entryNames();
    QMap<int, JobFailure> failures; // by entry index, to report them in the package's order
    QList<PictureTask> tasks;
    QList<int> taskEntries;
    for (const int index : package.mediaPictures()) {
        const QString suffix = QFileInfo(names.at(index)).suffix();
        const QString number = QString::number(tasks.size() + failures.size());
        const QString source = work.filePath(QStringLiteral("in-") + number + u'.' + suffix);
        try {
            package.extractEntry(index, source);
        } catch (const JobError &error) {
            failures.insert(index, {names.at(index), error});
            continue;
        }
        tasks.append({source, work.filePath(QStringLiteral("out-") + number + u'.' + suffix)});
        taskEntries.append(index);
    }

    const PictureOutcomes outcomes = RunPictureBatch(tasks, step, progress);
    QHash<int, QString> replacements;
    for (int i = 0; i < tasks.size(); ++i) {
        const int entry = taskEntries.at(i);
        if (const std::optional<JobError> &failure = outcomes.at(i)) {
            // The failure names the entry, not the private copy it was read from or written to.
            const QString name = names.at(entry);
            failures.insert(entry, {name, JobError(failure->kind(), failure->subject(), name, failure->detail())});
        } else {
            replacements.insert(entry, tasks.at(i).target);
        }
    }
    package.saveWithReplacements(output, replacements);

    ImageWatermarkResult result;
    result.outputs.append(output);
    result.failures = failures.values();
    return result;
}

ImageWatermarkResult WatermarkImagesInFolder(const QString &SourceFolder, const QString &TargetFolder,
                                             const ImageWatermarkOptions &options,
                                             const JobProgress &progress)
{
    const QFileInfo source(SourceFolder);
    if (!source.isDir())
        throw JobError(JobError::Kind::NotFound, JobError::Subject::Folder, SourceFolder);
    if (QFileInfo(TargetFolder).canonicalFilePath() == source.canonicalFilePath())
        throw JobError(JobError::Kind::SameFolder, JobError::Subject::Picture, TargetFolder);
    const PictureStep step = makeStep(options);
    makeOutputFolder(TargetFolder);

    ImageWatermarkResult result;
    QList<PictureTask> tasks;
    for (const FolderFile &picture : ListImageFiles(SourceFolder)) {
        if (picture.nameDecodes)
            tasks.append({picture.path, FolderOutputName(TargetFolder, picture.name)});
        else
            result.failures.append({picture.path, UndecodableNameError(JobError::Subject::Picture, picture.path)});
    }
    const PictureOutcomes outcomes = RunPictureBatch(tasks, step, progress);

    for (int i = 0; i < tasks.size(); ++i) {
        if (const std::optional<JobError> &failure = outcomes.at(i))
            result.failures.append({tasks.at(i).source, *failure});
        else
            result.outputs.append(tasks.at(i).target);
    }
    return result;
}

ImageWatermarkResult WatermarkPictureFiles(const QStringList &pictures, const ImageWatermarkOptions &options,
                                           const JobProgress &progress, const QDateTime &when)
{
    const PictureStep step = makeStep(options);
    const int total = static_cast<int>(pictures.size());
    ImageWatermarkResult result;
    if (progress)
        progress(0, total);
    for (int i = 0; i < total; ++i) {
        const QString output = PictureOutputName(pictures.at(i), when.isValid() ? when : QDateTime::currentDateTime());
        try {
            step(pictures.at(i), output);
            result.outputs.append(output);
        } catch (const JobError &error) {
            // A picture of a kind without an encoder ends the job; the others are listed.
            if (error.kind() == JobError::Kind::UnsupportedFormat)
                throw PictureRunStopped(error, result);
            result.failures.append({pictures.at(i), error});
        }
        if (progress)
            progress(i + 1, total);
    }
    return result;
}
