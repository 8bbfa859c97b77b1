#include "pdftoimagesjob.h"

#include "filehelpers.h"
#include "pdfpagerenderer.h"
#include "picturewritequeue.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// Pages written at once while the next renders: with two, no more than three pages of up to
// 140 MB are in memory, and both cores of a small machine stay busy.
constexpr int kPagesWrittenAtOnce = 2;

QByteArray writerFormat(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Jpg:
        return "jpeg";
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Tif:
        return "tiff";
    }
    return "png";
}

void makeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    // One level, as its parent is the PDF's own folder; mkdir tells why it cannot.
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && !QFileInfo(folder).isDir())
        throw JobError(JobError::Kind::CannotCreateFolder, JobError::Subject::Folder, folder,
                       QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PictureFormat PictureFormatAt(int index)
{
    switch (index) {
    case 1:
        return PictureFormat::Jpg;
    case 2:
        return PictureFormat::Bmp;
    case 3:
        return PictureFormat::Tif;
    default:
        return PictureFormat::Png;
    }
}

QString PictureExtension(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
        return QStringLiteral("png");
    case PictureFormat::Jpg:
        return QStringLiteral("jpg");
    case PictureFormat::Bmp:
        return QStringLiteral("bmp");
    case PictureFormat::Tif:
        return QStringLiteral("tif");
    }
    return QStringLiteral("png");
}

PictureQuality PictureQualityAt(int index)
{
    switch (index) {
    case 0:
        return {QStringLiteral("普通品质"), 72};
    case 1:
        return {QStringLiteral("标清品质"), 150};
    case 2:
        return {QStringLiteral("高清品质"), 300};
    case 3:
        return {QStringLiteral("超清品质"), 600};
    default:
        return {QString(), 300};
    }
}

QString PictureFolder(const QString &pdfPath, int quality)
{
    const PictureQuality level = PictureQualityAt(quality);
    return FileHelpers::withTrailingSeparator(QFileInfo(pdfPath.trimmed()).absolutePath()) + QStringLiteral("PDF转图片")
        + level.text + QString::number(level.dpi);
}

QString PageFileName(const QString &pdfPath, int page, int lastPage, PictureFormat format)
{
    const int digits = static_cast<int>(QString::number(lastPage).size());
    const QString number = QString::number(page).rightJustified(digits, u'0');
    return QFileInfo(pdfPath.trimmed()).completeBaseName() + u'_' + number + u'.' + PictureExtension(format);
}

PdfToImagesResult ConvertPdfToImages(const PdfToImagesOptions &options, const JobProgress &progress)
{
    const QString pdfPath = options.pdfPath.trimmed();
    const PdfPageRenderer renderer(pdfPath);
    if (renderer.pageCount() == 0)
        throw JobError(JobError::Kind::NoPages, JobError::Subject::Pdf, pdfPath);
    const int lastPage = options.lastPage > 0 ? options.lastPage : renderer.pageCount();
    const int dpi = PictureQualityAt(options.quality).dpi;
    const QByteArray format = writerFormat(options.format);

    PdfToImagesResult result;
    result.folder = options.folder.isEmpty() ? PictureFolder(pdfPath, options.quality) : options.folder;
    makeFolder(result.folder);

    const auto report = [&](int done) {
        if (progress)
            progress(done, lastPage);
    };
    report(0);
    if (options.firstPage > lastPage)
        return result;

    // The pages that exist are written in order; the rest of the range is named once at the end.
    const int lastExisting = std::min(lastPage, renderer.pageCount());
    PictureWriteQueue queue(std::max(2, QThread::idealThreadCount()), kPagesWrittenAtOnce, [&](const QString &path) {
        result.pictures.append(path);
        report(static_cast<int>(result.pictures.size()));
    });
    for (int page = options.firstPage; page <= lastExisting; ++page) {
        const QString path = result.folder + u'/' + PageFileName(pdfPath, page, lastPage, options.format);
        queue.add(renderer.render(page, dpi), path, format);
    }
    queue.finish();

    const int firstMissing = std::max(options.firstPage, lastExisting + 1);
    if (firstMissing <= lastPage) {
        const QString pages = firstMissing == lastPage
            ? QString::number(lastPage)
            : QString::number(firstMissing) + u'–' + QString::number(lastPage);
        result.failures.append({pdfPath, JobError(JobError::Kind::PagesMissing, JobError::Subject::Pdf, pdfPath, pages)});
        report(lastPage - options.firstPage + 1);
    }
    return result;
}
