#pragma once

#include "joberror.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// Small file helpers shared by the jobs: the time stamps that output names carry, temporary and
// deleted folders, and whether a file is open in another program.
namespace FileHelpers {

// "YYYYMMDD_HHNNSS" in local time, for example 20241111_173530.
QString stampWithUnderscore(const QDateTime &when = QDateTime::currentDateTime());

// "YYYYMMDDHHNNSS" in local time, for example 20241111173530.
QString stampCompact(const QDateTime &when = QDateTime::currentDateTime());

// The folder with exactly one trailing '/'; an empty folder stays empty.
QString withTrailingSeparator(const QString &folder);

// path when nothing of that name exists, else the first free one of NAME_2.EXT, NAME_3.EXT, ...
// (NAME_2 for a name without extension): a new output never replaces an earlier one, such as one
// made within the same second under the same time-stamped name.
QString FirstFreeName(const QString &path);

// A new folder of this program's own in the system's temporary folder, removed with everything in
// it when the returned object goes: for files that live only while a job needs them. Throws
// JobError CannotCreateFolder, naming the temporary folder, with the reason.
QTemporaryDir PrivateTemporaryFolder();

// Whether the file is open elsewhere and must not be processed now. A folder is never in use; a
// missing or unopenable file is; a file with an office lock file beside it (".~lock.NAME#" of
// LibreOffice, "~$NAME" of Word) is, once a stale lock file of one of our own offices has been
// removed (OfficeLocks); otherwise a non-blocking exclusive flock() decides.
bool IsFileInUse(const QString &path);

// Throws JobError NotFound when there is no file at path (BadFileName for a name that is not
// valid UTF-8), naming path as subject. For reading that is harmless while another program has
// the file open, such as a preview.
void RequireFile(const QString &path, JobError::Subject subject);

// The one check a job makes of a file before it reads it: RequireFile, and JobError InUse when
// the file exists but IsFileInUse says so.
void RequireFileNotInUse(const QString &path, JobError::Subject subject);

} // namespace FileHelpers
