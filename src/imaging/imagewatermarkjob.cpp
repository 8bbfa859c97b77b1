/*
 * Runs the three picture watermark jobs and the preview on one per-picture step. makeStep turns
 * the options into a closure that reads a source and writes a target. Word and folder mode hand
 * that closure to RunPictureBatch as a list of source and target tasks, while picture mode calls
 * it in a loop on the calling thread. Word mode copies each media picture to numbered files in a
 * private temporary folder, then maps each output back to its entry index for
 * saveWithReplacements. The preview reads the first picture a job would process and draws the
 * watermark through the same drawing functions, scaled down.
 */
#include "imagewatermarkjob.h"

#include "docxpackage.h"
#include "filehelpers.h"
#include "imagefiles.h"
#include "joberror.h"
#include "picturebatch.h"
#include "pictureio.h"
#include "sealwatermark.h"
#include "textwatermark.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Collects the text-mode options in the order TextWatermarkStyle takes them, so the text step and
// the preview draw with the same style.
TextWatermarkStyle textStyle(const ImageWatermarkOptions &options)
{
    return {options.fontFamily, options.color, options.angle, options.chineseDefaults};
}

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
    const TextWatermarkStyle style = textStyle(options);
    // The text and row count are captured by value, so the step keeps no reference to options and
    // can still run on worker threads after the caller's options are gone.
    return [style, text = options.text, rows = options.rows](const QString &source, const QString &target) {
        SaveJpg88(source, target, text, rows, style);
    };
}

// mkpath also returns true for a folder that already exists, so only a folder that cannot be made
// throws.
void makeOutputFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw JobError(JobError::Kind::CannotCreateFolder, JobError::Subject::Folder, folder);
}

// The first picture Word mode would watermark, as a drawing surface.
QImage firstDocxPicture(const QString &docxPath)
{
    const DocxPackage package(docxPath);
    const QList<int> pictures = package.mediaPictures();
    if (pictures.isEmpty())
        throw JobError(JobError::Kind::NothingToProcess, JobError::Subject::Picture, docxPath);
    const QTemporaryDir work = FileHelpers::PrivateTemporaryFolder();
    // Only the suffix of the copy's name comes from the package. readSurface decides the format by
    // content in any case.
    const QString copy = work.filePath(QStringLiteral("preview.") + QFileInfo(package.entryNames().at(pictures.first())).suffix());
    package.extractEntry(pictures.first(), copy);
    return PictureIo::readSurface(copy);
}

QImage previewSource(const QString &source)
{
    const QFileInfo info(source);
    if (info.isDir()) {
        const QList<FolderFile> pictures = ListImageFiles(source);
        if (pictures.isEmpty())
            throw JobError(JobError::Kind::NothingToProcess, JobError::Subject::Picture, source);
        return PictureIo::readSurface(pictures.first().path);
    }
    // Anything that is not a folder must be an existing file, and this is checked before the
    // extension is looked at.
    FileHelpers::RequireFile(source, JobError::Subject::Picture);
    if (info.suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) == 0)
        return firstDocxPicture(source);
    return PictureIo::readSurface(source);
}

} // namespace

QImage PreviewPictureWatermark(const QString &source, const ImageWatermarkOptions &options, int maxSide)
{
    // The seal first, as the jobs read it first.
    const QImage seal = options.mode == ImageWatermarkMode::Seal ? LoadSealPicture(options.sealPath) : QImage();
    const QImage picture = previewSource(source);
    const QSize bounds(maxSide, maxSide);
    // Scaling happens only when a side is above maxSide. A smaller picture is drawn on directly,
    // at scale 1.
    QImage preview = picture.width() > maxSide || picture.height() > maxSide
        ? picture.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : picture;
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter is scaled by the ratio of the preview to the original, so the drawing functions
    // lay out the watermark in full-picture coordinates. For example, a 4000 × 3000 picture with
    // maxSide 1000 becomes 1000 × 750, which is scale 0.25 on both axes.
    painter.scale(double(preview.width()) / picture.width(), double(preview.height()) / picture.height());
    if (options.mode == ImageWatermarkMode::Seal)
        DrawSealWatermark(painter, picture.size(), seal, options.position);
    else
        DrawTextWatermark(painter, picture.size(), options.text, options.rows, textStyle(options));
    // Painting is ended before preview is returned, so no painter is still active on the image the
    // caller receives.
    painter.end();
    return preview;
}

