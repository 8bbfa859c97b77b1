#pragma once

#include "crosspageplan.h"

#include <QPushButton>

class MainWindowServices;

// "骑缝章设置…" beside a cross-page seal control: opens the cross-page dialog with the settings
// of setup.ini and writes them back there when the dialog is accepted, then emits changed.
class CrossPageSettingsButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CrossPageSettingsButton(MainWindowServices &services, QWidget *parent = nullptr);

    // The settings as setup.ini has them now.
    CrossPageSettings settings() const;

    // Opens the dialog; true when it was accepted and the settings were written.
    bool editSettings();

signals:
    void changed();

protected:
    void changeEvent(QEvent *event) override;

private:
    MainWindowServices &m_services;
};
