/*
 * Wraps the QFileDialog static calls, converting filters with qtFilter and keeping the picture
 * dialog's several-files flag.
 */
#include "filedialogs.h"

#include <QFileDialog>

QString QtFileDialogs::qtFilter(const QString &filter)
{
    const QString description = filter.section(QLatin1Char('|'), 0, 0);
    const QStringList patterns = filter.section(QLatin1Char('|'), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList all;
    for (const QString &pattern : patterns) {
        all.append(pattern);
        // "Pics|*.PNG;*.jpg" gives "Pics (*.PNG *.png *.jpg)": patterns that are already
        // lower-case are not doubled.
        if (pattern.toLower() != pattern)
            all.append(pattern.toLower());
    }
    return description + QStringLiteral(" (") + all.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString QtFileDialogs::openFile(QWidget *parent, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), qtFilter(filter));
}

QStringList QtFileDialogs::openPictures(QWidget *parent, const QString &filter)
{
    if (m_pictureMultiSelect)
        return QFileDialog::getOpenFileNames(parent, QString(), QString(), qtFilter(filter));
    const QString file = QFileDialog::getOpenFileName(parent, QString(), QString(), qtFilter(filter));
    // A cancelled single pick gives an empty list, not a list holding one empty name.
    return file.isEmpty() ? QStringList() : QStringList{file};
}

QString QtFileDialogs::pickFolder(QWidget *parent)
{
    QString folder = QFileDialog::getExistingDirectory(parent);
    // Strips trailing slashes but keeps a lone root "/"; a cancelled pick stays empty.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

FileDialogs &defaultFileDialogs()
{
    // Created on the first call and shared by every caller after that.
    static QtFileDialogs dialogs;
    return dialogs;
}
