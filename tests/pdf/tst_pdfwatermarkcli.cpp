/*
 * Runs the pdf-watermark command of the built command-line program through CliRun, as a script
 * would, and checks what it promises: exit code 0 on success, 1 when a job fails and 2 when the
 * arguments are refused, standard output holding only the paths written, and standard error
 * holding reasons and counts. All slots share one temporary folder, where sourcePdf and the
 * fixtures write the inputs. Each test then checks the folder by name prefix to prove that a
 * refused run wrote nothing. Outputs are inspected with pdffonts, pdftotext and placedImages, and
 * qpdf prepares an encrypted input.
 */
#include "clirun.h"
#include "pdffixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

using namespace PdfFixtures;

// marvessa-cli pdf-watermark as a script would run it: the built binary, no display.
class TestPdfWatermarkCli : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole test case, so each test uses its own file stem, and the prefix
    // checks such as "range_*" only see that test's outputs.
    QTemporaryDir m_dir;

    // CliRun::run is called without an environment here, so these runs use its default one, unlike
    // fullDiskNamesTheOutput, which builds its own process.
    CliRun::Result runCli(const QStringList &arguments)
    {
        return CliRun::run(QStringList{QStringLiteral("pdf-watermark")} + arguments);
    }

    // Writes a two-page PDF of default pages, replacing any earlier file of that name; the data
    // rows of one test reuse the same name.
    QString sourcePdf(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        writePdf(path, QList<Page>(2));
        return path;
    }

