#include "imagewatermarkjob.h"

#include "docxpackage.h"
#include "filehelpers.h"
#include "imagefiles.h"
#include "imagingerror.h"
#include "picturebatch.h"
#include "sealwatermark.h"
#include "textwatermark.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

namespace {

QString choose(const ImageWatermarkOptions &options, const QString &chinese, const QString &english)
{
    return options.chineseUi ? chinese : english;
}

// The step for one picture. The seal is read here, once, so a seal that cannot be read ends the
// job before anything is written.
PictureStep makeStep(const ImageWatermarkOptions &options)
{
    if (options.mode == ImageWatermarkMode::Seal) {
        const QImage seal = LoadSealPicture(options.sealPath, options.chineseUi);
        const int position = options.position;
        return [seal, position](const QString &source, const QString &target) {
            AddWatermarkToImage(source, seal, target, position);
        };
    }
    const TextWatermarkStyle style{options.fontFamily, options.color, options.angle, options.chineseUi};
    return [style, text = options.text, rows = options.rows](const QString &source, const QString &target) {
        SaveJpg88(source, target, text, rows, style);
    };
}

} // namespace

ImageWatermarkResult WatermarkDocxPictures(const QString &docxPath, const QString &outputFolder,
                                           const ImageWatermarkOptions &options,
                                           const JobProgress &progress, const QDateTime &when)
{
    if (!QFileInfo(docxPath).isFile()) {
        throw ImagingError(choose(options, QStringLiteral("找不到 Word 文档“%1”。"),
                                  QStringLiteral("The Word document \"%1\" does not exist."))
                               .arg(docxPath));
    }
    const QString output = DocxOutputName(outputFolder, docxPath, options.chineseUi, when);
    if (FileHelpers::IsFileInUse(docxPath))
        throw ImagingError(docxPath + QStringLiteral("，已经打开了，请关闭。"));
    const PictureStep step = makeStep(options);
    const DocxPackage package(docxPath, options.chineseUi);
    if (!QDir().mkpath(outputFolder)) {
        throw ImagingError(choose(options, QStringLiteral("无法创建输出文件夹“%1”。"),
                                  QStringLiteral("Cannot create the output folder \"%1\"."))
                               .arg(outputFolder));
    }
    // The pictures are copied out under names of our own into a private folder: nothing taken
    // from the package decides where a file goes.
    const QTemporaryDir work;
    if (!work.isValid()) {
        throw ImagingError(choose(options, QStringLiteral("无法创建临时文件夹：%1"),
                                  QStringLiteral("Cannot create a temporary folder: %1"))
                               .arg(work.errorString()));
    }

    const QStringList names = package.entryNames();
    QMap<int, FailedPicture> failures; // by entry index, to report them in the package's order
    QList<PictureTask> tasks;
    QList<int> taskEntries;
    for (const int index : package.mediaPictures()) {
        const QString suffix = QFileInfo(names.at(index)).suffix();
        const QString number = QString::number(tasks.size() + failures.size());
        const QString source = work.filePath(QStringLiteral("in-") + number + u'.' + suffix);
        try {
            package.extractEntry(index, source);
        } catch (const PictureError &error) {
            failures.insert(index, {names.at(index), error.message()});
            continue;
        }
        tasks.append({source, work.filePath(QStringLiteral("out-") + number + u'.' + suffix)});
        taskEntries.append(index);
    }

    const QStringList reasons = RunPictureBatch(tasks, step, progress);
    QHash<int, QString> replacements;
    for (int i = 0; i < tasks.size(); ++i) {
        if (reasons.at(i).isEmpty())
            replacements.insert(taskEntries.at(i), tasks.at(i).target);
        else
            failures.insert(taskEntries.at(i), {names.at(taskEntries.at(i)), reasons.at(i)});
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
    if (!source.isDir()) {
        throw ImagingError(choose(options, QStringLiteral("找不到图片文件夹“%1”。"),
                                  QStringLiteral("The picture folder \"%1\" does not exist."))
                               .arg(SourceFolder));
    }
    if (QFileInfo(TargetFolder).canonicalFilePath() == source.canonicalFilePath()) {
        throw ImagingError(choose(options, QStringLiteral("输出文件夹不能是图片所在的文件夹，否则原图会被覆盖。"),
                                  QStringLiteral("The output folder must not be the picture folder: the pictures would be overwritten.")));
    }
    const PictureStep step = makeStep(options);
    if (!QDir().mkpath(TargetFolder)) {
        throw ImagingError(choose(options, QStringLiteral("无法创建输出文件夹“%1”。"),
                                  QStringLiteral("Cannot create the output folder \"%1\"."))
                               .arg(TargetFolder));
    }

    QList<PictureTask> tasks;
    for (const QFileInfo &picture : ListImageFiles(SourceFolder))
        tasks.append({picture.filePath(), FolderOutputName(TargetFolder, picture.fileName())});
    const QStringList reasons = RunPictureBatch(tasks, step, progress);

    ImageWatermarkResult result;
    for (int i = 0; i < tasks.size(); ++i) {
        if (reasons.at(i).isEmpty())
            result.outputs.append(tasks.at(i).target);
        else
            result.failures.append({tasks.at(i).source, reasons.at(i)});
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
        } catch (const PictureError &error) {
            result.failures.append({pictures.at(i), error.message()});
        }
        if (progress)
            progress(i + 1, total);
    }
    return result;
}
