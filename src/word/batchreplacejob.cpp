#include "batchreplacejob.h"

#include "replacefolder.h"
#include "replacekeywords.h"
#include "replacelog.h"
#include "textreplace.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace Word {

namespace {

// The job's own hidden office: a private profile that no other office uses, so the job never
// attaches to one that shows the user's documents; the backend starts it afresh after enough
// documents, and the job starts a fresh one when it has gone.
class PrivateOffice
{
public:
    PrivateOffice(const BatchReplaceOptions &options, const ConnectFunction &connect)
        : m_connect(connect)
    {
        if (options.profileFolder.isEmpty()) {
            m_profile.emplace();
            if (!m_profile->isValid())
                throw JobError(JobError::Kind::OfficeUnavailable, JobError::Subject::File, {},
                               QStringLiteral("cannot create a private office profile: ") + m_profile->errorString());
        }
        m_options.visible = false;
        m_options.profileFolder = m_profile ? m_profile->path() : options.profileFolder;
        m_options.startTimeoutMs = options.officeStartTimeoutMs;
        m_options.whileWaiting = options.whileWaiting;
        m_options.restartAfterDocuments = qMax(1, options.documentsPerOffice);
        m_processor = m_connect(m_options);
    }

    // The office for the next document; a fresh one when the last has gone. Once a fresh one
    // would not start, every document left fails for that reason without waiting again.
    WordProcessor &forNextDocument()
    {
        if (m_unavailable)
            throw *m_unavailable;
        if (!m_processor) {
            try {
                m_processor = m_connect(m_options);
            } catch (const JobError &error) {
                m_unavailable.emplace(error);
                throw;
            }
        }
        return *m_processor;
    }

    // The office ended under the job: what is left of it goes, and the next document starts a
    // fresh one.
    void lost() { m_processor.reset(); }

private:
    std::optional<QTemporaryDir> m_profile; // outlives the processor, which ends its office first
    ConnectFunction m_connect;
    ConnectOptions m_options;
    std::unique_ptr<WordProcessor> m_processor;
    std::optional<JobError> m_unavailable;
};

// Replaces every pair in one document, saves it as target and closes it; true when some keyword
// matched.
bool replaceInDocument(WordProcessor &office, const QString &source, const QString &target,
                       const QList<ReplacePair> &pairs)
{
    const std::unique_ptr<WordDocument> document = office.open(source);
    TextReplace &replace = document->require<TextReplace>();
    bool replaced = false;
    for (const ReplacePair &pair : pairs)
        replaced = replace.replaceAll(pair.find, pair.replacement) > 0 || replaced;
    document->saveAs(target);
    document->close();
    return replaced;
}

} // namespace

BatchReplaceResult BatchReplaceInFolder(const BatchReplaceOptions &options, const ConnectFunction &connect,
                                        const JobProgress &progress)
{
    const std::optional<QList<ReplacePair>> pairs = KeywordPairs(options.findText, options.replaceText);
    if (!pairs)
        throw JobError(JobError::Kind::Other, JobError::Subject::File, {},
                       QStringLiteral("The find and replacement lists hold different numbers of keywords."));
    if (!QFileInfo(options.folder).isDir())
        throw JobError(JobError::Kind::NotFound, JobError::Subject::Folder, options.folder);

    const QStringList sources = DocxFilesIn(options.folder);
    // Started before anything is written, so a word processor that cannot start leaves nothing.
    std::optional<PrivateOffice> office;
    if (!sources.isEmpty())
        office.emplace(options, connect);

    BatchReplaceResult result;
    result.outputFolder = ReplaceOutputFolder(
        options.folder, options.startedAt.isValid() ? options.startedAt : QDateTime::currentDateTime());
    if (!QDir().mkpath(result.outputFolder))
        throw JobError(JobError::Kind::CannotCreateFolder, JobError::Subject::Folder, result.outputFolder);
    result.logPath = QDir(result.outputFolder).filePath(QStringLiteral("Log.txt"));
    result.fileCount = static_cast<int>(sources.size());

    if (progress)
        progress(0, result.fileCount);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString &source = sources.at(i);
        const QString target = QDir(result.outputFolder).filePath(QFileInfo(source).fileName());
        try {
            if (replaceInDocument(office->forNextDocument(), source, target, *pairs))
                result.replaced.append(source);
            else
                result.unchanged.append(source);
        } catch (const JobError &error) {
            if (error.kind() == JobError::Kind::OfficeGone)
                office->lost();
            result.failures.append({source, JobError(error.kind(), JobError::Subject::WordDocument, source, error.detail())});
        }
        if (progress)
            progress(static_cast<int>(i + 1), result.fileCount);
    }
    WriteReplaceLog(result.logPath, ReplaceLogText(options, result));
    return result;
}

} // namespace Word
