/*
 * Finds the Word documents of one folder for the batch replace and names the stamped folder its
 * copies go to; both make the folder absolute first, so a relative folder gives absolute paths.
 */
#include "replacefolder.h"

#include "filehelpers.h"

#include <QDir>
#include <QFileInfo>

namespace Word {

bool IsOfficeLockFile(const QString &fileName)
{
    // A LibreOffice lock file needs both tests: the ".~lock." start and the "#" end.
    return fileName.startsWith(QLatin1String("~$"))
           || (fileName.startsWith(QLatin1String(".~lock.")) && fileName.endsWith(u'#'));
}

QStringList DocxFilesIn(const QString &folder)
{
    const QDir directory(QFileInfo(folder).absoluteFilePath());
    const QStringList names = directory.entryList(
        {QStringLiteral("*.docx")}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QString &name : names) {
        if (!IsOfficeLockFile(name))
            paths.append(directory.filePath(name));
    }
    return paths;
}

QString ReplaceOutputFolder(const QString &folder, const QDateTime &when)
{
    const QDir source(QFileInfo(folder).absoluteFilePath());
    // Example: folder "C:/docs" gives "C:/docs/docs_<stamp>", a folder inside the source folder
    // itself.
    return source.filePath(source.dirName() + u'_' + FileHelpers::stampWithUnderscore(when));
}

} // namespace Word