ImageWatermarkResult WatermarkDocxPictures(const QString &docxPath, const QString &outputFolder,
                                           const ImageWatermarkOptions &options,
                                           const JobProgress &progress, const QDateTime &when)
{
    // The in-use check comes first, so a locked document is the error reported even when the seal
    // is also bad.
    FileHelpers::RequireFileNotInUse(docxPath, JobError::Subject::WordDocument);
    const QString output = DocxOutputName(outputFolder, docxPath, options.chineseDefaults, when);
    const PictureStep step = makeStep(options);
    const DocxPackage package(docxPath);
    // The step and the package are built before this point, so an unreadable seal or a refused
    // package throws without creating the output folder.
    makeOutputFolder(outputFolder);
    // The pictures are copied out under names of our own into a private folder: nothing taken
    // from the package decides where a file goes.
    const QTemporaryDir work = FileHelpers::PrivateTemporaryFolder();

    const QStringList names = package.entryNames();
    QMap<int, JobFailure> failures; // by entry index, to report them in the package's order
    QList<PictureTask> tasks;
    // taskEntries runs parallel to tasks: taskEntries[i] is the package entry of tasks[i], and it
    // maps each outcome back to its entry.
    QList<int> taskEntries;
    for (const int index : package.mediaPictures()) {
        const QString suffix = QFileInfo(names.at(index)).suffix();
        // number counts every picture seen so far, failed copies included, so each temporary name
        // is unique. The third picture is in-2 and out-2 whether or not earlier ones failed.
        const QString number = QString::number(tasks.size() + failures.size());
        const QString source = work.filePath(QStringLiteral("in-") + number + u'.' + suffix);
        try {
            package.extractEntry(index, source);
        } catch (const JobError &error) {
            // An entry that cannot be copied out gets no task and no replacement, so the package
            // keeps its original content.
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
        // outcomes has one slot per task, in task order, so index i ties together the outcome, the
        // task and the entry.
        if (const std::optional<JobError> &failure = outcomes.at(i)) {
            // The failure names the entry, not the private copy it was read from or written to.
            const QString name = names.at(entry);
            failures.insert(entry, {name, JobError(failure->kind(), failure->subject(), name, failure->detail())});
        } else {
            // Only a successful output enters replacements. Any entry not listed there is saved as
            // it was.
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
    // canonicalFilePath is empty for a path that does not exist, so a missing TargetFolder never
    // matches the existing source. Two different paths to the same folder do match.
    if (QFileInfo(TargetFolder).canonicalFilePath() == source.canonicalFilePath())
        throw JobError(JobError::Kind::SameFolder, JobError::Subject::Picture, TargetFolder);
    const PictureStep step = makeStep(options);
    makeOutputFolder(TargetFolder);

    ImageWatermarkResult result;
    QList<PictureTask> tasks;
    for (const FolderFile &picture : ListImageFiles(SourceFolder)) {
        // Names that do not decode never reach the step. They become failures before the batch
        // runs, so they come first in result.failures.
        if (picture.nameDecodes)
            tasks.append({picture.path, FolderOutputName(TargetFolder, picture.name)});
        else
            result.failures.append({picture.path, UndecodableNameError(JobError::Subject::Picture, picture.path)});
    }
    const PictureOutcomes outcomes = RunPictureBatch(tasks, step, progress);

    for (int i = 0; i < tasks.size(); ++i) {
        // A failure is reported under its source path and a success under its target, both in
        // listing order.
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
    // Progress reports (0, total) first and then one call per picture, whether it was done or
    // failed.
    if (progress)
        progress(0, total);
    for (int i = 0; i < total; ++i) {
        // With an invalid when, each name takes the current time at the moment it is made, so
        // pictures in a long run can carry different stamps.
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
