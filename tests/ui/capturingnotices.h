#pragma once

#include "main/notices.h"

#include <QStringList>

// Records what the window would show instead of blocking on a message box.
class CapturingNotices final : public Notices
{
public:
    struct Balloon
    {
        QWidget *control;
        int icon;
        QString title;
        QString text;
        QString position;
        int xOffset;
        QColor backColor;
        QColor textColor;
    };

    void ShowNotice(const QString &text) override { notices.append(text); }

    void ShowBalloonTip(QWidget *control, int icon, const QString &title, const QString &text,
                        const QString &position, int xOffset, const QColor &backColor,
                        const QColor &textColor) override
    {
        balloons.append({control, icon, title, text, position, xOffset, backColor, textColor});
    }

    QStringList notices;
    QList<Balloon> balloons;
};
