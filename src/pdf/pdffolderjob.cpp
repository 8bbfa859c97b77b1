/*
 * Lists the PDFs of a folder and stamps them in parallel, collecting each file's output or
 * failure. ListPdfFiles filters the folder listing and sets aside names that look like a stamped
 * output of another PDF in the same list. StampPdfFiles checks the output folder and the seal,
 * fixes one stamp time, and runs StampPdfFile on each file by index. It then turns each file's
 * exception into a failure entry. StampPdfFolder chains the two and passes on the set-aside
 * earlier outputs.
 */
#include "pdffolderjob.h"

#include "parallelbatch.h"
#include "pictureio.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// A lock file such as "~$a.pdf" ends in ".pdf" and would otherwise pass the extension filter.
bool isOfficeLockFile(const QString &name)
{
    return name.startsWith(QLatin1String("~$")) || name.startsWith(QLatin1String(".~lock."));
}

// What MakeStampedFileName makes of NAME.EXT, numbered when the name was taken (FirstFreeName):
// NAME_YYYYMMDD_HHNNSS.EXT or NAME_YYYYMMDD_HHNNSS_N.EXT; captures NAME and EXT.
const QRegularExpression kStampedName(QStringLiteral("^(.+)_[0-9]{8}_[0-9]{6}(?:_[0-9]+)?\\.([^.]+)$"));

// "a_12345678_123456_2.pdf" matches with NAME "a" and EXT "pdf". It counts as an earlier output
// only when "a.pdf" is also in names; without its source it is stamped like any other PDF.
bool isEarlierOutput(const QString &name, const QSet<QString> &names)
{
    const QRegularExpressionMatch match = kStampedName.match(name);
    return match.hasMatch() && names.contains(match.captured(1) + u'.' + match.captured(2));
}

// The seal is the same for every file: one that cannot be read ends the run before any file.
void checkSeal(const PdfWatermarkOptions &options)
{
    // The picture is read only to fail early; what it returns is discarded.
    if (options.mode != PdfWatermarkMode::Text)
        PictureIo::readPicture(options.sealPath, JobError::Subject::Seal);
}

} // namespace

PdfFolderListing ListPdfFiles(const QString &folder)
{
    QList<FolderFile> pdfs = ListFolderFiles(folder);
    pdfs.removeIf([](const FolderFile &file) {
        return !file.name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) || isOfficeLockFile(file.name);
    });
    // The set is filled from the whole filtered list before any name is classified, so a source
    // listed after its output is still found.
    QSet<QString> names;
    for (const FolderFile &pdf : std::as_const(pdfs))
        names.insert(pdf.name);
    PdfFolderListing listing;
    for (const FolderFile &pdf : std::as_const(pdfs)) {
        if (isEarlierOutput(pdf.name, names))
            listing.earlierOutputs.append(pdf.path);
        else
            listing.pdfs.append(pdf);
    }
    return listing;
}

PdfFolderResult StampPdfFiles(const QList<FolderFile> &pdfs, const PdfWatermarkOptions &options,
                              const JobProgress &progress)
{
    // Both checks throw before any file is opened or written.
    if (!QFileInfo(options.outputFolder).isDir())
        throw JobError(JobError::Kind::NotFound, JobError::Subject::Folder, options.outputFolder);
    checkSeal(options);

    // The time is fixed once on the copy, so every file of the run gets the same stamp.
    PdfWatermarkOptions shared = options;
    if (!shared.stampTime.isValid())
        shared.stampTime = QDateTime::currentDateTime();

    const int count = static_cast<int>(pdfs.size());
    // Each index writes only its own slot, so workers need no locking; the pointer is taken before
    // any worker starts.
    QStringList outputs(count);
    QString *outputSlots = outputs.data(); // each worker writes its own slot
    const auto stampOne = [&](int index) {
        const FolderFile &pdf = pdfs.at(index);
        // Thrown inside the worker, so it becomes this file's failure and the other files go on.
        if (!pdf.nameDecodes)
            throw UndecodableNameError(JobError::Subject::Pdf, pdf.path);
        PdfWatermarkOptions fileOptions = shared;
        fileOptions.pdfPath = pdf.path;
        outputSlots[index] = StampPdfFile(fileOptions).outputPath;
    };
    // A file stamped after the user cancelled was not counted as done: it goes.
    const auto discard = [&outputs](int index) { QFile::remove(outputs.at(index)); };
    // Each index has one entry; a null entry means that file was stamped.
    const QList<std::exception_ptr> errors = RunInParallel(count, stampOne, progress, discard);

    PdfFolderResult result;
    for (int i = 0; i < count; ++i) {
        if (errors.at(i))
            result.failures.append({pdfs.at(i).path, JobErrorFrom(errors.at(i), JobError::Subject::Pdf, pdfs.at(i).path)});
        else
            result.outputs.append(outputs.at(i));
    }
    return result;
}

PdfFolderResult StampPdfFolder(const QString &folder, const PdfWatermarkOptions &options, const JobProgress &progress)
{
    // Checked first, so a missing folder throws NotFound naming folder before any listing.
    if (!QFileInfo(folder).isDir())
        throw JobError(JobError::Kind::NotFound, JobError::Subject::Folder, folder);
    const PdfFolderListing listing = ListPdfFiles(folder);
    PdfFolderResult result = StampPdfFiles(listing.pdfs, options, progress);
    result.earlierOutputs = listing.earlierOutputs;
    return result;
}
