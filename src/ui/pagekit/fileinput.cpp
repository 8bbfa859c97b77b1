/*
 * Tests a file name's extension against a list and reads a local file path from the clipboard.
 */
#include "fileinput.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

bool HasFileExtension(const QString &fileName, const QStringList &extensions)
{
    // Only the name part is searched, so a point in a folder name never counts; "a.tar.gz" gives
    // ".gz", "a." gives ".".
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    if (point < 0)
        return false;
    const QString extension = name.mid(point);
    for (const QString &candidate : extensions) {
        if (extension.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString GetClipboardFileName()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasUrls())
        return {};
    // URLs that are not local files are skipped; the first local one wins.
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}
