// The one way a window runs a job: the window held for one job at a time, the start buttons,
// the busy indicator, progress and activity bars, cancelling, and the window put back on every
// way out.

#include "fakeservices.h"
#include "joberror.h"
#include "jobs/jobrun.h"
#include "runservices.h"

#include <QTemporaryDir>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <stdexcept>

class TestJobRun : public QObject
{
    Q_OBJECT

private slots:
    void holdsTheWindowForOneJob()
    {
        FakeServices services;
        QPushButton start, other;
        {
            JobRun run(services, {&start});
            QVERIFY(run.started());
            QVERIFY(services.isJobRunning());
            QVERIFY(!start.isEnabled());

            // A second start, from this page or another, changes nothing.
            JobRun second(services, {&other});
            QVERIFY(!second.started());
            QVERIFY(other.isEnabled());
            second.showBusy();
            second.end();
            QVERIFY(services.busyCalls.isEmpty());
            QVERIFY(services.isJobRunning());
            QVERIFY(!start.isEnabled());
        }
        QVERIFY(!services.isJobRunning());
        QVERIFY(start.isEnabled());
        JobRun next(services, {&other});
        QVERIFY(next.started());
    }

    void controlsComeBackAsTheyWere()
    {
        FakeServices services;
        QPushButton enabled, disabled;
        disabled.setEnabled(false);
        {
            JobRun run(services, {&enabled, &disabled});
            QVERIFY(!enabled.isEnabled());
        }
        QVERIFY(enabled.isEnabled());
        QVERIFY(!disabled.isEnabled());
    }

    void progressMovesTheBar()
    {
        FakeServices services;
        QPushButton start;
        JobRun run(services, {&start});
        run.showActivity();
        QVERIFY(!services.activityBar()->isHidden());
        QList<int> values;
        connect(services.progressBar(), &QProgressBar::valueChanged, this, [&](int value) { values.append(value); });
        const JobProgress progress = run.progress();
        progress(0, 4);
        QVERIFY(services.activityBar()->isHidden());
        QVERIFY(!services.progressBar()->isHidden());
        QCOMPARE(services.progressBar()->maximum(), 4);
        progress(1, 4);
        progress(4, 4);
        QCOMPARE(values, (QList<int>{0, 1, 4}));
        run.end();
        QVERIFY(services.progressBar()->isHidden());
    }

    // However the job ends, the progress bar, the activity bar and the busy indicator go.
    void everyEndPutsTheWindowBack_data()
    {
        QTest::addColumn<int>("ending"); // 0 returns, 1 throws a job error, 2 throws anything else
        QTest::newRow("success") << 0;
        QTest::newRow("job error") << 1;
        QTest::newRow("other exception") << 2;
    }

