#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

// Every way the program tells the user something: a modal notice for outcomes, the application's
// error box, a box whose Chinese title and text stay the same in both interface languages, and a
// balloon tip at the control the user has to fix. Windows call them only through this interface,
// so tests capture what would be shown instead of blocking on a message box.
class Notices
{
public:
    enum class BoxIcon { Information, Warning, Critical };
    enum class SaveChoice { Save, Discard, Cancel };

    virtual ~Notices() = default;

    // Modal information box, titled "提示" in Chinese and "prompt" in English, above all windows.
    virtual void ShowNotice(const QString &text) = 0;

    // Modal question box titled like ShowNotice, with the question icon and the buttons "是" and
    // "否" ("Yes", "No"), above all windows; true when the user answers yes. Closing the box
    // answers no.
    virtual bool AskYesNo(const QString &text) = 0;

    // Modal question about work that would be lost, titled like ShowNotice, with the question icon
    // and the buttons "保存", "不保存" and "取消" ("Save", "Discard", "Cancel"), above all windows.
    // Closing the box cancels.
    virtual SaveChoice AskSaveChanges(const QString &text) = 0;

    // Modal question titled like ShowNotice, with the question icon and one button per answer in
    // this order, above all windows; the index of the answer given. The first answer is the
    // default; Escape and closing the box give the last, which should be the one that changes
    // nothing.
    virtual int AskChoice(const QString &text, const QStringList &answers) = 0;

    // The application's error display: a modal box with the error icon and the program's name as
    // its title, for a failure that ends a job and for errors that are no job's outcome (a
    // settings file that cannot be written).
    virtual void ShowError(const QString &text) = 0;

    // Modal box above all windows with exactly this title, icon and an OK button "确定", for the
    // outcomes whose texts are Chinese in both interface languages.
    virtual void ShowChineseBox(const QString &title, const QString &text, BoxIcon icon) = 0;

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
