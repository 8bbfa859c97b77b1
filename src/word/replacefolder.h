#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Where the batch find-and-replace reads its documents and writes its copies.
namespace Word {

// Whether a file name is an office's lock file rather than a document: "~$name.docx" of Word
// and ".~lock.name.docx#" of LibreOffice.
bool IsOfficeLockFile(const QString &fileName);

// The absolute paths of the folder's entries named "*.docx" (any case, hidden ones too, and
// folders of such a name, which then fail as documents; subfolders are not searched), lock files
// left out, in name order.
QStringList DocxFilesIn(const QString &folder);

// "<folder>/<folder's own name>_yyyymmdd_hhnnss" in local time at `when`.
QString ReplaceOutputFolder(const QString &folder, const QDateTime &when);

} // namespace Word
