#include "clirun.h"
#include "pdffixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace PdfFixtures;

// marvessa-cli pdf-to-images as a script would run it: the built binary, no display.
class TestPdfToImagesCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    CliRun::Result runCli(const QStringList &arguments)
    {
        return CliRun::run(QStringList{QStringLiteral("pdf-to-images")} + arguments);
    }

    // The command lines of the running processes that name pdf: the page workers of a job on it.
    static QStringList workersOf(const QString &pdf)
    {
        QStringList found;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> arguments = cmdline.readAll().split('\0');
            if (arguments.contains(QFile::encodeName(pdf)))
                found.append(QString::fromLocal8Bit(arguments.join(' ')));
        }
        return found;
    }

    // A PDF of small pages in a folder of its own.
    QString sourcePdf(const QString &folder, const QString &name, int pages)
    {
        QDir().mkpath(m_dir.filePath(folder));
        const QString path = m_dir.filePath(folder + u'/' + name);
        Page page;
        page.mediaBox = QRectF(0, 0, 72, 108);
        writePdf(path, QList<Page>(pages, page));
        return path;
    }

    // Waits until at least two pages of the folder are written under their page names: the page
    // workers finish pages in any order, so which two is not fixed.
    static void waitForTwoPages(const QString &folder, const QString &pattern)
    {
        QElapsedTimer waited;
        waited.start();
        while (QDir(folder).entryList({pattern}, QDir::Files).size() < 2 && waited.elapsed() < 120000)
            QThread::msleep(20);
    }

    // Waits until the first two pages are written: a stopped conversion keeps its pages from the
    // first on, and a page finished after one still missing goes.
    static void waitForFirstTwoPages(const QString &folder, const QString &first, const QString &second)
    {
        QElapsedTimer waited;
        waited.start();
        while (!(QFile::exists(folder + u'/' + first) && QFile::exists(folder + u'/' + second)) && waited.elapsed() < 120000)
            QThread::msleep(20);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The window's defaults: JPG at 超清品质 (600 dpi) from page 1 to the document's last page,
    // one path a line in page order.
    void defaultsAreTheWindows()
    {
        const QString pdf = sourcePdf(QStringLiteral("defaults"), QStringLiteral("标书.pdf"), 2);
        const CliRun::Result outcome = runCli({pdf});
        QCOMPARE(outcome.exitCode, 0);
        const QString folder = m_dir.filePath(QStringLiteral("defaults/PDF转图片超清品质600/"));
        QCOMPARE(outcome.outLines(), (QStringList{folder + QStringLiteral("标书_1.jpg"), folder + QStringLiteral("标书_2.jpg")}));
        QImageReader reader(outcome.outLines().first());
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(600, 900));
        QVERIFY(outcome.err.isEmpty());
    }

    void optionsReachTheJob()
    {
        const QString pdf = sourcePdf(QStringLiteral("options"), QStringLiteral("r.pdf"), 12);
        const CliRun::Result outcome = runCli({QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--quality"),
                                               QStringLiteral("1"), QStringLiteral("--first"), QStringLiteral("9"),
                                               QStringLiteral("--last"), QStringLiteral("11"), pdf});
        QCOMPARE(outcome.exitCode, 0);
        const QString folder = m_dir.filePath(QStringLiteral("options/PDF转图片标清品质150/"));
        QCOMPARE(outcome.outLines(), (QStringList{folder + QStringLiteral("r_09.png"), folder + QStringLiteral("r_10.png"),
                                           folder + QStringLiteral("r_11.png")}));
        QCOMPARE(QImageReader(outcome.outLines().first()).size(), QSize(150, 225));
    }

    // Pages beyond the document: the others are written and printed, the missing ones named on
    // standard error, exit 1.
    void missingPagesExitOne()
    {
        const QString pdf = sourcePdf(QStringLiteral("missing"), QStringLiteral("m.pdf"), 2);
        const CliRun::Result outcome = runCli({QStringLiteral("--quality"), QStringLiteral("0"), QStringLiteral("--last"),
                                               QStringLiteral("30"), pdf});
        QCOMPARE(outcome.exitCode, 1);
        const QString folder = m_dir.filePath(QStringLiteral("missing/PDF转图片普通品质72/"));
        QCOMPARE(outcome.outLines(), (QStringList{folder + QStringLiteral("m_01.jpg"), folder + QStringLiteral("m_02.jpg")}));
        QCOMPARE(outcome.err, QStringLiteral("Pages 3–30 do not exist in %1.\n").arg(pdf));
    }

    // A page tree that loops kept the command at full load for ever: it is refused at once with
    // the message of the stamping command, nothing made beside the PDF.
    void loopingPageTreeIsRefusedAsStampingDoes_data()
    {
        QTest::addColumn<QString>("pdf");
        const QString folder = m_dir.filePath(QStringLiteral("loops"));
        QDir().mkpath(folder);
        for (const auto &[name, path] : writeDamagedPdfs(folder)) {
            if (name.contains(QLatin1String("loop")) || name.contains(QLatin1String("own-kid")))
                QTest::newRow(qPrintable(name)) << path;
        }
    }
    void loopingPageTreeIsRefusedAsStampingDoes()
    {
        QFETCH(QString, pdf);
        const QStringList before = QDir(QFileInfo(pdf).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        constexpr int kLongerThanAnyRefusal = 60000;
        const CliRun::Result outcome = CliRun::run({QStringLiteral("pdf-to-images"), QStringLiteral("--quality"), QStringLiteral("0"), pdf},
                                                   CliRun::withoutDisplay(), kLongerThanAnyRefusal);
        QCOMPARE(outcome.exitCode, 1);
        const CliRun::Result stamping = CliRun::run({QStringLiteral("pdf-watermark"), pdf});
        QCOMPARE(stamping.exitCode, 1);
        QCOMPARE(outcome.lastErrLine(), stamping.lastErrLine());
        QVERIFY2(outcome.lastErrLine().contains(pdf) && outcome.lastErrLine().contains(QLatin1String("damaged")),
                 qPrintable(outcome.err));
        QVERIFY(outcome.out.isEmpty());
        QCOMPARE(QDir(QFileInfo(pdf).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // A PDF that cannot be read: exit 1 with the reason, and nothing written.
    void unreadablePdfExitsOne()
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("damaged")));
        const QString pdf = m_dir.filePath(QStringLiteral("damaged/d.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a PDF at all");
        file.close();
        const CliRun::Result outcome = runCli({pdf});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY2(outcome.err.contains(pdf), qPrintable(outcome.err));
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("damaged"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("d.pdf")});
    }

    void badArgumentsExitTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList();
        QTest::newRow("two files") << QStringList{"PDF", "PDF"};
        QTest::newRow("unknown format") << QStringList{"--format", "gif", "PDF"};
        QTest::newRow("format in capitals") << QStringList{"--format", "PNG", "PDF"};
        QTest::newRow("quality 4") << QStringList{"--quality", "4", "PDF"};
        QTest::newRow("quality word") << QStringList{"--quality", "high", "PDF"};
        QTest::newRow("first 0") << QStringList{"--first", "0", "PDF"};
        QTest::newRow("last beyond the window's range") << QStringList{"--last", "100000", "PDF"};
        QTest::newRow("last not a number") << QStringList{"--last", "x", "PDF"};
        QTest::newRow("unknown option") << QStringList{"--dpi", "300", "PDF"};
        QTest::newRow("word not a .docx") << QStringList{"--word", "out.pdf", "PDF"};
    }
    void badArgumentsExitTwo()
    {
        QFETCH(QStringList, arguments);
        const QString pdf = sourcePdf(QStringLiteral("arguments"), QStringLiteral("a.pdf"), 1);
        arguments.replaceInStrings(QStringLiteral("PDF"), pdf);
        const CliRun::Result outcome = runCli(arguments);
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(!outcome.err.isEmpty());
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("arguments/PDF转图片超清品质600"))));
    }

    // Killed mid-job: the page workers end with it and remove what they were writing, so the
    // folder holds whole pictures under page names and nothing else.
    void killedMidJobLeavesNoPartialPicture()
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("killed")));
        const QString pdf = m_dir.filePath(QStringLiteral("killed/k.pdf"));
        writePdf(pdf, QList<Page>(40));
        const QString folder = m_dir.filePath(QStringLiteral("killed/PDF转图片超清品质600"));
        QProcess process;
        process.setProcessEnvironment(CliRun::withoutDisplay());
        process.start(CliRun::program(), {QStringLiteral("pdf-to-images"), QStringLiteral("--format"), QStringLiteral("bmp"), pdf});
        QVERIFY(process.waitForStarted());
        waitForTwoPages(folder, QStringLiteral("k_??.bmp"));
        process.kill();
        QVERIFY(process.waitForFinished());
        // The workers get their signal when the program dies; give them a moment to go.
        QElapsedTimer waited;
        waited.start();
        while (!workersOf(pdf).isEmpty() && waited.elapsed() < 10000)
            QThread::msleep(20);
        QCOMPARE(workersOf(pdf), QStringList());
        int whole = 0;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            static const QRegularExpression pageName(QStringLiteral("^k_[0-9]{2}\\.bmp$"));
            QVERIFY2(pageName.match(name).hasMatch(), qPrintable(name));
            QFile file(folder + u'/' + name);
            // An uncompressed A4 page at 600 dpi, 24 bits a pixel with rows padded to 4 bytes.
            QCOMPARE(file.size(), qint64(54 + 7016 * ((4961 * 3 + 3) / 4 * 4)));
            ++whole;
        }
        QVERIFY(whole >= 2);
        QVERIFY(whole < 40);
    }

    // SIGINT or SIGTERM stop the command as Cancel stops the window's job: exit 130, the pages
    // done stay whole, nothing else is left in the folder, not even a temporary file.
    void stopSignalExits130_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
    }
    void stopSignalExits130()
    {
        QFETCH(int, signal);
        const QString name = QStringLiteral("stopped%1").arg(signal);
        QDir().mkpath(m_dir.filePath(name));
        const QString pdf = m_dir.filePath(name + QStringLiteral("/s.pdf"));
        writePdf(pdf, QList<Page>(40));
        const QString folder = m_dir.filePath(name + QStringLiteral("/PDF转图片超清品质600"));
        QProcess process;
        process.setProcessEnvironment(CliRun::withoutDisplay());
        process.start(CliRun::program(), {QStringLiteral("pdf-to-images"), QStringLiteral("--format"), QStringLiteral("png"), pdf});
        QVERIFY(process.waitForStarted());
        waitForFirstTwoPages(folder, QStringLiteral("s_01.png"), QStringLiteral("s_02.png"));
        QCOMPARE(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 130);
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QVERIFY2(files.size() >= 2 && files.size() < 40, qPrintable(files.join(u' ')));
        for (int page = 1; page <= files.size(); ++page) {
            const QString &expected = files.at(page - 1);
            QCOMPARE(expected, QStringLiteral("s_%1.png").arg(page, 2, 10, QLatin1Char('0')));
            QCOMPARE(QImageReader(folder + u'/' + expected).size(), QSize(4961, 7016));
            QFile picture(folder + u'/' + expected);
            QVERIFY(picture.open(QIODevice::ReadOnly));
            QVERIFY(picture.readAll().endsWith(QByteArray("IEND\xae\x42\x60\x82", 8))); // written to its end
        }
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()).trimmed(), QStringLiteral("marvessa-cli pdf-to-images: stopped"));
    }
};

QTEST_MAIN(TestPdfToImagesCli)
#include "tst_pdftoimagescli.moc"
