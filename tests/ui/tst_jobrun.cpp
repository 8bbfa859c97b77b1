// The one way a window runs a job: the window held for one job at a time, the start buttons,
// the busy indicator, progress and activity bars, cancelling, and the window put back on every
// way out.

#include "fakeservices.h"
#include "joberror.h"
#include "jobs/jobrun.h"
#include "runservices.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

    // The wait callback lets the window's timers run, so the activity bar moves while the job
    // waits for something of unknown length.
    void waitingRunsTheEventLoop()
    {
        FakeServices services;
        QPushButton start;
        JobRun run(services, {&start});
        bool fired = false;
        QTimer::singleShot(0, this, [&] { fired = true; });
        run.waiting()();
        QVERIFY(fired);
    }

    // While a job waits (the office starting), the activity bar keeps moving on screen.
    void activityBarMovesWhileWaiting()
    {
        QTemporaryDir dir;
        RunServices services(dir.filePath(QStringLiteral("setup.ini")));
        services.activity.resize(200, 12);
        QPushButton start;
        JobRun run(services, {&start});
        run.showActivity();
        QVERIFY(services.activity.isAnimating());
        const std::function<void()> waiting = run.waiting();
        const QImage before = services.activity.grab().toImage();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 400)
            waiting();
        QVERIFY(services.activity.grab().toImage() != before);
        run.end();
        QVERIFY(!services.activity.isAnimating());
    }
};

QTEST_MAIN(TestJobRun)
#include "tst_jobrun.moc"
