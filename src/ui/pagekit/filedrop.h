#pragma once

#include <QStringList>

class QWidget;

// A page that takes files dropped on the main window while it is shown. The page alone knows
// which of its edits a file belongs in; a file it has no use for changes nothing and shows
// nothing.
class FileDropTarget
{
public:
    virtual ~FileDropTarget() = default;

    virtual void dropFile(const QString &path) = 0;
};

// Files dropped on the main window: the first one goes to the shown page when that page takes
// drops; the others are ignored.
void DropFiles(const QStringList &paths, QWidget *shownPage);
