#include "singleinstanceguard.h"

#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <vector>

// The guard is tested as the user meets it: two real processes started one after the other.
class TestSingleInstanceGuard : public QObject
{
    Q_OBJECT

private:
    QString m_key;

    static QString probe() { return QStringLiteral(GUARD_PROBE); }

    // Starts a probe and waits for its first line.
    static QByteArray startProbe(QProcess &process, const QStringList &arguments)
    {
        process.start(probe(), arguments);
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000))
            return {};
        return process.readLine().trimmed();
    }

    // Runs a probe to its end and returns its first line.
    static QByteArray runProbe(const QStringList &arguments, int *exitCode = nullptr)
    {
        QProcess process;
        process.start(probe(), arguments);
        process.waitForFinished(15000);
        if (exitCode)
            *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return process.readLine().trimmed();
    }

    static void stop(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }

private slots:
    void init()
    {
        // A fresh key per test keeps the cases and any other running program apart.
        m_key = QUuid::createUuid().toString();
    }

    void secondStartAsksTheFirstAndEnds()
    {
        QProcess first;
        QCOMPARE(startProbe(first, {m_key}), QByteArray("first"));

        int exitCode = -1;
        QCOMPARE(runProbe({m_key}, &exitCode), QByteArray("second"));
        QCOMPARE(exitCode, 0);

        QVERIFY(first.waitForReadyRead(10000));
        QCOMPARE(first.readLine().trimmed(), QByteArray("activated"));
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    void filesOfTheSecondStartReachTheFirst()
    {
        QProcess first;
        QCOMPARE(startProbe(first, {m_key}), QByteArray("first"));

        const QStringList files = {QStringLiteral("/tmp/投标 文件/a.pdf"), QStringLiteral("/tmp/two\nlines.docx"),
                                   QStringLiteral("/tmp/100%.pdf")};
        int exitCode = -1;
        QCOMPARE(runProbe(QStringList{m_key} + files, &exitCode), QByteArray("second"));
        QCOMPARE(exitCode, 0);

        // Each file in order, then the request to come forward.
        QStringList reports;
        while (reports.size() < files.size() + 1 && first.waitForReadyRead(10000)) {
            while (first.canReadLine())
                reports.append(QString::fromUtf8(first.readLine().trimmed()));
        }
        QStringList expected;
        for (const QString &file : files)
            expected.append(QStringLiteral("open ") + QString::fromLatin1(QUrl::toPercentEncoding(file, "/")));
        expected.append(QStringLiteral("activated"));
        QCOMPARE(reports, expected);
        stop(first);
    }

    // Files handed over may be met by a question (seals not saved yet), whose box runs an event
    // loop of its own while the later start has long gone.
    void filesCanWaitForAQuestion()
    {
        QProcess first;
        QCOMPARE(startProbe(first, {m_key, QStringLiteral("ask")}), QByteArray("first"));
        QStringList reports;
        for (const QString &file : {QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.pdf")}) {
            QCOMPARE(runProbe({m_key, file}), QByteArray("second"));
            while (reports.size() % 2 == 0 || !reports.last().startsWith(QLatin1String("activated"))) {
                if (!first.waitForReadyRead(10000))
                    break;
                while (first.canReadLine())
                    reports.append(QString::fromUtf8(first.readLine().trimmed()));
            }
        }
        QCOMPARE(reports, (QStringList{QStringLiteral("open /tmp/a.pdf"), QStringLiteral("activated"),
                                       QStringLiteral("open /tmp/b.pdf"), QStringLiteral("activated")}));
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    void startAfterTheFirstEndedIsFirstAgain()
    {
        QProcess first;
        QCOMPARE(startProbe(first, {m_key}), QByteArray("first"));
        stop(first);

        QProcess next;
        QCOMPARE(startProbe(next, {m_key}), QByteArray("first"));
        stop(next);
    }

    void guardLeftByACrashDoesNotBlock()
    {
        int exitCode = 0;
        QCOMPARE(runProbe({m_key, QStringLiteral("crash")}, &exitCode), QByteArray("first"));
        QCOMPARE(exitCode, -1);
        QVERIFY2(QFileInfo::exists(SingleInstanceGuard::socketPath(m_key)), "the crash should leave its socket behind");

        QProcess next;
        QCOMPARE(startProbe(next, {m_key}), QByteArray("first"));
        int secondExit = -1;
        QCOMPARE(runProbe({m_key}, &secondExit), QByteArray("second"));
        QCOMPARE(secondExit, 0);
        stop(next);
    }

    void racingStartsLeaveExactlyOneFirst_data()
    {
        QTest::addColumn<bool>("staleSocket");
        QTest::newRow("no socket yet") << false;
        QTest::newRow("socket left by a crash") << true;
    }

    // Many starts at the same moment, as a double click on a file manager's entry that lags can
    // produce: one of them must hold the guard and every other one must find it.
    void racingStartsLeaveExactlyOneFirst()
    {
        QFETCH(bool, staleSocket);
        // The race is lost only now and then: several rounds, each with a key of its own.
        constexpr int kRounds = 5;
        constexpr int kStarts = 12;
        for (int round = 0; round < kRounds; ++round) {
            const QString key = QUuid::createUuid().toString();
            if (staleSocket)
                QCOMPARE(runProbe({key, QStringLiteral("crash")}), QByteArray("first"));

            std::vector<std::unique_ptr<QProcess>> starts;
            for (int i = 0; i < kStarts; ++i) {
                starts.push_back(std::make_unique<QProcess>());
                starts.back()->start(probe(), {key});
            }
            QMap<QByteArray, int> outcomes;
            for (const auto &process : starts) {
                if (process->waitForStarted(5000) && process->waitForReadyRead(20000))
                    outcomes[process->readLine().trimmed()] += 1;
            }
            for (const auto &process : starts)
                stop(*process);
            QCOMPARE(outcomes.value("first"), 1);
            QCOMPARE(outcomes.value("second"), kStarts - 1);
        }
    }

    void noGuardPossibleRunsUnguarded()
    {
        // A key naming a folder that does not exist: the socket cannot be made.
        const QString key = m_key + QStringLiteral("/missing/guard");
        QProcess first;
        QCOMPARE(startProbe(first, {key}), QByteArray("unguarded"));
        QProcess second;
        QCOMPARE(startProbe(second, {key}), QByteArray("unguarded"));
        stop(first);
        stop(second);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstanceGuard)
#include "tst_singleinstanceguard.moc"
