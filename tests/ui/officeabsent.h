#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// As on a machine where LibreOffice Writer cannot start: while this lives, PATH names only an
// empty folder. The program finds the office in its fixed program folder, but the office's
// launcher is a script that needs the system's tools from PATH, so it ends at once without
// starting the office or answering on its pipe.
class OfficeAbsent
{
public:
    OfficeAbsent()
        : m_path(qgetenv("PATH"))
    {
        qputenv("PATH", m_empty.path().toLocal8Bit());
    }
    ~OfficeAbsent() { qputenv("PATH", m_path); }
    OfficeAbsent(const OfficeAbsent &) = delete;
    OfficeAbsent &operator=(const OfficeAbsent &) = delete;

private:
    QTemporaryDir m_empty;
    QByteArray m_path;
};
