#include "connectwordprocessor.h"
#include "joberror.h"
#include "libreofficeprocess.h"
#include "pagesandpictures.h"
#include "sealjob.h"
#include "wordfixtures.h"
#include "wordprocessor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

// Our own office's life: found again through its pipe, ended only by whoever started it hidden,
// and an office that dies in the middle of a job.

namespace {

// The office processes (soffice.bin) running with the profile folder.
QList<qint64> officeProcesses(const QString &profile)
{
    QList<qint64> found;
    const QByteArray marker = "UserInstallation=file://" + QDir(profile).absolutePath().toUtf8();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!isNumber || !command.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = command.readAll();
        if (text.contains(marker) && text.contains("soffice.bin"))
            found.append(pid);
    }
    return found;
}

bool waitUntilGone(const QString &profile)
{
    for (int i = 0; i < 200 && !officeProcesses(profile).isEmpty(); ++i)
        QThread::msleep(50);
    return officeProcesses(profile).isEmpty();
}

} // namespace

class TestWordOffice : public QObject
{
    Q_OBJECT

private:
    QString threePages(const QString &name = QStringLiteral("three.fodt"));
    QTemporaryDir m_folder;

private slots:
    void initTestCase();
    void attachesToOurRunningOffice();
    void waitsThroughTheCaller();
    void closeFreesTheDocument();
    void officeFailsMidJob_data();
    void officeFailsMidJob();
};

QString TestWordOffice::threePages(const QString &name)
{
    const QString fodt = m_folder.filePath(name);
    QFile file(fodt);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(WordFixtures::flatOdt(WordFixtures::Page(), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    return fodt;
}

void TestWordOffice::initTestCase()
{
    // As both executables do: an office killed mid-request must fail the job, not this process.
    std::signal(SIGPIPE, SIG_IGN);
}

void TestWordOffice::attachesToOurRunningOffice()
{
    QTemporaryDir profile;
    Word::ConnectOptions options;
    options.profileFolder = profile.path();
    QVERIFY(!Word::LibreOfficeProcess::isRunningWithProfile(profile.path()));
    auto first = Word::ConnectWordProcessor(options);
    const QList<qint64> started = officeProcesses(profile.path());
    QCOMPARE(started.size(), 1);
    // What keeps a connection that finds the office busy from starting a second one.
    QVERIFY(Word::LibreOfficeProcess::isRunningWithProfile(profile.path()));
    QVERIFY(!Word::LibreOfficeProcess::isRunningWithProfile(m_folder.path()));
    {
        // A second connection finds the same office and leaves it running when it goes.
        auto second = Word::ConnectWordProcessor(options);
        QCOMPARE(officeProcesses(profile.path()), started);
        QCOMPARE(second->open(threePages())->require<Word::PagesAndPictures>().pageCount(), 3);
    }
    QCOMPARE(officeProcesses(profile.path()), started);
    QCOMPARE(first->open(threePages())->require<Word::PagesAndPictures>().pageCount(), 3);
    // The one that started it hidden ends it.
    first->quit();
    QVERIFY(waitUntilGone(profile.path()));
    QVERIFY(!Word::LibreOfficeProcess::isRunningWithProfile(profile.path()));
}

void TestWordOffice::waitsThroughTheCaller()
{
    // While the office starts, the caller's callback runs instead of bare sleeps, often enough
    // for a window to keep painting; and again while a hidden office ends.
    QTemporaryDir profile;
    Word::ConnectOptions options;
    options.profileFolder = profile.path();
    QList<qint64> calls;
    QElapsedTimer clock;
    clock.start();
    options.whileWaiting = [&] { calls.append(clock.elapsed()); };
    auto office = Word::ConnectWordProcessor(options);
    const qint64 started = clock.elapsed();
    QVERIFY2(calls.size() >= 2, qPrintable(QStringLiteral("%1 calls in %2 ms").arg(calls.size()).arg(started)));
    QVERIFY2(calls.size() >= started / 200, qPrintable(QStringLiteral("%1 calls in %2 ms").arg(calls.size()).arg(started)));
    calls.clear();
    office->quit();
    QVERIFY(!calls.isEmpty());
    QVERIFY(waitUntilGone(profile.path()));
}

void TestWordOffice::closeFreesTheDocument()
{
    QTemporaryDir profile;
    Word::ConnectOptions options;
    options.profileFolder = profile.path();
    auto office = Word::ConnectWordProcessor(options);
    const QString a = threePages(QStringLiteral("a.fodt"));

    // An explicit close frees the document at once: its lock file goes, and it opens again.
    auto document = office->open(a);
    QVERIFY(QFile::exists(m_folder.filePath(QStringLiteral(".~lock.a.fodt#"))));
    document->close();
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral(".~lock.a.fodt#"))));
    document = office->open(a);
    QCOMPARE(document->require<Word::PagesAndPictures>().pageCount(), 3);
    document.reset();
    office.reset();
    QVERIFY(waitUntilGone(profile.path()));
}

// An office that crashes fails the job at once; one that stops answering is ended by the
// watchdog once its answer is over the limit, and the job fails saying so. Either way nothing is
// written, and the next job starts a fresh office with the same profile.
void TestWordOffice::officeFailsMidJob_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("kind");
    QTest::newRow("crashes") << int(SIGKILL) << int(JobError::Kind::OfficeGone);
    QTest::newRow("stops answering") << int(SIGSTOP) << int(JobError::Kind::OfficeNotResponding);
}

void TestWordOffice::officeFailsMidJob()
{
    QFETCH(int, signal);
    QFETCH(int, kind);
    QTemporaryDir profile;
    Word::ConnectOptions options;
    options.profileFolder = profile.path();
    options.answerLimitMs = 2000;
    auto office = Word::ConnectWordProcessor(options);
    const QList<qint64> processes = officeProcesses(profile.path());
    QCOMPARE(processes.size(), 1);

    Word::SealJobOptions job;
    job.documentPath = threePages();
    job.picturePath = m_folder.filePath(QStringLiteral("seal.png"));
    QImage seal(30, 30, QImage::Format_RGB32);
    seal.fill(Qt::red);
    QVERIFY(seal.save(job.picturePath));
    job.saveAs = m_folder.filePath(QStringLiteral("never.docx"));
    const auto failAfterFirstPage = [&](int done, int) {
        if (done == 1)
            ::kill(static_cast<pid_t>(processes.first()), signal);
    };
    try {
        Word::SealEveryPage(*office, job, failAfterFirstPage);
        QFAIL("the job should have failed");
    } catch (const JobError &error) {
        QCOMPARE(int(error.kind()), kind);
    }
    QVERIFY(!QFile::exists(job.saveAs));
    office.reset(); // must not hang on the dead office
    QVERIFY(waitUntilGone(profile.path()));

    // The lock file the dead office left beside the document does not block the next one.
    office = Word::ConnectWordProcessor(options);
    QCOMPARE(office->open(job.documentPath)->require<Word::PagesAndPictures>().pageCount(), 3);
    office.reset();
    QVERIFY(waitUntilGone(profile.path()));
}

QTEST_GUILESS_MAIN(TestWordOffice)
#include "tst_wordoffice.moc"
