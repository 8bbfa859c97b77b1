#include "officelocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

namespace OfficeLocks {

namespace {

// The fields of /proc/<pid>/stat after the command name, which may hold blanks and brackets.
QList<QByteArray> statFields(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close < 0 ? QList<QByteArray>() : text.mid(close + 2).split(' ');
}

// Seconds since the epoch at which the system started (the "btime" line of /proc/stat).
std::optional<qint64> bootTime()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = stat.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("btime "))
            return line.mid(6).trimmed().toLongLong();
    }
    return std::nullopt;
}

// When the process started, from its start in clock ticks after boot (field 22 of its stat).
std::optional<QDateTime> processStart(const QList<QByteArray> &fields)
{
    const std::optional<qint64> boot = bootTime();
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (!boot || ticks <= 0 || fields.size() <= 19)
        return std::nullopt;
    const qint64 afterBoot = fields.at(19).toLongLong() * 1000 / ticks;
    return QDateTime::fromMSecsSinceEpoch(*boot * 1000 + afterBoot);
}

} // namespace

QString DefaultProfileFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/libreoffice-profile");
}

QString UserInstallationArgument(const QString &profileFolder)
{
    return QStringLiteral("-env:UserInstallation=")
           + QUrl::fromLocalFile(QDir(profileFolder).absolutePath()).toString(QUrl::FullyEncoded);
}

std::optional<RunningOffice> OfficeRunningWithProfile(const QString &profileFolder)
{
    const QByteArray profile = UserInstallationArgument(profileFolder).toUtf8();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isNumber = false;
        entry.toLongLong(&isNumber);
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!isNumber || !command.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = command.readAll().split('\0');
        if (arguments.isEmpty() || !arguments.first().endsWith("soffice.bin") || !arguments.contains(profile))
            continue;
        const QList<QByteArray> fields = statFields(entry);
        // A zombie has ended; only its parent has not taken note yet.
        if (fields.isEmpty() || fields.first() == "Z" || fields.first() == "X")
            continue;
        // A start that cannot be read counts as long ago, so a lock file is kept.
        return RunningOffice{entry.toLongLong(), processStart(fields).value_or(QDateTime::fromMSecsSinceEpoch(0))};
    }
    return std::nullopt;
}

QString LibreOfficeLockPath(const QString &document)
{
    const QFileInfo info(document);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

QString ExistingLockFile(const QString &document)
{
    const QFileInfo file(document);
    const QDir folder = file.absoluteDir();
    const QString name = file.fileName();
    // Word shortens the owner file's name to keep it within its own length limit.
    const QStringList candidates = {LibreOfficeLockPath(document), folder.filePath(QStringLiteral("~$") + name),
                                    folder.filePath(QStringLiteral("~$") + (name.size() > 7 ? name.mid(2) : name))};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

LockOwner ReadLibreOfficeLock(const QString &lockPath)
{
    // One line, "user,system user,host,dd.MM.yyyy HH:mm,file:///profile/user;", in which a comma
    // inside a name is escaped; the last two fields are read from the end.
    QFile lock(lockPath);
    if (!lock.open(QIODevice::ReadOnly))
        return {};
    const QStringList fields = QString::fromUtf8(lock.read(4096)).trimmed().split(QLatin1Char(','));
    LockOwner owner;
    QString profile = fields.last();
    if (profile.endsWith(QLatin1Char(';')))
        profile.chop(1);
    if (profile.endsWith(QLatin1String("/user")))
        profile.chop(5);
    owner.profileFolder = QUrl(profile).toLocalFile();
    if (fields.size() >= 2) {
        const QDateTime written = QDateTime::fromString(fields.at(fields.size() - 2), QStringLiteral("dd.MM.yyyy HH:mm"));
        if (written.isValid())
            owner.written = written;
    }
    return owner;
}

bool IsOurProfile(const QString &profileFolder, const QString &current)
{
    const QString folder = QDir(profileFolder).absolutePath();
    return (!current.isEmpty() && folder == QDir(current).absolutePath())
           || folder == QDir(DefaultProfileFolder()).absolutePath()
           || QFileInfo(folder).fileName().startsWith(QLatin1String(kTemporaryProfilePrefix));
}

bool RemoveStaleLibreOfficeLock(const QString &document)
{
    const QString lockPath = LibreOfficeLockPath(document);
    if (!QFileInfo::exists(lockPath))
        return false;
    const LockOwner owner = ReadLibreOfficeLock(lockPath);
    if (owner.profileFolder.isEmpty() || !IsOurProfile(owner.profileFolder))
        return false;
    const std::optional<RunningOffice> running = OfficeRunningWithProfile(owner.profileFolder);
    // The lock file gives the minute only: an office started within that minute may have
    // written it.
    const bool stale = !running || (owner.written && running->started >= owner.written->addSecs(60));
    return stale && QFile::remove(lockPath);
}

} // namespace OfficeLocks
