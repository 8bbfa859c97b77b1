/*
 * Turns a range of pages of one PDF into one picture file per page. ConvertPdfToImages opens the
 * PDF with PdfPageRenderer and works out the last page of the range and the resolution from the
 * quality index. It makes the output folder and lists each page the document has with its
 * PageFileName path. Pages go to PageWorkers when they start, or else are rendered and written one
 * by one on the caller's thread. Each written picture is added to the result and reported, and
 * pages beyond the document become one PagesMissing failure at the end.
 */
#include "pdftoimagesjob.h"

#include "filehelpers.h"
#include "pagepicturewriter.h"
#include "pageworkers.h"
#include "pdfpagerenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// What the page workers may take together: each holds one page's pixels (140 MB for A4 at
// 600 dpi) and its own libraries and caches, kWorkerBytes.
constexpr qint64 kWorkersBudgetBytes = 560LL * 1024 * 1024;
constexpr qint64 kWorkerBytes = 64LL * 1024 * 1024;

// Workers for the pages: one per core, as many as the largest page allows within the budget,
// no more than pages. Fewer than two pages are rendered here: a worker would only add its start.
int workerCount(const PdfPageRenderer &renderer, int first, int last, int dpi)
{
    const int pages = last - first + 1;
    if (pages < 2)
        return 0;
    qint64 largest = 0;
    for (int page = first; page <= last; ++page) {
        const QSize pixels = renderer.pixelSize(page, dpi);
        largest = std::max(largest, qint64(pixels.width()) * pixels.height() * 4);
    }
    // The budget is divided by one page's pixels plus a worker's own share. An A4 page at 600 dpi,
    // about 4960 × 7016 pixels at 4 bytes each, takes 139,197,440 bytes; 587,202,560 /
    // (139,197,440 + 67,108,864) gives 2 workers. At 300 dpi the same page allows 5. The result is
    // at least 1, even for a page larger than the budget.
    const qint64 fitting = std::max<qint64>(1, kWorkersBudgetBytes / (largest + kWorkerBytes));
    // The count is capped by the cores, at least 1 even when Qt reports none, and by the number of
    // pages.
    return static_cast<int>(std::min<qint64>({fitting, std::max(1, QThread::idealThreadCount()), pages}));
}

// These are the image writer's format names, which differ from the file extensions for JPEG
// ("jpeg" against "jpg") and TIFF. The return after the switch covers values outside the enum.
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
    // An index outside 0 … 3 gives no quality text and 300 dpi, so the folder is "PDF转图片300".
    return FileHelpers::withTrailingSeparator(QFileInfo(pdfPath.trimmed()).absolutePath()) + QStringLiteral("PDF转图片")
        + level.text + QString::number(level.dpi);
}

QString PageFileName(const QString &pdfPath, int page, int lastPage, PictureFormat format)
{
    // The padding width comes from lastPage, not the page count: with lastPage 120, page 5 becomes
    // "005".
    const int digits = static_cast<int>(QString::number(lastPage).size());
    const QString number = QString::number(page).rightJustified(digits, u'0');
    return QFileInfo(pdfPath.trimmed()).completeBaseName() + u'_' + number + u'.' + PictureExtension(format);
}

PdfToImagesResult ConvertPdfToImages(const PdfToImagesOptions &options, const JobProgress &progress,
                                     const std::function<bool()> &cancelled)
{
    const QString pdfPath = options.pdfPath.trimmed();
    const PdfPageRenderer renderer(pdfPath);
    if (renderer.pageCount() == 0)
        throw JobError(JobError::Kind::NoPages, JobError::Subject::Pdf, pdfPath);
    // A lastPage of 0 means the document's last page. A lastPage above the count is kept, and its
    // extra pages are reported as missing below.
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
    // An empty range still leaves the folder made and progress reported at 0.
    if (options.firstPage > lastPage)
        return result;

    // The pages that exist are written in order; the rest of the range is named once at the end.
    const int lastExisting = std::min(lastPage, renderer.pageCount());
    QList<PageWorkers::Page> pages;
    for (int page = options.firstPage; page <= lastExisting; ++page)
        pages.append({page, result.folder + u'/' + PageFileName(pdfPath, page, lastPage, options.format)});
    const auto written = [&](int index) {
        result.pictures.append(pages.at(index).path);
        report(static_cast<int>(result.pictures.size()));
    };
    PageWorkers workers(pdfPath, dpi, format, workerCount(renderer, options.firstPage, lastExisting, dpi));
    if (workers.started()) {
        workers.run(pages, written, cancelled);
    } else {
        // Cancellation is checked before each page, so a page already being rendered is finished
        // and written. Pictures written before the throw stay.
        for (int index = 0; index < pages.size(); ++index) {
            if (cancelled && cancelled())
                throw JobError(JobError::Kind::Cancelled, JobError::Subject::Pdf, pdfPath);
            WritePagePicture(renderer.render(pages.at(index).number, dpi), pages.at(index).path, format);
            written(index);
        }
    }

    // When the whole range lies beyond the document, for example 30 … 40 of 20 pages, no page is
    // written and firstMissing is firstPage (30).
    const int firstMissing = std::max(options.firstPage, lastExisting + 1);
    if (firstMissing <= lastPage) {
        const QString missing = firstMissing == lastPage
            ? QString::number(lastPage)
            : QString::number(firstMissing) + u'–' + QString::number(lastPage);
        result.failures.append({pdfPath, JobError(JobError::Kind::PagesMissing, JobError::Subject::Pdf, pdfPath, missing)});
        // The missing pages count as done so that the bar reaches the full range.
        report(lastPage - options.firstPage + 1);
    }
    return result;
}
