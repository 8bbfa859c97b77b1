/*
 * Time stamps, free output names, a private temporary folder and the in-use test that
 * RequireFileNotInUse builds on. IsFileInUse checks in this order: folder, existence, office lock
 * files once stale ones are cleared, then a trial exclusive flock.
 */
#include "filehelpers.h"

#include "folderlisting.h"
#include "officelocks.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace FileHelpers {

QString stampWithUnderscore(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString stampCompact(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString FirstFreeName(const QString &path)
{
    // With report.docx taken it tries report_2.docx, then report_3.docx; a name without a suffix
    // gives report_2. The loop has no bound and stops at the first name that does not exist.
    if (!QFileInfo::exists(path))
        return path;
    const QString suffix = QFileInfo(path).suffix();
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    const QString stem = path.chopped(extension.size());
    for (int number = 2;; ++number) {
        const QString candidate = stem + u'_' + QString::number(number) + extension;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QTemporaryDir PrivateTemporaryFolder()
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw JobError(JobError::Kind::CannotCreateFolder, JobError::Subject::Folder, QDir::tempPath(), folder.errorString());
    return folder;
}

bool IsFileInUse(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    if (!info.exists())
        return true;
    // Clearing first means a stale lock of our own office is not taken for a live one.
    OfficeLocks::RemoveStaleLibreOfficeLock(path);
    if (!OfficeLocks::ExistingLockFile(path).isEmpty())
        return true;

    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    // Read-only is enough for flock(), and a read-only file the user keeps is not "in use".
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return true;
    // LOCK_NB makes flock fail at once, instead of waiting, while another process holds a lock on
    // the file.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd); // closing releases our own lock at once
    return locked;
}

void RequireFile(const QString &path, JobError::Subject subject)
{
    if (!QFileInfo(path).isFile()) {
        // The name is checked only for a missing file, so U+FFFD in the name of a file that exists
        // is not a failure.
        if (HasUndecodableName(path))
            throw UndecodableNameError(subject, path);
        throw JobError(JobError::Kind::NotFound, subject, path);
    }
}

void RequireFileNotInUse(const QString &path, JobError::Subject subject)
{
    RequireFile(path, subject);
    if (IsFileInUse(path))
        throw JobError(JobError::Kind::InUse, subject, path);
}

} // namespace FileHelpers
