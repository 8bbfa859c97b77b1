#pragma once

#include "jobs/notices.h"

#include <QColor>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

// Records what the window would show instead of blocking on a message box: notices, error boxes,
// the boxes with a fixed Chinese title, and balloons with all their parameters. onShown, when
// set, runs at each box, so a test can note what the window looked like at that moment.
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
    struct Box
    {
        QString title;
        QString text;
        BoxIcon icon;
    };

    void ShowNotice(const QString &text) override
    {
        notices.append(text);
        shown();
    }
    void ShowError(const QString &text) override
    {
        errors.append(text);
        shown();
    }
    bool AskYesNo(const QString &text) override
    {
        questions.append(text);
        shown();
        return answer;
    }
    SaveChoice AskSaveChanges(const QString &text) override
    {
        questions.append(text);
        shown();
        return saveAnswer;
    }
    int AskChoice(const QString &text, const QStringList &answers) override
    {
        questions.append(text);
        choices.append(answers);
        shown();
        return choiceAnswer;
    }
    void ShowChineseBox(const QString &title, const QString &text, BoxIcon icon) override
    {
        boxes.append({title, text, icon});
        shown();
    }
    void ShowBalloonTip(QWidget *control, int icon, const QString &title, const QString &text,
                        const QString &position, int xOffset, const QColor &backColor,
                        const QColor &textColor) override
    {
        balloons.append({control, icon, title, text, position, xOffset, backColor, textColor});
    }

    QStringList balloonTexts() const
    {
        QStringList texts;
        for (const Balloon &balloon : balloons)
            texts.append(balloon.text);
        return texts;
    }

    // No box or question of any kind was shown.
    bool nothingShown() const
    {
        return notices.isEmpty() && errors.isEmpty() && boxes.isEmpty() && questions.isEmpty();
    }

    QStringList notices;
    QStringList errors;
    QStringList questions;
    bool answer = true; // what every yes/no question is answered
    SaveChoice saveAnswer = SaveChoice::Cancel; // what every question about unsaved work is answered
    QList<QStringList> choices; // the answers each AskChoice offered
    int choiceAnswer = 0;       // the index every AskChoice is answered with
    QList<Box> boxes;
    QList<Balloon> balloons;
    std::function<void()> onShown;

private:
    void shown()
    {
        if (onShown)
            onShown();
    }
};

// Checks that the window showed exactly one balloon, the one of an input check: over the control
// of that object name, with that title and text, the information icon, centred without offset,
// red text on pale yellow. A caller goes on only while !QTest::currentTestFailed().
inline void verifyInputBalloon(const CapturingNotices &captured, const QString &control, const QString &title,
                               const QString &text)
{
    QCOMPARE(captured.balloons.size(), 1);
    const CapturingNotices::Balloon &balloon = captured.balloons.first();
    QCOMPARE(balloon.control->objectName(), control);
    QCOMPARE(balloon.title, title);
    QCOMPARE(balloon.text, text);
    QCOMPARE(balloon.icon, 1);
    QCOMPARE(balloon.position, QStringLiteral("c"));
    QCOMPARE(balloon.xOffset, 0);
    QCOMPARE(balloon.backColor, QColor(255, 255, 232));
    QCOMPARE(balloon.textColor, QColor(255, 0, 0));
}
