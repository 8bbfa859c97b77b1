/*
 * Passes the first dropped path to the shown page when that page implements FileDropTarget.
 */
#include "filedrop.h"

#include <QWidget>

void DropFiles(const QStringList &paths, QWidget *shownPage)
{
    auto *target = dynamic_cast<FileDropTarget *>(shownPage);
    if (target && !paths.isEmpty())
        target->dropFile(paths.first());
}
