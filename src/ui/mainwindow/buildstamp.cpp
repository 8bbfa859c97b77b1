/*
 * Turns an executable's modification time into the version label's twelve-digit local stamp, or a
 * Chinese message when the file is absent.
 */
#include "buildstamp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

QString GetBuildStamp(const QString &executablePath)
{
    // An empty path falls back to the running program's own file.
    const QFileInfo executable(executablePath.isEmpty() ? QCoreApplication::applicationFilePath() : executablePath);
    if (!executable.exists())
        return QStringLiteral("无法获取文件修改时间。");
    return executable.lastModified().toLocalTime().toString(QStringLiteral("yyyyMMddHHmm"));
}
