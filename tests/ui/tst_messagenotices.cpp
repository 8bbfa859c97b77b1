#include "modalcloser.h"

#include "inifile.h"
#include "main/messagenotices.h"
#include "main/tform4.h"
#include "shell.h"
#include "widgets/balloontip.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The real notices: message boxes are shown for real and closed by the test.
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
        SeenMessageBox seen;
        closeNextMessageBox(seen);
        notices.ShowNotice(QStringLiteral("成功！"));
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.text, QStringLiteral("成功！"));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QVERIFY(seen.staysOnTop);
        QCOMPARE(seen.buttons, QStringList{ok});
    }

    void mainWindowSwitchChangesTheNextTitle()
    {
        QTemporaryDir dir;
        IniFile settings(dir.filePath(QStringLiteral("setup.ini")));
        MessageNotices notices;
        RecordingShell shell;
        TForm4 form(settings, notices, shell);
        form.show();
        QAction *about = form.PopupMenu1()->findChild<QAction *>(QStringLiteral("N1"));

        SeenMessageBox chinese;
        closeNextMessageBox(chinese);
        about->trigger();
        QCOMPARE(chinese.title, QStringLiteral("提示"));

        form.PopupMenu1()->findChild<QAction *>(QStringLiteral("china2"))->trigger();
        SeenMessageBox english;
        closeNextMessageBox(english);
        about->trigger();
        QCOMPARE(english.title, QStringLiteral("prompt"));
        QCOMPARE(english.text, QStringLiteral("  .^◡^.  Hello!\nOnly the new version of  Word is supported."));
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
