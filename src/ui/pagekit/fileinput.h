#pragma once

#include <QString>
#include <QStringList>

// Small helpers of the ways files get into the main window.

// True when the extension of fileName (from the last point of its name, point included) equals
// one of extensions (".pdf", ".PNG", ...), ignoring letter case.
bool HasFileExtension(const QString &fileName, const QStringList &extensions);

// The first local file of a file list on the clipboard (as copied in a file manager), or an
// empty string when the clipboard holds no file list.
QString GetClipboardFileName();
