/*
 * Hands each desktop request to a replaceable opener, by default QDesktopServices::openUrl, and
 * passes the URL to the failure handler when the opener returns false.
 */
#include "shell.h"

#include <QDesktopServices>

DesktopShell::DesktopShell(Opener opener)
    : m_opener(opener ? std::move(opener) : Opener(&QDesktopServices::openUrl))
{
}

void DesktopShell::openUrl(const QUrl &url)
{
    if (!m_opener(url) && m_onFailure)
        m_onFailure(url);
}

void DesktopShell::showResult(const QString &folder, const QString &file)
{
    const QUrl folderUrl = QUrl::fromLocalFile(folder);
    const QUrl fileUrl = QUrl::fromLocalFile(file);
    // Both requests are made before any report, so a folder that fails to show never keeps the
    // file from opening.
    const bool folderShown = m_opener(folderUrl);
    const bool fileOpened = m_opener(fileUrl);
    if (!m_onFailure)
        return;
    if (!fileOpened)
        m_onFailure(fileUrl);
    else if (!folderShown)
        m_onFailure(folderUrl);
}
