/*
 * A button that edits the cross-page settings kept in the services' settings file. A click opens
 * CrossPageDialog with the stored settings. An accepted result is written back, and changed is
 * emitted only after the write succeeds.
 */
#include "crosspagesettingsbutton.h"

#include "crosspagedialog.h"
#include "crosspagesettingsfile.h"
#include "inifile.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"

#include <QEvent>

CrossPageSettingsButton::CrossPageSettingsButton(MainWindowServices &services, QWidget *parent)
    : QPushButton(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("crossPageSettingsButton"));
    setText(tr("骑缝章设置…"));
    connect(this, &QPushButton::clicked, this, &CrossPageSettingsButton::editSettings);
}

CrossPageSettings CrossPageSettingsButton::settings() const
{
    // Read again on each call; nothing is cached here.
    return CrossPageSettingsFile::read(m_services.settings());
}

bool CrossPageSettingsButton::editSettings()
{
    CrossPageDialog dialog(settings(), window());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    try {
        CrossPageSettingsFile::write(m_services.settings(), dialog.settings());
    } catch (const IniFile::WriteError &error) {
        m_services.notices().ShowNotice(error.message());
        return false;
    }
    emit changed();
    return true;
}

void CrossPageSettingsButton::changeEvent(QEvent *event)
{
    // The caption is set in code, so a language change has to set it again.
    if (event->type() == QEvent::LanguageChange)
        setText(tr("骑缝章设置…"));
    QPushButton::changeEvent(event);
}
