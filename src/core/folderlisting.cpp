/*
 * Lists a folder through std::filesystem, so names arrive as raw bytes. Each name is decoded for
 * display and encoded again, and nameDecodes records whether the round trip gives back the same
 * bytes.
 */
#include "folderlisting.h"

#include "filehelpers.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

QList<FolderFile> ListFolderFiles(const QString &folder)
{
    QList<FolderFile> files;
    std::error_code error;
    fs::directory_iterator entries(fs::path(QFile::encodeName(folder).toStdString()), error);
    if (error)
        return files;
    const QString prefix = FileHelpers::withTrailingSeparator(folder);
    for (const fs::directory_entry &entry : entries) {
        std::error_code statError;
        // is_directory follows links, so a link to a folder is skipped; on a stat error it yields
        // false and the entry stays listed, as a dangling link does.
        if (entry.is_directory(statError))
            continue;
        const QByteArray bytes = QByteArray::fromStdString(entry.path().filename().native());
        const QString name = QFile::decodeName(bytes);
        files.append({prefix + name, name, QFile::encodeName(name) == bytes});
    }
    std::sort(files.begin(), files.end(), [](const FolderFile &a, const FolderFile &b) { return a.name < b.name; });
    return files;
}

bool HasUndecodableName(const QString &path)
{
    return path.contains(QChar::ReplacementCharacter);
}

JobError UndecodableNameError(JobError::Subject subject, const QString &path)
{
    return JobError(JobError::Kind::BadFileName, subject, path);
}
