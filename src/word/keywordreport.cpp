/*
 * Writes the keyword report: lines in the local 8-bit encoding, each ended by CR LF, written
 * through QSaveFile.
 */
#include "keywordreport.h"

#include "joberror.h"

#include <QDir>
#include <QSaveFile>

namespace Word {

QString ReportFilePath()
{
    return QDir::home().filePath(QStringLiteral("盖章页码.txt"));
}

void WriteReportFile(const QStringList &lines, const QString &path)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLocal8Bit() + "\r\n";
    QSaveFile file(path);
    // A short write also fails; without commit the old file stays untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Report, path, file.errorString());
}

} // namespace Word
