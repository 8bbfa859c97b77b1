/*
 * Checks the boxes that MessageNotices builds and shows. The box-building calls return an owned
 * QMessageBox that is read without executing it. The Show… and AskYesNo calls run modally, and a
 * polling timer closes them. A language source is a callable that returns true for Chinese. It
 * picks titles and button captions, and with no source set the Chinese texts apply. A MainWindow
 * built on the same notices object swaps that source through its menu actions. Further tests
 * require long texts to scroll inside a box that stays on the screen, and balloon tips to reach
 * BalloonTip's static current instance.
 */
#include "inifile.h"
#include "jobs/messagenotices.h"
#include "mainwindow/mainwindow.h"
#include "shell.h"
#include "widgets/balloontip.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Collects every button caption in the order QMessageBox::buttons() reports them, so one QCOMPARE
// can check the whole button row; a one-button box gives a one-entry list.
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
        // With 0 no language source is installed, so that row checks the default texts; 1 and 2
        // make the installed lambda return true and false.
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
        // Only nonzero rows install a source; the lambda captures the row's code, so source 1
        // answers true (Chinese) and source 2 answers false.
        if (source != 0)
            notices.setLanguageSource([source] { return source == 1; });
        // The box is built but never executed, so its title, text, icon and buttons can be read
        // without entering a modal loop.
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
        // English is chosen, yet the title expected is the program's own name rather than the
        // localized prompt title; only the button caption follows the language.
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
        // Each standard button is looked up by its role, so the check holds whatever order the
        // platform style lays the buttons out in.
        QCOMPARE(box->button(QMessageBox::Save)->text(), buttons.at(0));
        QCOMPARE(box->button(QMessageBox::Discard)->text(), buttons.at(1));
        QCOMPARE(box->button(QMessageBox::Cancel)->text(), buttons.at(2));
        // Exactly three buttons, so no extra Ok or Close button was added beside the three roles.
        QCOMPARE(box->buttons().size(), 3);
        // Enter saves; Escape or the title bar's close button cancels.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Save));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
    }

    void chineseBoxKeepsItsTitleInEnglish_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("expected");
        // The icon travels through the data column as an int; each row pairs a Notices::BoxIcon
        // with the QMessageBox icon it must map to.
        QTest::newRow("information") << int(Notices::BoxIcon::Information) << int(QMessageBox::Information);
        QTest::newRow("warning") << int(Notices::BoxIcon::Warning) << int(QMessageBox::Warning);
        QTest::newRow("critical") << int(Notices::BoxIcon::Critical) << int(QMessageBox::Critical);
    }

    void chineseBoxKeepsItsTitleInEnglish()
    {
        QFETCH(int, icon);
        QFETCH(int, expected);
        MessageNotices notices;
        // English is selected here, yet the expected title and OK caption are the Chinese ones
        // passed in, so chineseBox does not follow the language source.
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
        // The settings file lives in the temporary folder, so nothing is written outside it and it
        // is removed with the folder.
        IniFile settings(dir.filePath(QStringLiteral("setup.ini")));
        MessageNotices notices;
        RecordingShell shell;
        // The window is built on the same notices object, so its language actions change the
        // titles of boxes built afterwards.
        MainWindow form(settings, notices, shell);
        form.show();
        // Before any menu choice the window leaves the Chinese title in effect.
        QCOMPARE(notices.noticeBox(QStringLiteral("x"))->windowTitle(), QStringLiteral("提示"));
        // china2 switches to English and china1 back to Chinese, as the titles compared after each
        // trigger show.
        form.mainMenu()->findChild<QAction *>(QStringLiteral("china2"))->trigger();
        QCOMPARE(notices.noticeBox(QStringLiteral("x"))->windowTitle(), QStringLiteral("prompt"));
        form.mainMenu()->findChild<QAction *>(QStringLiteral("china1"))->trigger();
        QCOMPARE(notices.noticeBox(QStringLiteral("x"))->windowTitle(), QStringLiteral("提示"));
    }

    // A keyword report of 118 lines: the box stays on the screen with its OK button, and the
    // whole text can be scrolled to; a short text keeps the plain box.
    void longTextScrollsWithinTheScreen_data()
    {
        QTest::addColumn<int>("box"); // 0 notice, 1 error, 2 Chinese box, 3 question
        QTest::addColumn<int>("lines");
        // Every box kind runs once with 3 lines and once with 118; the test below expects a scroll
        // area exactly when the count exceeds 100.
        for (const int lines : {3, 118}) {
            QTest::addRow("notice, %d lines", lines) << 0 << lines;
            QTest::addRow("error, %d lines", lines) << 1 << lines;
            QTest::addRow("Chinese box, %d lines", lines) << 2 << lines;
            QTest::addRow("question, %d lines", lines) << 3 << lines;
        }
    }

    void longTextScrollsWithinTheScreen()
    {
        QFETCH(int, box);
        QFETCH(int, lines);
        QString text;
        for (int line = 1; line <= lines; ++line)
            text += QStringLiteral("关键字 \"投标报价\" 出现在第 %1 页\r\n").arg(line);
        MessageNotices notices;
        // No language source is set here, so the default texts apply; the unique_ptr owns the box
        // and destroys it when the row ends.
        const std::unique_ptr<QMessageBox> shown = box == 0 ? notices.noticeBox(text)
                                                   : box == 1 ? notices.errorBox(text)
                                                   : box == 2 ? notices.chineseBox(QStringLiteral("提示"), text,
                                                                                   Notices::BoxIcon::Information)
                                                              : notices.questionBox(text);
        QCOMPARE(shown->text(), text);
        shown->show();
        // Geometry is read only after the window is exposed, once it has been placed on a screen.
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

        const QRect screen = shown->screen()->availableGeometry();
        // The failure message gives both sizes, so an overflow shows by how much the box exceeds
        // the screen.
        QVERIFY2(screen.contains(shown->frameGeometry()),
                 qPrintable(QStringLiteral("box %1 × %2 on a screen of %3 × %4").arg(shown->frameGeometry().width())
                                .arg(shown->frameGeometry().height()).arg(screen.width()).arg(screen.height())));
        for (QAbstractButton *button : shown->buttons()) {
            // Each button's rectangle is mapped to global coordinates so it can be compared with
            // the screen's available geometry.
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY(screen.contains(place));
        }
        auto *scroll = shown->findChild<QScrollArea *>();
        // With 3 lines no scroll area may exist and the row ends after the on-screen checks; with
        // 118 one must exist.
        QCOMPARE(scroll != nullptr, lines > 100);
        if (!scroll)
            return;
        // The scroll area must wrap a QLabel that holds the whole text, not a shortened copy.
        auto *label = qobject_cast<QLabel *>(scroll->widget());
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QVERIFY(scroll->isVisible());
        // A label taller than the viewport shows that the 118 lines really need scrolling.
        QVERIFY(label->height() > scroll->viewport()->height());
        // Each line whole, beside the scroll bar rather than under it.
        const QString line = text.section(QStringLiteral("\r\n"), lines - 1, lines - 1);
        // The line's advance must fit the label's contents width, so it is shown whole without
        // wrapping.
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(line) <= label->contentsRect().width());
        // A label no wider than the viewport sits beside the vertical scroll bar instead of
        // running under it.
        QVERIFY(label->width() <= scroll->viewport()->width());
        // Scrolled to its end, the last line shows in the box.
        scroll->ensureVisible(0, label->height() - 1);
        QVERIFY(scroll->viewport()->rect().contains(label->mapTo(scroll->viewport(), QPoint(0, label->height() - 1))));
    }

    // A job's outcome arrives while the office's window may be in front: before the box shows,
    // the program's window is raised and activated, and the box belongs to it.
    void boxBringsTheProgramForward_data()
    {
        QTest::addColumn<int>("box"); // 0 notice, 1 error, 2 Chinese box, 3 question
        QTest::newRow("notice") << 0;
        QTest::newRow("error") << 1;
        QTest::newRow("Chinese box") << 2;
        QTest::newRow("question") << 3;
    }

    void boxBringsTheProgramForward()
    {
        QFETCH(int, box);
        // The program's window here is a plain widget, shown and made active first so the later
        // order of activations can be traced.
        QWidget mainWindow;
        mainWindow.setObjectName(QStringLiteral("Form4"));
        mainWindow.resize(400, 300);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        // Another window in front of it, as the office's is after a seal job.
        QWidget office;
        office.setObjectName(QStringLiteral("office"));
        office.resize(500, 400);
        office.show();
        office.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&office));

        MessageNotices notices;
        notices.setOwnerWindow(&mainWindow);
        QList<QWindow *> activated; // the windows in the order they became active
        // Null focus changes are skipped, so the list holds only the windows that actually became
        // active.
        const QMetaObject::Connection spy = connect(qApp, &QGuiApplication::focusWindowChanged, this, [&](QWindow *window) {
            if (window)
                activated.append(window);
        });
        QWidget *parentOfBox = nullptr;
        QTimer closer;
        // The Show… calls block in a modal loop, so this timer polls every 10 ms for the visible
        // box as the active modal widget, records its parent and closes it, which returns control
        // to the test.
        connect(&closer, &QTimer::timeout, this, [&] {
            auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!shown || !shown->isVisible())
                return;
            // Stopped before the box closes, so no later tick acts on another modal widget.
            closer.stop();
            parentOfBox = shown->parentWidget();
            shown->done(QMessageBox::Ok);
        });
        closer.start(10);
        if (box == 0)
            notices.ShowNotice(QStringLiteral("签章完毕。"));
        else if (box == 1)
            notices.ShowError(QStringLiteral("文字处理程序已意外退出。"));
        else if (box == 2)
            notices.ShowChineseBox(QStringLiteral("提示"), QStringLiteral("签名完毕。"), Notices::BoxIcon::Information);
        else
            notices.AskYesNo(QStringLiteral("继续吗？"));
        // The lambda appends to a local list by reference, so it is disconnected before that list
        // goes out of scope.
        disconnect(spy);

        QCOMPARE(parentOfBox, &mainWindow);
        // The program's window came first, then the box above it.
        QVERIFY(!activated.isEmpty());
        // Only the first activation is checked: the program's window must become active before the
        // box does.
        QCOMPARE(activated.first(), mainWindow.windowHandle());
    }

    void balloonGoesToTheBalloonWidget()
    {
        QWidget window;
        // The button is a child of window and is deleted with it.
        auto *control = new QPushButton(QStringLiteral("x"), &window);
        window.show();
        MessageNotices notices;
        // The checks below show where each argument lands: 2 becomes the icon, the strings become
        // title and text, "r" and 4 give the anchor, and the two colours give background and text.
        notices.ShowBalloonTip(control, 2, QStringLiteral("Prompt"), QStringLiteral("Select a file"),
                               QStringLiteral("r"), 4, QColor(1, 2, 3), QColor(4, 5, 6));
        BalloonTip *balloon = BalloonTip::current();
        QVERIFY(balloon);
        QCOMPARE(balloon->icon(), 2);
        QCOMPARE(balloon->title(), QStringLiteral("Prompt"));
        QCOMPARE(balloon->text(), QStringLiteral("Select a file"));
        // The anchor is compared with anchorFor on the same control, "r" and 4 rather than with
        // fixed coordinates, so the check holds wherever the window was placed.
        QCOMPARE(balloon->anchor(), BalloonTip::anchorFor(control, QStringLiteral("r"), 4));
        QCOMPARE(balloon->backColor(), QColor(1, 2, 3));
        QCOMPARE(balloon->textColor(), QColor(4, 5, 6));
        // The hide timer must be running once the tip is shown.
        QVERIFY(BalloonTip::hideTimerActive());
        // Hidden explicitly so the static current tip does not outlast this test.
        BalloonTip::HideBalloonTip();
    }
};

QTEST_MAIN(TestMessageNotices)
#include "tst_messagenotices.moc"
