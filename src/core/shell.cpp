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
