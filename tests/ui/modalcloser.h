#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Waits in the background for the next modal message box, records what it shows and closes it,
// so a test can call code that blocks on QMessageBox::exec().
struct SeenMessageBox
{
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool staysOnTop = false;
    QStringList buttons;
};

inline void closeNextMessageBox(SeenMessageBox &seen)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        for (QAbstractButton *button : box->buttons())
            seen.buttons.append(button->text());
        box->accept();
        poll->deleteLater();
    });
    poll->start();
}