private slots:
    // The defaults mirror the PDF page: the Chinese default text at 45 degrees, three rows, into
    // the PDF's folder; the output path is the only output.
    void defaultsStampIntoThePdfsFolder()
    {
        // A Chinese file name exercises non-ASCII paths both in the argument and in the output
        // name built from the source's stem.
        const QString pdf = sourcePdf(QStringLiteral("标书.pdf"));
        const CliRun::Result outcome = runCli({pdf});
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(outcome.out.endsWith(u'\n'));
        const QString output = outcome.out.trimmed();
        // After trimming the final newline, a second line would mean something besides the output
        // path reached standard output.
        QVERIFY2(!output.contains(u'\n'), qPrintable(outcome.out));
        // The output sits in the source's folder, named after its stem plus an underscore.
        QVERIFY(output.startsWith(m_dir.filePath(QStringLiteral("标书_"))));
        QVERIFY(QFile::exists(output));
        const QString fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {output}));
        QVERIFY2(fonts.contains(QLatin1String("UKai")), qPrintable(fonts)); // fangsong with simplified text
        QFile::remove(output);
    }

    void optionsReachTheJob()
    {
        const QString pdf = sourcePdf(QStringLiteral("options.pdf"));
        const QString seal = writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 100, 100, 96, {Qt::red});
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        // Every option takes a value other than its default, so each can be seen reaching the job:
        // the text through pdftotext, and the seal's place and size through placedImages.
        const CliRun::Result outcome = runCli({QStringLiteral("--mode"), QStringLiteral("both"), QStringLiteral("--text"),
                                               QStringLiteral("一人大日月水火用"), QStringLiteral("--angle"), QStringLiteral("0"),
                                               QStringLiteral("--rows"), QStringLiteral("1"), QStringLiteral("--font"),
                                               QStringLiteral("SimHei"), QStringLiteral("--color"), QStringLiteral("#ff0000"),
                                               QStringLiteral("--seal"), seal, QStringLiteral("--seal-size"), QStringLiteral("40x30"),
                                               QStringLiteral("--position"), QStringLiteral("bottom-left"), QStringLiteral("--out"), out, pdf});
        QCOMPARE(outcome.exitCode, 0);
        const QString output = outcome.out.trimmed();
        // --out names the folder the output is written to, not a file.
        QCOMPARE(QFileInfo(output).absolutePath(), out);
        QVERIFY(QString::fromUtf8(run(QStringLiteral("pdftotext"), {output, QStringLiteral("-")})).contains(QStringLiteral("一人大日月水火用")));
        // Page 1 is expected to hold exactly one placed image, the seal, measured against the A4
        // page height the fixture pages use.
        const QList<PlacedImage> images = placedImages(output, 1, kA4.height());
        QCOMPARE(images.size(), 1);
        QVERIFY(qAbs(images.at(0).box.left()) < 0.01 && qAbs(images.at(0).box.top()) < 0.01);
        // --seal-size 40x30 is read as width by height in millimetres, compared here in points
        // with a tolerance of 0.01.
        QVERIFY(qAbs(images.at(0).box.width() - 40 * kPointsPerMm) < 0.01);
        QVERIFY(qAbs(images.at(0).box.height() - 30 * kPointsPerMm) < 0.01);
    }

    // Each row is a command line that must be refused with exit code 2; the test never creates
    // a.pdf or s.png.
    void badArgumentsExitWith2_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList{};
        QTest::newRow("two files") << QStringList{"a.pdf", "b.pdf"};
        QTest::newRow("unknown option") << QStringList{"--stamp", "a.pdf"};
        QTest::newRow("bad mode") << QStringList{"--mode", "picture", "a.pdf"};
        QTest::newRow("seal mode without seal") << QStringList{"--mode", "seal", "a.pdf"};
        QTest::newRow("bad colour") << QStringList{"--color", "red", "a.pdf"};
        // A seal size without the WxH form, here a bare 40, is refused.
        QTest::newRow("bad seal size") << QStringList{"--mode", "seal", "--seal", "s.png", "--seal-size", "40", "a.pdf"};
        QTest::newRow("bad position") << QStringList{"--position", "middle", "a.pdf"};
        QTest::newRow("zero rows") << QStringList{"--rows", "0", "a.pdf"};
        QTest::newRow("size not a number") << QStringList{"--size", "big", "a.pdf"};
        // --folder needs --out and takes no file of its own, and --cross-page-only needs
        // --cross-page.
        QTest::newRow("folder without out") << QStringList{"--folder", "."};
        QTest::newRow("folder and a file") << QStringList{"--folder", ".", "--out", ".", "a.pdf"};
        QTest::newRow("cross-page-only alone") << QStringList{"--mode", "seal", "--seal", "s.png", "--cross-page-only", "a.pdf"};
    }

    // A refusal prints nothing on standard output and a message on standard error, so a script
    // reading the output paths gets none.
    void badArgumentsExitWith2()
    {
        QFETCH(QStringList, arguments);
        const CliRun::Result outcome = runCli(arguments);
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(!outcome.err.isEmpty());
    }

    // Numbers the PDF page cannot take are refused with the page's range, infinities included:
    // they used to stamp nothing, or run for seconds on thousands of rows.
    void numbersOutsideThePagesRanges_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("range");
        QTest::newRow("angle inf") << "angle" << "inf" << "--angle must be a number from -360 to 360";
        QTest::newRow("angle nan") << "angle" << "nan" << "--angle must be a number from -360 to 360";
        QTest::newRow("angle 361") << "angle" << "361" << "--angle must be a number from -360 to 360";
        QTest::newRow("size inf") << "size" << "inf" << "--size must be a number from 1 to 70";
        QTest::newRow("size 71") << "size" << "71" << "--size must be a number from 1 to 70";
        QTest::newRow("size 0.5") << "size" << "0.5" << "--size must be a number from 1 to 70";
        QTest::newRow("rows 20000") << "rows" << "20000" << "--rows must be a whole number from 1 to 50";
    }

    void numbersOutsideThePagesRanges()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, range);
        const QString pdf = sourcePdf(QStringLiteral("range.pdf"));
        // Builds the option name from the row, so "angle" becomes --angle.
        const CliRun::Result outcome = runCli({u"--"_qs + option, value, pdf});
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.err.contains(range), qPrintable(outcome.err));
        // Refusal must come before any output file is started, so no range_ file may exist.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("range_*")}), QStringList());
    }

    // A cross-page seal too narrow for one strip per page is refused before anything is written.
    void sealTooNarrowForItsStrips()
    {
        // Six pages with a 2 mm wide seal cut into one strip per page give strips too thin to
        // draw.
        const QString pdf = m_dir.filePath(QStringLiteral("six.pdf"));
        writePdf(pdf, QList<Page>(6));
        const QString seal = writeSeal(m_dir.filePath(QStringLiteral("narrow.png")), 100, 100, 96, {Qt::red});
        const CliRun::Result outcome = runCli({QStringLiteral("--mode"), QStringLiteral("seal"), QStringLiteral("--seal"), seal,
                                               QStringLiteral("--seal-size"), QStringLiteral("2x40"), QStringLiteral("--cross-page"),
                                               QStringLiteral("--cross-page-only"), pdf});
        // Exit code 1, not 2: the arguments parse, and the job fails on the seal's width.
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains(seal) && outcome.err.contains(QLatin1String("too narrow")), qPrintable(outcome.err));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("six_*")}), QStringList());
    }

    // A folder of a bid: the good files are written and printed, each failed file is named on
    // standard error with its reason, the signed one with the way to stamp it anyway.
    void folderMode()
    {
        const QString folder = m_dir.filePath(QStringLiteral("bid"));
        const QString out = m_dir.filePath(QStringLiteral("bid-out"));
        QDir().mkpath(folder);
        QDir().mkpath(out);
        // The inputs cover the cases of a folder run: two good files, one with an upper-case
        // extension, a damaged one, a password-protected one, a signed one, and an empty ~$ lock
        // file.
        writePdf(folder + QStringLiteral("/commercial.pdf"), QList<Page>(2));
        writePdf(folder + QStringLiteral("/technical.PDF"), QList<Page>(1));
        QFile damaged(folder + QStringLiteral("/damaged.pdf"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("%PDF-1.4\nnot really\n");
        damaged.close();
        writePdf(folder + QStringLiteral("/password.pdf"), QList<Page>(1));
        // qpdf encrypts the file in place, so opening it needs a password.
        QVERIFY(runs(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"), QStringLiteral("256"),
                                              QStringLiteral("--"), folder + QStringLiteral("/password.pdf"), QStringLiteral("--replace-input")}));
        writePdf(folder + QStringLiteral("/signed.pdf"), QList<Page>(1));
        markPdf(folder + QStringLiteral("/signed.pdf"), Mark::SignedField);
        QFile lock(folder + QStringLiteral("/~$report.pdf"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();

        // Exit code 1 if any file fails, even though the good ones were still stamped.
        const CliRun::Result refused = runCli({QStringLiteral("--folder"), folder, QStringLiteral("--out"), out});
        QCOMPARE(refused.exitCode, 1);
        const QStringList outputs = refused.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(outputs.size(), 2);
        QVERIFY2(outputs.at(0).startsWith(out + QStringLiteral("/commercial_")), qPrintable(refused.out));
        // The upper-case extension of the source is kept in the output name.
        QVERIFY(outputs.at(1).startsWith(out + QStringLiteral("/technical_")) && outputs.at(1).endsWith(QLatin1String(".PDF")));
        const QStringList errors = refused.err.split(u'\n', Qt::SkipEmptyParts);
        // Three reasons and the counts line; the lock file is neither reported nor counted. The
        // expected order of the reasons is the files' name order.
        QCOMPARE(errors.size(), 4);
        QVERIFY2(errors.at(0).startsWith(folder + QStringLiteral("/damaged.pdf: ")) && errors.at(0).contains(QLatin1String("damaged")),
                 qPrintable(refused.err));
        QVERIFY(errors.at(1).startsWith(folder + QStringLiteral("/password.pdf: ")) && errors.at(1).contains(QLatin1String("password")));
        QVERIFY(errors.at(2).startsWith(folder + QStringLiteral("/signed.pdf: ")) && errors.at(2).contains(QLatin1String("digitally signed"))
                && errors.at(2).contains(QLatin1String("--allow-signed")));
        QCOMPARE(errors.at(3), QStringLiteral("2 stamped, 0 skipped, 3 failed."));
        QCOMPARE(QDir(out).entryList(QDir::Files).size(), 2);

        // --allow-signed lets the signed file through, but the damaged and password files still
        // fail, so the exit code stays 1 and three outputs are printed.
        const CliRun::Result allowed = runCli({QStringLiteral("--allow-signed"), QStringLiteral("--folder"), folder, QStringLiteral("--out"), out});
        QCOMPARE(allowed.exitCode, 1);
        QCOMPARE(allowed.out.split(u'\n', Qt::SkipEmptyParts).size(), 3);
        QVERIFY(!allowed.err.contains(QLatin1String("signed.pdf")));

        // A single signed file is refused in the same words as in folder mode, with nothing
        // printed on standard output.
        const CliRun::Result single = runCli({folder + QStringLiteral("/signed.pdf"), QStringLiteral("--out"), out});
        QCOMPARE(single.exitCode, 1);
        QVERIFY(single.out.isEmpty());
        QVERIFY2(single.err.contains(QLatin1String("digitally signed")) && single.err.contains(QLatin1String("--allow-signed")),
                 qPrintable(single.err));
    }

    // A folder stamped into itself twice: the second run stamps the sources only and names each
    // earlier output it left out; the counts end standard error.
    void folderIntoItselfTwice()
    {
        const QString folder = m_dir.filePath(QStringLiteral("again"));
        QDir().mkpath(folder);
        writePdf(folder + QStringLiteral("/commercial.pdf"), QList<Page>(2));
        writePdf(folder + QStringLiteral("/technical.pdf"), QList<Page>(1));
        const QStringList arguments{QStringLiteral("--folder"), folder, QStringLiteral("--out"), folder};

        const CliRun::Result first = runCli(arguments);
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(first.outLines().size(), 2);
        QCOMPARE(first.err, QStringLiteral("2 stamped, 0 skipped, 0 failed.\n"));

        // The second run finds the first run's outputs in the source folder next to the sources.
        const CliRun::Result second = runCli(arguments);
        QCOMPARE(second.exitCode, 0);
        const QStringList outputs = second.outLines();
        QCOMPARE(outputs.size(), 2);
        QVERIFY2(outputs.at(0).startsWith(folder + QStringLiteral("/commercial_")) && outputs.at(1).startsWith(folder + QStringLiteral("/technical_")),
                 qPrintable(second.out));
        // The test doesn't wait between runs, so new output names must differ from the first run's
        // even when both runs fall in the same second.
        for (const QString &output : outputs)
            QVERIFY(!first.outLines().contains(output));
        QCOMPARE(second.err, first.outLines().at(0) + QStringLiteral(": skipped, an earlier output of this program\n")
                                 + first.outLines().at(1) + QStringLiteral(": skipped, an earlier output of this program\n")
                                 + QStringLiteral("2 stamped, 2 skipped, 0 failed.\n"));
        // Two sources, two first outputs and two second outputs make six; stamping the earlier
        // outputs again would have made eight.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 6);
    }

    // An output folder that cannot take the whole output (a file size limit of the process fails
    // the write as a full disk does): the output is named with the system's reason, not the source
    // as damaged, and nothing is left.
    void fullDiskNamesTheOutput()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
        // Six hundred pages, so that the output exceeds the 64 KiB limit set below.
        writePdf(pdf, QList<Page>(600));
        const QString out = m_dir.filePath(QStringLiteral("full"));
        QDir().mkpath(out);
        QProcess process;
        process.setProcessEnvironment(CliRun::withoutDisplay());
        // The modifier runs in the child before the program starts. It lowers only the soft file
        // size limit to 65536 bytes. Ignoring SIGXFSZ makes a write past the limit fail with EFBIG
        // instead of killing the process, which is why a normal exit is expected.
        process.setChildProcessModifier([] {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 64 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        });
        process.start(CliRun::program(), {QStringLiteral("pdf-watermark"), QStringLiteral("--out"), out, pdf});
        // Allows up to 300000 ms, five minutes, for the 600-page job.
        QVERIFY(process.waitForFinished(300000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QString error = QString::fromUtf8(process.readAllStandardError()).trimmed();
        // The message must name the output file, with its stem, eight and six digits, and the
        // system's text for EFBIG. Any mention of the source as damaged fails the match.
        static const QRegularExpression expected(QStringLiteral("^Cannot write the PDF file %1/long_[0-9]{8}_[0-9]{6}\\.pdf: %2$")
                                                     .arg(QRegularExpression::escape(out), QString::fromLocal8Bit(std::strerror(EFBIG))));
        QVERIFY2(expected.match(error).hasMatch(), qPrintable(error));
        // No partial or hidden temporary file may remain in the output folder.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void failedJobExitsWith1()
    {
        // A text file named .pdf must be refused as not a PDF, with exit code 1 and no output.
        const QString pdf = m_dir.filePath(QStringLiteral("letter.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dear sir,\n");
        file.close();
        const CliRun::Result outcome = runCli({pdf});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY2(outcome.err.contains(pdf) && outcome.err.contains(QLatin1String("not a PDF")), qPrintable(outcome.err));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("letter_*")}), QStringList());
    }
};

// The test process itself starts no GUI application; only the children run the program.
QTEST_GUILESS_MAIN(TestPdfWatermarkCli)
#include "tst_pdfwatermarkcli.moc"
