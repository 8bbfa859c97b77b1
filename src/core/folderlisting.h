#pragma once

#include "joberror.h"

#include <QList>
#include <QString>

// The files at the top level of a folder, listed from the bytes of their names, so that a name
// the system's encoding (UTF-8) cannot represent is seen and can be named as a failure instead of
// being lost: archives made on Chinese Windows unpack GBK names as such bytes.

struct FolderFile
{
    // The folder joined with the name. For a name that is not valid UTF-8 the bad bytes show as
    // U+FFFD: the text names the file to the user but does not open it.
    QString path;
    QString name;
    // Whether path opens the file: false for a name that is not valid UTF-8.
    bool nameDecodes = true;
};

// Every entry at the top level of folder that is not a folder (links to folders excluded, dangling
// links included), hidden ones too, sorted by name. Nothing for a folder that cannot be read.
QList<FolderFile> ListFolderFiles(const QString &folder);

// Whether a path that names no file was decoded from a name that is not valid UTF-8: such names
// come to the program (from a folder, the command line, a file dialog) with U+FFFD in them.
bool HasUndecodableName(const QString &path);

// The failure for a file whose name is not valid UTF-8: it cannot be opened by any name the
// program can give it (BadFileName, so the user knows to rename it).
JobError UndecodableNameError(JobError::Subject subject, const QString &path);
