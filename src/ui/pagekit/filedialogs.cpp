/*
 * Implements the desktop's file and folder dialogs. Each dialog first takes the place set by
 * startNextAt, which clears it, so every place serves one dialog only. The dialog opens in the
 * folder of that current value, else in the folder remembered for the chooser, else in the home
 * folder. The answer's folder is then written under the chooser's key in the Folders section.
 */
#include "filedialogs.h"

#include "inifile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString kFoldersSection = QStringLiteral("Folders");

// The folder a path names or lies in, when that folder exists.
QString existingFolderOf(const QString &path)
{
    if (path.isEmpty())
        return {};
    // A folder is its own answer; for anything else its containing folder is used, and only when
    // that folder exists, so a path whose folder is gone gives an empty string.
    const QFileInfo info(path);
    if (info.isDir())
        return info.absoluteFilePath();
    const QFileInfo parent(info.absolutePath());
    return parent.isDir() ? parent.absoluteFilePath() : QString();
}

} // namespace

QString QtFileDialogs::startFolder(const QString &current, const QString &chooserKey) const
{
    QString folder = existingFolderOf(current);
    // The remembered folder is read only when nothing usable came from current, a settings file is
    // set and the chooser has a key; it is used only while it is still a folder.
    if (folder.isEmpty() && m_settings && !chooserKey.isEmpty()) {
        const QString remembered = m_settings->readString(kFoldersSection, chooserKey);
        if (QFileInfo(remembered).isDir())
            folder = remembered;
    }
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void QtFileDialogs::remember(const QString &chooserKey, const QString &chosen)
{
    const QString folder = existingFolderOf(chosen);
    if (!m_settings || chooserKey.isEmpty() || folder.isEmpty())
        return;
    try {
        m_settings->writeString(kFoldersSection, chooserKey, folder);
    } catch (const IniFile::WriteError &) {
        // A convenience only: the user already has the chosen file, and the settings file's
        // problem is reported where the settings matter (the language).
    }
}

std::pair<QString, QString> QtFileDialogs::nextDialog()
{
    // Taking the place here clears it, so a later dialog without its own startNextAt opens at home
    // or in no chooser's remembered folder.
    const auto [current, key] = takeNextPlace();
    return {startFolder(current, key), key};
}

QString QtFileDialogs::qtFilter(const QString &filter)
{
    const QString description = filter.section(QLatin1Char('|'), 0, 0);
    // Text after the first '|' is split at ';' with empty parts dropped. A filter without '|'
    // yields no patterns, giving "description ()".
    const QStringList patterns = filter.section(QLatin1Char('|'), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList all;
    for (const QString &pattern : patterns) {
        all.append(pattern);
        // A pattern already in lower case is listed once.
        if (pattern.toLower() != pattern)
            all.append(pattern.toLower());
    }
    return description + QStringLiteral(" (") + all.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString QtFileDialogs::openFile(QWidget *parent, const QString &filter)
{
    const auto [start, key] = nextDialog();
    const QString file = QFileDialog::getOpenFileName(parent, QString(), start, qtFilter(filter));
    // On cancel the answer is empty, existingFolderOf gives nothing, and nothing is written.
    remember(key, file);
    return file;
}

QStringList QtFileDialogs::openPictures(QWidget *parent, const QString &filter)
{
    const auto [start, key] = nextDialog();
    QStringList files;
    if (m_pictureMultiSelect) {
        files = QFileDialog::getOpenFileNames(parent, QString(), start, qtFilter(filter));
    } else {
        const QString file = QFileDialog::getOpenFileName(parent, QString(), start, qtFilter(filter));
        if (!file.isEmpty())
            files.append(file);
    }
    // Only the folder of the first picture is remembered.
    if (!files.isEmpty())
        remember(key, files.first());
    return files;
}

QString QtFileDialogs::pickFolder(QWidget *parent)
{
    const auto [start, key] = nextDialog();
    QString folder = QFileDialog::getExistingDirectory(parent, QString(), start);
    // Trailing slashes are dropped, but a lone "/" is kept.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    remember(key, folder);
    return folder;
}

QtFileDialogs &defaultFileDialogs()
{
    // A function-local static: created on the first call and shared by every later caller.
    static QtFileDialogs dialogs;
    return dialogs;
}
