#include "singleinstanceguard.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program itself started twice, as a user would: the second start must end at once with exit
// code 0 and leave the first running, also after a first instance that was killed.
class TestProgramStart : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime;
    QString m_socket;

    QProcessEnvironment environment() const
    {
        // A runtime folder of the test's own keeps it apart from any Marvessa the user runs.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    void start(QProcess &process)
    {
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(MARVESSA_EXECUTABLE), {});
        QVERIFY(process.waitForStarted(10000));
    }

    static void stop(QProcess &process)
    {
        process.kill();
        process.waitForFinished(5000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_socket = SingleInstanceGuard::socketPath(QStringLiteral("{CAF67888-AF4E-4FDE-2757-9075AEB5BBBF}"));
        QVERIFY(m_socket.startsWith(m_runtime.path()));
    }

    void secondStartEndsAndFirstStays()
    {
        QProcess first;
        start(first);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_socket), 20000);

        QProcess second;
        start(second);
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    void killedFirstInstanceDoesNotBlockTheNext()
    {
        QProcess crashed;
        start(crashed);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_socket), 20000);
        stop(crashed); // SIGKILL: the socket file stays behind
        QVERIFY(QFileInfo::exists(m_socket));

        QProcess next;
        start(next);
        // The next start takes the guard over and keeps running as the first instance.
        QVERIFY(!next.waitForFinished(3000));
        QCOMPARE(next.state(), QProcess::Running);
        QProcess second;
        start(second);
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(next.state(), QProcess::Running);
        stop(next);
    }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
