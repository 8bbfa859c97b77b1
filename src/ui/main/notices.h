#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The two ways the program tells the user something: a modal notice for outcomes, and a balloon
// tip at the control the user has to fix. Windows call them through this interface so tests can
// capture what would be shown instead of blocking on a message box.
class Notices
{
public:
    virtual ~Notices() = default;

    // Modal information box, titled "提示" in Chinese and "prompt" in English, above all windows.
    virtual void ShowNotice(const QString &text) = 0;

    // Balloon with its stem at the control: icon modulo 4 (0 none, 1 information, 2 warning,
    // 3 error); position "l", "c" or "r" picks the horizontal anchor; xOffset moves it. One
    // balloon at a time; it lives 3000 ms or until the next key press, click or wheel.
    virtual void ShowBalloonTip(QWidget *control, int icon, const QString &title, const QString &text,
                                const QString &position, int xOffset, const QColor &backColor,
                                const QColor &textColor) = 0;

    // The balloon every input check of the program shows: information icon, title "提示" or
    // "Prompt" by language, centred, red text on light yellow.
    void showInputBalloon(QWidget *control, const QString &text, bool chineseUi)
    {
        ShowBalloonTip(control, 1, chineseUi ? QStringLiteral("提示") : QStringLiteral("Prompt"), text,
                       QStringLiteral("c"), 0, QColor(255, 255, 232), QColor(255, 0, 0));
    }
};
