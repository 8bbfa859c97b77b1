#include "filehelpers.h"

#include "folderlisting.h"
#include "officelocks.h"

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

bool IsFileInUse(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    if (!info.exists())
        return true;
    OfficeLocks::RemoveStaleLibreOfficeLock(path);
    if (!OfficeLocks::ExistingLockFile(path).isEmpty())
        return true;

    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    // Read-only is enough for flock(), and a read-only file the user keeps is not "in use".
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return true;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd); // closing releases our own lock at once
    return locked;
}

void RequireFile(const QString &path, JobError::Subject subject)
{
    if (!QFileInfo(path).isFile()) {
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
