/*
 * Drives the balloon tip against a real push button and a live main window. It checks where a
 * balloon anchors for each position and offset, how it looks, how its icon number wraps, which of
 * two balloons survives, and which input events remove it. The main window is built once in
 * initTestCase and stays shown, because the hook that removes balloons comes with it. cleanup
 * hides any balloon after each test, so every test starts with none. The last test checks that the
 * window's notices send an input check's balloon to the captured notices.
 */
#include "capturingnotices.h"

#include "inifile.h"
#include "mainwindow/homepage.h"
#include "mainwindow/mainwindow.h"
#include "shell.h"
#include "widgets/balloontip.h"
#include "widgets/titlebar.h"
#include "widgets/toolpager.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

class TestBalloonTip : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<IniFile> m_settings;
    CapturingNotices m_notices;
    RecordingShell m_shell;
    std::unique_ptr<MainWindow> m_form; // installs the input hook that removes balloons
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window; its geometry, 101 px wide and 31 tall, gives the anchor numbers in
    // anchorAndLook_data.
    QPushButton *m_button = nullptr;

    // Shows a balloon the way an input check does: icon 1, the same title, pale yellow back and
    // red text, with only position, offset and text varying between tests.
    static void showAt(QWidget *control, const QString &position = QStringLiteral("c"), int xOffset = 0,
                       const QString &text = QStringLiteral("请选择PDF文件"))
    {
        BalloonTip::showBalloon(control, 1, QStringLiteral("提示"), text, position, xOffset, QColor(255, 255, 232),
                                QColor(255, 0, 0));
    }

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<IniFile>(m_dir.filePath(QStringLiteral("setup.ini")));
        // The window is shown so its input hook is live and its title bar, home page and tool
        // pager can receive the mouse moves sent later.
        m_form = std::make_unique<MainWindow>(*m_settings, m_notices, m_shell);
        m_form->show();

        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(300, 200, 400, 200);
        m_button = new QPushButton(QStringLiteral("浏览"), m_window.get());
        m_button->setGeometry(37, 50, 101, 31);
        m_window->show();
        // Waiting for exposure makes mapToGlobal give real screen positions for the anchors
        // compared below.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // Removes any balloon a test left behind, so the next test's current() and hide timer
        // start empty.
        BalloonTip::HideBalloonTip();
    }

    void anchorAndLook_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("xOffset");
        QTest::addColumn<int>("dx"); // from the control's left edge
        // Worked with the 101 px button: l sits 10 px in, c at 101/2 = 50 truncated, r at 101 - 10
        // = 91. The offset is added afterwards, so l + 7 gives 17, r - 3 gives 88, and c - 60
        // gives -10, left of the button. An unrecognised letter, even upper-case L, gives the
        // centre.
        QTest::newRow("l") << QStringLiteral("l") << 0 << 10;
        QTest::newRow("c, odd width truncates") << QStringLiteral("c") << 0 << 50;
        QTest::newRow("r") << QStringLiteral("r") << 0 << 91;
        QTest::newRow("l + 7") << QStringLiteral("l") << 7 << 17;
        QTest::newRow("r - 3") << QStringLiteral("r") << -3 << 88;
        QTest::newRow("c - 60") << QStringLiteral("c") << -60 << -10;
        QTest::newRow("upper-case L is not l") << QStringLiteral("L") << 0 << 50;
    }

    void anchorAndLook()
    {
        QFETCH(QString, position);
        QFETCH(int, xOffset);
        QFETCH(int, dx);
        const QPoint topLeft = m_button->mapToGlobal(QPoint(0, 0));
        // In every row the anchor is 15 px below the control's top; only x depends on position and
        // offset.
        const QPoint expected(topLeft.x() + dx, topLeft.y() + 15);
        // anchorFor is checked on its own first, then the shown balloon must report the same
        // point.
        QCOMPARE(BalloonTip::anchorFor(m_button, position, xOffset), expected);

        showAt(m_button, position, xOffset);
        BalloonTip *balloon = BalloonTip::current();
        QVERIFY(balloon);
        QVERIFY(balloon->isVisible());
        QCOMPARE(balloon->anchor(), expected);
        // The stem's tip touches the anchor: the balloon hangs below it or stands above it.
        const QRect frame = balloon->geometry();
        QVERIFY(frame.top() == expected.y() || frame.bottom() + 1 == expected.y());
        QVERIFY(frame.left() <= expected.x() && expected.x() <= frame.right());
        // The point two pixels from the anchor into the balloon must lie inside the window mask,
        // so the stem is really drawn up to its tip. The step goes down when the balloon hangs
        // below the anchor and up when it stands above.
        QVERIFY(balloon->mask().contains(balloon->mapFromGlobal(expected + QPoint(0, frame.top() == expected.y() ? 2 : -2))));
        QCOMPARE(balloon->title(), QStringLiteral("提示"));
        QCOMPARE(balloon->text(), QStringLiteral("请选择PDF文件"));
        QCOMPARE(balloon->backColor(), QColor(255, 255, 232));
        QCOMPARE(balloon->textColor(), QColor(255, 0, 0));
        QVERIFY(balloon->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void iconIsTakenModuloFour_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("shown");
        // Icons wrap with a non-negative remainder: 5 gives 1 and -1 gives 3, not the -1 that
        // C++'s % operator would give.
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("5") << 5 << 1;
        QTest::newRow("-1") << -1 << 3;
    }

    void iconIsTakenModuloFour()
    {
        QFETCH(int, icon);
        QFETCH(int, shown);
        BalloonTip::showBalloon(m_button, icon, QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("c"), 0,
                                Qt::white, Qt::black);
        QCOMPARE(BalloonTip::current()->icon(), shown);
    }

    // A null control is ignored: the balloon already shown stays current instead of being replaced
    // or hidden.
    void noControlShowsNothing()
    {
        showAt(m_button);
        QPointer<BalloonTip> first = BalloonTip::current();
        BalloonTip::showBalloon(nullptr, 1, QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("c"), 0,
                                Qt::white, Qt::black);
        QCOMPARE(BalloonTip::current(), first.data());
    }

    // The second balloon comes 1500 ms into the first's life. The first must be hidden at once and
    // then deleted, and the shared hide timer must restart, leaving more than kLifetimeMs - 1000
    // ms.
    void onlyTheSecondOfTwoLivesItsFullTime()
    {
        showAt(m_button, QStringLiteral("c"), 0, QStringLiteral("first"));
        QPointer<BalloonTip> first = BalloonTip::current();
        QTest::qWait(1500);
        showAt(m_button, QStringLiteral("c"), 0, QStringLiteral("second"));
        QPointer<BalloonTip> second = BalloonTip::current();
        QVERIFY(second != first);
        QVERIFY(!first || !first->isVisible());
        // QTRY waits for the deferred deletion; the QPointer becomes null only once the balloon is
        // destroyed.
        QTRY_VERIFY(!first);
        QVERIFY(BalloonTip::hideTimerRemaining() > BalloonTip::kLifetimeMs - 1000);

        // 3500 ms after the first started, the second is still there: its timer began anew.
        QTest::qWait(2000);
        QVERIFY(second && second->isVisible());
        // The second balloon is destroyed within one lifetime, and afterwards no hide timer is
        // left running.
        QTRY_VERIFY_WITH_TIMEOUT(!second, BalloonTip::kLifetimeMs);
        QVERIFY(!BalloonTip::hideTimerActive());
    }

    void keyPressRemovesBalloon()
    {
        showAt(m_button);
        // The key goes to the other window, not to the balloon, so the removal comes from the hook
        // installed with the main window.
        QTest::keyClick(m_window.get(), Qt::Key_A);
        QVERIFY(!BalloonTip::current());
        QVERIFY(!BalloonTip::hideTimerActive());
    }

    void clickRemovesBalloonAndStillReachesTheButton_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left") << Qt::LeftButton << 1;
        // A right click removes the balloon too; the count is 0 only because a push button emits
        // clicked for the left button alone.
        QTest::newRow("right") << Qt::RightButton << 0;
    }

    void clickRemovesBalloonAndStillReachesTheButton()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, clicks);
        showAt(m_button);
        QSignalSpy clicked(m_button, &QPushButton::clicked);
        QTest::mouseClick(m_button, button);
        QVERIFY(!BalloonTip::current());
        // The left row shows that the press and release still reach the button after the balloon
        // is removed.
        QCOMPARE(clicked.count(), clicks);
    }

    void wheelRemovesBalloon()
    {
        showAt(m_button);
        const QPoint local(5, 5);
        // One notch of vertical wheel, angle delta 120, sent straight to the button.
        QWheelEvent wheel(local, m_button->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_button, &wheel);
        QVERIFY(!BalloonTip::current());
    }

    void mouseMoveRemovesBalloonOnlyOverTheTitleBar()
    {
        auto move = [](QWidget *target) {
            const QPoint local(4, 4);
            QMouseEvent event(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        // Moves over the home page, the tool pager and the button itself leave the balloon and its
        // timer alone; only a move over the title bar's label removes it.
        showAt(m_button);
        move(m_form->homePage());
        move(m_form->toolPager());
        move(m_button);
        QVERIFY(BalloonTip::current());
        QVERIFY(BalloonTip::hideTimerActive());

        move(m_form->titleBar()->titleLabel());
        QVERIFY(!BalloonTip::current());
    }

    void noticesConventionShowsTheInputBalloon()
    {
        // The convention every input check uses, through the window's services.
        m_form->notices().showInputBalloon(m_button, QStringLiteral("请输入水印文字"), m_form->IsChineseUi());
        // MainWindow::notices() must forward to the CapturingNotices given to its constructor, or
        // nothing would be recorded here.
        QCOMPARE(m_notices.balloons.size(), 1);
        const CapturingNotices::Balloon &balloon = m_notices.balloons.first();
        QCOMPARE(balloon.icon, 1);
        QCOMPARE(balloon.title, QStringLiteral("提示"));
        QCOMPARE(balloon.position, QStringLiteral("c"));
        QCOMPARE(balloon.backColor, QColor(255, 255, 232));
        QCOMPARE(balloon.textColor, QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestBalloonTip)
#include "tst_balloontip.moc"
