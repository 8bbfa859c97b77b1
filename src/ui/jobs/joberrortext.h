#pragma once

#include <QString>

#include <exception>

class JobError;

// The one wording of a failed job for the user, in the interface language of the moment it is
// shown: the kind of failure and the file it concerns, never a library's technical detail. The
// detail appears only where it is the operating system's reason for a file we could not write
// or a folder we could not make, or where it is the whole story (kind Other: texts the jobs
// define once for both languages, such as "N must be greater than 0.").
QString JobErrorText(const JobError &error, bool chineseUi);

// Why no office could be reached, said so the user can act: LibreOffice Writer is not installed or
// cannot start, and the package that brings it. JobErrorText of an unavailable office puts it
// after the job's own first line ("创建word对象失败！"); windows whose first line differs use it alone.
QString OfficeUnavailableReason(bool chineseUi);

// The same for any exception a job lets through: a JobError is worded as above, anything else
// shows its what().
QString JobErrorText(const std::exception &failure, bool chineseUi);
