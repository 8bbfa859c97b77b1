#pragma once

#include <QString>
#include <QStringList>

// The keyword report file "盖章页码.txt" that both keyword jobs write for the user to read.
namespace Word {

// "盖章页码.txt" in the user's home folder.
QString ReportFilePath();

// Replaces the file with the lines, each followed by CR LF, in the system's encoding (UTF-8 on
// Linux), without a byte-order mark; written whole or not at all. An empty list gives an empty
// file. Throws JobError (CannotWrite, Report).
void WriteReportFile(const QStringList &lines, const QString &path = ReportFilePath());

} // namespace Word