    void everyEndPutsTheWindowBack()
    {
        QFETCH(int, ending);
        FakeServices services;
        QPushButton start;
        try {
            JobRun run(services, {&start});
            run.showBusy();
            run.showBusy();
            run.showActivity();
            run.progress()(0, 3);
            run.progress()(2, 3);
            if (ending == 1)
                throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Pdf, QStringLiteral("/x.pdf"));
            if (ending == 2)
                throw std::runtime_error("bad");
        } catch (const std::exception &) {
            QVERIFY(ending != 0);
        }
        QCOMPARE(services.busyCalls, (QList<int>{1, 0}));
        QVERIFY(services.progressBar()->isHidden());
        QVERIFY(services.activityBar()->isHidden());
        QVERIFY(start.isEnabled());
        QVERIFY(!services.isJobRunning());
    }

    void endBeforeTheOutcomeIsShown()
    {
        FakeServices services;
        QPushButton start;
        JobRun run(services, {&start});
        run.showBusy();
        run.end();
        QCOMPARE(services.busyCalls, (QList<int>{1, 0}));
        QVERIFY(start.isEnabled());
        QVERIFY(!services.isJobRunning());
        run.end();
        QCOMPARE(services.busyCalls, (QList<int>{1, 0}));
    }

    void cancelStopsAtTheNextStep()
    {
        FakeServices services;
        QPushButton start;
        JobRun run(services, {&start});
        const JobProgress progress = run.progress();
        const std::function<void()> waiting = run.waiting();
        progress(0, 2);
        waiting();
        QVERIFY(!run.isCancelled());
        run.cancel();
        QVERIFY(run.isCancelled());
        try {
            progress(1, 2);
            QFAIL("no cancellation");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::Cancelled);
        }
        QVERIFY_THROWS_EXCEPTION(JobError, waiting());
    }

    // The job works on a thread of its own, the same one for every step of a run (an office
    // connection belongs to the thread that made it), and its result or failure comes back.
    void workRunsOnOneWorkerThread()
    {
        FakeServices services;
        QPushButton start;
        JobRun run(services, {&start});
        QThread *first = run.work([] { return QThread::currentThread(); });
        QThread *second = run.work([] { return QThread::currentThread(); });
        QVERIFY(first != QThread::currentThread());
        QCOMPARE(second, first);
        try {
            run.work([] { throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Pdf, QStringLiteral("/x.pdf")); });
            QFAIL("the job's failure was lost");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::CannotWrite);
            QCOMPARE(error.path(), QStringLiteral("/x.pdf"));
        }
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, run.work([] { throw std::runtime_error("bad"); }));
    }

    // While the job works, the window's event loop turns: timers fire, the activity bar moves,
    // and the job's progress reaches the bar.
    void theWindowGoesOnWhileTheJobWorks()
    {
        QTemporaryDir dir;
        RunServices services(dir.filePath(QStringLiteral("setup.ini")));
        services.activity.resize(200, 12);
        QPushButton start;
        JobRun run(services, {&start});
        run.showActivity();
        const QImage before = services.activity.grab().toImage();
        int ticks = 0;
        QTimer clock;
        connect(&clock, &QTimer::timeout, this, [&] { ++ticks; });
        clock.start(10);
        QImage during;
        QTimer::singleShot(300, this, [&] { during = services.activity.grab().toImage(); });
        const JobProgress progress = run.progress();
        run.work([&] {
            QThread::msleep(500);
            progress(0, 3);
            progress(3, 3);
        });
        QVERIFY2(ticks >= 10, qPrintable(QStringLiteral("%1 timer turns").arg(ticks)));
        QVERIFY(!during.isNull());
        QVERIFY(during != before);
        QVERIFY(services.activity.isHidden());
        QVERIFY(!services.gauge.isHidden());
        QCOMPARE(services.gauge.maximum(), 3);
        QCOMPARE(services.gauge.value(), 3);
    }

    // Cancel is acknowledged at once (the button greys, the bar says so), the job stops at its
    // next step, and the notice counts the steps done.
    void cancelStopsTheWorkingJob_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("notice"); // %1: the page the job stopped at
        QTest::newRow("Chinese") << true << QStringLiteral("已完成 %1 / 50 页，已取消");
        QTest::newRow("English") << false << QStringLiteral("%1 of 50 pages done, cancelled");
    }

    void cancelStopsTheWorkingJob()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        RunServices services(dir.filePath(QStringLiteral("setup.ini")));
        services.chinese = chinese;
        QPushButton start;
        JobRun run(services, {&start});
        run.allowCancel();
        QVERIFY(!services.cancel.isHidden());
        QVERIFY(services.cancel.isEnabled());
        // The user presses Cancel once the second page is on the bar.
        connect(&services.gauge, &QProgressBar::valueChanged, this, [&](int value) {
            if (value >= 2 && services.cancel.isEnabled())
                services.cancel.click();
        });
        const JobProgress progress = run.progress();
        std::atomic<int> pagesAfterCancel = 0;
        std::atomic<int> stoppedAt = 0;
        try {
            run.work([&] {
                progress(0, 50);
                for (int page = 1; page <= 50; ++page) {
                    QThread::msleep(20);
                    if (run.isCancelled())
                        ++pagesAfterCancel;
                    stoppedAt = page;
                    progress(page, 50);
                }
            });
            QFAIL("the job ran to its end");
        } catch (const std::exception &failure) {
            QVERIFY(IsCancellation(failure));
        }
        QVERIFY(run.isCancelled());
        QVERIFY(!services.cancel.isEnabled());
        QVERIFY(services.gauge.format() != QStringLiteral("%p%"));
        // At most the step under way when Cancel came (it may come between the check and the step).
        QVERIFY(pagesAfterCancel.load() <= 1);
        QVERIFY(stoppedAt < 50);
        QCOMPARE(run.cancelledText(JobRun::Unit::Pages, chinese), notice.arg(stoppedAt.load()));
        run.end();
        QVERIFY(services.cancel.isHidden());
        QVERIFY(services.cancel.isEnabled());
        QCOMPARE(services.gauge.format(), QStringLiteral("%p%"));
    }

    void cancelledTextCountsTheUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("text");
        QTest::newRow("pages zh") << int(JobRun::Unit::Pages) << true << QStringLiteral("已完成 12 / 300 页，已取消");
        QTest::newRow("pages en") << int(JobRun::Unit::Pages) << false << QStringLiteral("12 of 300 pages done, cancelled");
        QTest::newRow("files zh") << int(JobRun::Unit::Files) << true << QStringLiteral("已完成 12 / 300 个文件，已取消");
        QTest::newRow("files en") << int(JobRun::Unit::Files) << false << QStringLiteral("12 of 300 files done, cancelled");
        QTest::newRow("pictures zh") << int(JobRun::Unit::Pictures) << true << QStringLiteral("已完成 12 / 300 张图片，已取消");
        QTest::newRow("pictures en") << int(JobRun::Unit::Pictures) << false << QStringLiteral("12 of 300 pictures done, cancelled");
    }

    void cancelledTextCountsTheUnit()
    {
        QFETCH(int, unit);
        QFETCH(bool, chinese);
        QFETCH(QString, text);
        FakeServices services;
        QPushButton start;
        JobRun run(services, {&start});
        run.progress()(12, 300);
        QCOMPARE(run.cancelledText(JobRun::Unit(unit), chinese), text);
    }

    // A question the job asks in its middle is shown by the window, and the job waits for it.
    void theJobWaitsForItsQuestion()
    {
        FakeServices services;
        QPushButton start;
        JobRun run(services, {&start});
        const bool answer = run.work([&] {
            bool yes = false;
            QThread *asked = nullptr;
            run.onInterfaceThread([&] {
                asked = QThread::currentThread();
                yes = services.notices().AskYesNo(QStringLiteral("?"));
            });
            return yes && asked == QCoreApplication::instance()->thread();
        });
        QVERIFY(answer);
    }
};

QTEST_MAIN(TestJobRun)
#include "tst_jobrun.moc"
