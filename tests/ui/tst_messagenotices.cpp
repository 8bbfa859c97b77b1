#include "inifile.h"
#include "main/messagenotices.h"
#include "main/tform4.h"
#include "shell.h"
#include "widgets/balloontip.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList buttonTexts(const QMessageBox &box)
{
    QStringList texts;
    for (const QAbstractButton *button : box.buttons())
        texts.append(button->text());
    return texts;
}

} // namespace

// The real notices: the boxes each Show… call executes, checked as they would be shown.
class TestMessageNotices : public QObject
{
    Q_OBJECT

private slots:
    void noticeTitleFollowsLanguage_data()
    {
        QTest::addColumn<int>("source"); // 0 none, 1 Chinese, 2 English
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ok");
        QTest::newRow("no source") << 0 << QStringLiteral("提示") << QStringLiteral("确定");
        QTest::newRow("Chinese") << 1 << QStringLiteral("提示") << QStringLiteral("确定");
        QTest::newRow("English") << 2 << QStringLiteral("prompt") << QStringLiteral("OK");
    }

    void noticeTitleFollowsLanguage()
    {
        QFETCH(int, source);
        QFETCH(QString, title);
        QFETCH(QString, ok);
        MessageNotices notices;
        if (source != 0)
            notices.setLanguageSource([source] { return source == 1; });
        const auto box = notices.noticeBox(QStringLiteral("成功！"));
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), QStringLiteral("成功！"));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(buttonTexts(*box), QStringList{ok});
    }

    void errorBoxIsTheProgramsOwn()
    {
        MessageNotices notices;
        notices.setLanguageSource([] { return false; });
        const auto box = notices.errorBox(QStringLiteral("Unable to write to /x"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Marvessa"));
        QCOMPARE(box->text(), QStringLiteral("Unable to write to /x"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(buttonTexts(*box), QStringList{QStringLiteral("OK")});
    }

    void saveQuestionOffersSaveDiscardCancel_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons"); // Save, Discard, Cancel
        QTest::newRow("Chinese") << true << QStringLiteral("提示")
                                 << QStringList{QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};
        QTest::newRow("English") << false << QStringLiteral("prompt")
                                 << QStringList{QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")};
    }

    void saveQuestionOffersSaveDiscardCancel()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        MessageNotices notices;
        notices.setLanguageSource([chinese] { return chinese; });
        const auto box = notices.saveQuestionBox(QStringLiteral("3 seals are not saved. Save them?"));
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->icon(), QMessageBox::Question);
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(box->button(QMessageBox::Save)->text(), buttons.at(0));
        QCOMPARE(box->button(QMessageBox::Discard)->text(), buttons.at(1));
        QCOMPARE(box->button(QMessageBox::Cancel)->text(), buttons.at(2));
        QCOMPARE(box->buttons().size(), 3);
        // Enter saves; Escape or the title bar's close button cancels.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Save));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
    }

    void chineseBoxKeepsItsTitleInEnglish_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("expected");
        QTest::newRow("information") << int(Notices::BoxIcon::Information) << int(QMessageBox::Information);
        QTest::newRow("warning") << int(Notices::BoxIcon::Warning) << int(QMessageBox::Warning);
        QTest::newRow("critical") << int(Notices::BoxIcon::Critical) << int(QMessageBox::Critical);
    }

    void chineseBoxKeepsItsTitleInEnglish()
    {
        QFETCH(int, icon);
        QFETCH(int, expected);
        MessageNotices notices;
        notices.setLanguageSource([] { return false; });
        const auto box = notices.chineseBox(QStringLiteral("注意"), QStringLiteral("创建或操作Word对象失败！"),
                                            Notices::BoxIcon(icon));
        QCOMPARE(box->windowTitle(), QStringLiteral("注意"));
        QCOMPARE(box->text(), QStringLiteral("创建或操作Word对象失败！"));
        QCOMPARE(int(box->icon()), expected);
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(buttonTexts(*box), QStringList{QStringLiteral("确定")});
    }

    void mainWindowSwitchChangesTheNextTitle()
    {
        QTemporaryDir dir;
        IniFile settings(dir.filePath(QStringLiteral("setup.ini")));
        MessageNotices notices;
        RecordingShell shell;
        TForm4 form(settings, notices, shell);
        form.show();
        QCOMPARE(notices.noticeBox(QStringLiteral("x"))->windowTitle(), QStringLiteral("提示"));
        form.PopupMenu1()->findChild<QAction *>(QStringLiteral("china2"))->trigger();
        QCOMPARE(notices.noticeBox(QStringLiteral("x"))->windowTitle(), QStringLiteral("prompt"));
        form.PopupMenu1()->findChild<QAction *>(QStringLiteral("china1"))->trigger();
        QCOMPARE(notices.noticeBox(QStringLiteral("x"))->windowTitle(), QStringLiteral("提示"));
    }

    void balloonGoesToTheBalloonWidget()
    {
        QWidget window;
        auto *control = new QPushButton(QStringLiteral("x"), &window);
        window.show();
        MessageNotices notices;
        notices.ShowBalloonTip(control, 2, QStringLiteral("Prompt"), QStringLiteral("Select a file"),
                               QStringLiteral("r"), 4, QColor(1, 2, 3), QColor(4, 5, 6));
        BalloonTip *balloon = BalloonTip::current();
        QVERIFY(balloon);
        QCOMPARE(balloon->icon(), 2);
        QCOMPARE(balloon->title(), QStringLiteral("Prompt"));
        QCOMPARE(balloon->text(), QStringLiteral("Select a file"));
        QCOMPARE(balloon->anchor(), BalloonTip::anchorFor(control, QStringLiteral("r"), 4));
        QCOMPARE(balloon->backColor(), QColor(1, 2, 3));
        QCOMPARE(balloon->textColor(), QColor(4, 5, 6));
        QVERIFY(BalloonTip::hideTimerActive());
        BalloonTip::HideBalloonTip();
    }
};

QTEST_MAIN(TestMessageNotices)
#include "tst_messagenotices.moc"
