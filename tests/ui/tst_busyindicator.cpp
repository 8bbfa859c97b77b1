/*
 * Exercises the busy indicator with a plain QWidget as its owner: its fixed size and frame count,
 * how stored frame delays become on-screen intervals, which SetBusy sequences leave it visible,
 * and that it is centred on its owner and animates only while shown. Each test builds its own
 * owner and indicator on the stack, so no state carries over.
 */
#include "widgets/busyindicator.h"

#include <QLabel>
#include <QTest>

class TestBusyIndicator : public QObject
{
    Q_OBJECT

private:
    static QLabel *image1(BusyIndicator &busy) { return busy.findChild<QLabel *>(QStringLiteral("Image1")); }

private slots:
    void animationIsThePencilPlayedFast()
    {
        QWidget mainWindow;
        BusyIndicator busy(&mainWindow);
        QCOMPARE(busy.size(), QSize(140, 140));
        QCOMPARE(busy.frameCount(), 31);
        // Stored delays are 1/100 s; on screen a frame lasts a sixth of the customary 100 ms.
        QCOMPARE(BusyIndicator::frameInterval(10), 16);
        QCOMPARE(BusyIndicator::frameInterval(120), 20);
        QVERIFY(!busy.isVisible());
    }

    void setBusySequences_data()
    {
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<bool>("visible");
        // Only 1 shows and only 0 hides. Calls are not counted, so a single 0 undoes any number of
        // 1s. Any other value, negatives included, leaves visibility as it was.
        QTest::newRow("show") << QList<int>{1} << true;
        QTest::newRow("show, hide") << QList<int>{1, 0} << false;
        QTest::newRow("no nesting: show, show, hide") << QList<int>{1, 1, 0} << false;
        QTest::newRow("other values only repaint while hidden") << QList<int>{2} << false;
        QTest::newRow("other values only repaint while shown") << QList<int>{1, 2, -5} << true;
        QTest::newRow("hide, show") << QList<int>{0, 1} << true;
    }

    void setBusySequences()
    {
        QFETCH(QList<int>, calls);
        QFETCH(bool, visible);
        QWidget mainWindow;
        mainWindow.setGeometry(100, 100, 892, 574);
        mainWindow.show();
        BusyIndicator busy(&mainWindow);
        for (const int state : calls)
            busy.SetBusy(state);
        QCOMPARE(busy.isVisible(), visible);
        QCOMPARE(image1(busy)->isVisible(), visible);
    }

    void shownCentredOverTheMainWindowAndAnimating()
    {
        QWidget mainWindow;
        mainWindow.setGeometry(100, 100, 892, 574);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        BusyIndicator busy(&mainWindow);
        busy.SetBusy(1);
        QCOMPARE(busy.frameGeometry().center(), mainWindow.frameGeometry().center());
        const int before = busy.currentFrame();
        QTRY_VERIFY(busy.currentFrame() != before);
        busy.SetBusy(0);
        const int stopped = busy.currentFrame();
        QTest::qWait(100);
        // The frame must not advance for 100 ms after SetBusy(0), longer than the 16 to 20 ms
        // intervals above, so the animation has stopped rather than only been hidden.
        QCOMPARE(busy.currentFrame(), stopped);
    }
};

QTEST_MAIN(TestBusyIndicator)
#include "tst_busyindicator.moc"
