/*
 * Builds the text of the notice for a result the desktop could not open, in Chinese or English.
 */
#include "shellnotice.h"

#include <QDir>
#include <QUrl>

QString ShellOpenFailedText(const QUrl &url, bool chineseUi)
{
    // A local file is named by its path with the platform's separators; any other URL is named as
    // written.
    const QString place = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    return chineseUi ? QStringLiteral("无法自动打开“%1”，请在文件管理器中打开它。").arg(place)
                     : QStringLiteral("Could not open \"%1\" automatically; please open it in your file manager.").arg(place);
}
