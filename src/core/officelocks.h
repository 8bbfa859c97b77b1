#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The lock files an office keeps beside a document it has open for editing, and which of them
// are stale. Our own LibreOffice always runs with a private profile, and its lock file
// (".~lock.NAME#") names that profile; an office of ours that was killed leaves its lock file
// behind, and nothing else would ever remove it, so the document would be refused for good.
namespace OfficeLocks {

// How a temporary profile folder of ours is named (the command line makes one per command), so a
// lock file that such an office left behind is known as ours.
inline constexpr char kTemporaryProfilePrefix[] = "marvessa-office-";

// The profile folder of our office when a caller names none (per-user application data).
QString DefaultProfileFolder();

// The office's argument that names the profile, as our office is started with it.
QString UserInstallationArgument(const QString &profileFolder);

// The LibreOffice running with that profile: its process and when it started; none when no office
// runs with it.
struct RunningOffice
{
    qint64 pid = 0;
    QDateTime started;
};
std::optional<RunningOffice> OfficeRunningWithProfile(const QString &profileFolder);

// LibreOffice's lock file of the document: ".~lock.NAME#" in its folder.
QString LibreOfficeLockPath(const QString &document);

// The office lock file beside the document that makes it open elsewhere (LibreOffice's, or
// Word's "~$NAME"), or empty when there is none.
QString ExistingLockFile(const QString &document);

// What a LibreOffice lock file says of the office that wrote it: its profile folder (empty when
// the file names none) and when it was written (to the minute; none when unreadable).
struct LockOwner
{
    QString profileFolder;
    std::optional<QDateTime> written;
};
LockOwner ReadLibreOfficeLock(const QString &lockPath);

// Whether a profile folder is one of our offices': the default one, a temporary one of ours, or
// `current` (a profile a caller uses) when given.
bool IsOurProfile(const QString &profileFolder, const QString &current = {});

// Removes the document's LibreOffice lock file when it is stale: it names a profile of ours and
// no office runs with that profile any more, or the one that runs started after the lock file was
// written (the office that wrote it was ended, and a new one started since). True when a lock file
// was removed. A lock file of another office, or of one of ours that may still have the document
// open, stays.
bool RemoveStaleLibreOfficeLock(const QString &document);

} // namespace OfficeLocks
