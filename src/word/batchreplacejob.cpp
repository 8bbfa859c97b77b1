/*
 * Runs one batch find and replace over the Word documents of a folder: the keyword lists and the
 * folder are checked first, then the output folder is made and each document is handed to
 * ReplaceInDocx with a target of the same file name there. Each outcome lands in exactly one of
 * the result's lists: replaced, unchanged or failures. Progress is reported after each document.
 * Log.txt is written once at the end, or earlier when progress cancels.
 */
#include "batchreplacejob.h"

#include "docxreplace.h"
#include "replacefolder.h"
#include "replacekeywords.h"
#include "replacelog.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace Word {

BatchReplaceResult BatchReplaceInFolder(const BatchReplaceOptions &options, const JobProgress &progress)
{
    // Splitting both lists comes before any file-system check, so a length mismatch throws before
    // any folder is made.
    const std::optional<QList<ReplacePair>> pairs = KeywordPairs(options.findText, options.replaceText);
    if (!pairs)
        throw JobError(JobError::Kind::Other, JobError::Subject::File, {},
                       QStringLiteral("The find and replacement lists hold different numbers of keywords."));
    if (!QFileInfo(options.folder).isDir())
        throw JobError(JobError::Kind::NotFound, JobError::Subject::Folder, options.folder);

    const QStringList sources = DocxFilesIn(options.folder);
    BatchReplaceResult result;
    // A caller-supplied startedAt lets the output folder name match the moment the user started
    // the job; otherwise the current time is used.
    result.outputFolder = ReplaceOutputFolder(
        options.folder, options.startedAt.isValid() ? options.startedAt : QDateTime::currentDateTime());
    if (!QDir().mkpath(result.outputFolder))
        throw JobError(JobError::Kind::CannotCreateFolder, JobError::Subject::Folder, result.outputFolder);
    result.logPath = QDir(result.outputFolder).filePath(QStringLiteral("Log.txt"));
    // Counts every source found, so the failed ones are part of the progress total.
    result.fileCount = static_cast<int>(sources.size());

    if (progress)
        progress(0, result.fileCount);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString &source = sources.at(i);
        // The copy keeps the source's file name, so the documents can be matched one to one in the
        // output folder.
        const QString target = QDir(result.outputFolder).filePath(QFileInfo(source).fileName());
        try {
            // A failure here is caught per document, so the loop carries on to the next source.
            if (ReplaceInDocx(source, target, *pairs))
                result.replaced.append(source);
            else
                result.unchanged.append(source);
        } catch (const JobError &error) {
            // Named by the document, as the log and the command line list them.
            result.failures.append({source, JobError(error.kind(), JobError::Subject::WordDocument, source, error.detail())});
        }
        // Without a progress callback there is nothing that can cancel, so only the end of the
        // loop writes the log.
        if (!progress)
            continue;
        // Any error from progress other than Cancelled is rethrown with no log written.
        try {
            progress(static_cast<int>(i + 1), result.fileCount);
        } catch (const JobError &error) {
            if (error.kind() != JobError::Kind::Cancelled)
                throw;
            // The documents done so far are whole and stay; the log says which they are.
            result.cancelled = true;
            WriteReplaceLog(result.logPath, ReplaceLogText(options, result));
            throw;
        }
    }
    // Reached only when no document was cancelled; failures do not stop the log.
    WriteReplaceLog(result.logPath, ReplaceLogText(options, result));
    return result;
}

} // namespace Word
