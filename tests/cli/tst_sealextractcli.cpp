/*
 * Each case writes a scan from the SealScans fixtures into one temporary folder shared by every
 * test function. It then runs "marvessa-cli seal-extract" on that scan through CliRun and checks
 * the exit code, the two output streams and the written PNG. Output names differ per row
 * (seal-jpg.png, seal-png.png, …), so rows of the shared folder do not overwrite each other's
 * results. Every case that changes nothing compares the source's digest before and after the run.
 */
#include "clirun.h"
#include "../imaging/sealscanfixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// marvessa-cli seal-extract, run as a user runs it: a scan in, a transparent trimmed PNG out,
// the path on standard output, failures on standard error, exit codes 0, 1 and 2, and the
// source never changed.
class TestSealExtractCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The subcommand is put first, so callers pass only options and paths.
    static CliRun::Result run(const QStringList &arguments)
    {
        return CliRun::run(QStringList{QStringLiteral("seal-extract")} + arguments);
    }

    // The quality is handed to SealScans::save together with a path inside the shared folder; the
    // path it returns is the one to pass on.
    QString write(const QImage &picture, const QString &name, int quality = 80)
    {
        return SealScans::save(picture, m_dir.filePath(name), quality);
    }

private slots:
    void scanBecomesTrimmedTransparentPng_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("jpg") << QStringLiteral("jpg");
        QTest::newRow("png") << QStringLiteral("png");
        QTest::newRow("bmp") << QStringLiteral("bmp");
        QTest::newRow("tif") << QStringLiteral("tif");
    }

    void scanBecomesTrimmedTransparentPng()
    {
        QFETCH(QString, format);
        const SealScans::Scan scan = SealScans::make(SealScans::yellowPaper(false));
        const QString in = write(scan.picture, QStringLiteral("scan.") + format);
        // The digest is taken before the run, so the later comparison proves the command only read
        // its input.
        const QByteArray before = SealScans::digest(in);
        const QString out = m_dir.filePath(QStringLiteral("seal-%1.png").arg(format));
        const CliRun::Result result = run({in, out});
        QCOMPARE(result.exitCode, 0);
        // Standard output must hold exactly one line, the output path, and nothing else.
        QCOMPARE(result.outLines(), QStringList{out});
        QCOMPARE(SealScans::digest(in), before);

        const QImage seal(out);
        QVERIFY(seal.hasAlphaChannel());
        // The seal is expected to be 8 pixels larger than the ink box in each direction, within 3
        // pixels. For an ink box 400 wide, any width from 405 to 411 passes. In
        // optionsChangeTheResult, --margin 0 gives the bare ink box width, so the 8 comes from the
        // default margin.
        QVERIFY(std::abs(seal.width() - (scan.inkBox.width() + 8)) <= 3);
        QVERIFY(std::abs(seal.height() - (scan.inkBox.height() + 8)) <= 3);
        // Dots per metre times 0.0254 gives dots per inch; for example, 11811 × 0.0254 ≈ 300.
        QCOMPARE(std::lround(seal.dotsPerMeterX() * 0.0254), 300L);
        // The corner, outside the ink, must be fully transparent, and the centre fully opaque.
        QCOMPARE(qAlpha(seal.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(seal.pixel(seal.width() / 2, seal.height() / 2)), 255); // the star
    }

    void optionsChangeTheResult()
    {
        const SealScans::Scan scan = SealScans::make(SealScans::yellowPaper(true));
        const QString in = write(scan.picture, QStringLiteral("text.jpg"));
        const QString all = m_dir.filePath(QStringLiteral("all.png"));
        const QString red = m_dir.filePath(QStringLiteral("red.png"));
        QCOMPARE(run({in, all}).exitCode, 0);
        // This run keeps only red ink and drops the margin; the first run used the defaults.
        QCOMPARE(run({QStringLiteral("--keep-colour"), QStringLiteral("red"), QStringLiteral("--margin"), QStringLiteral("0"), in, red}).exitCode, 0);
        // Without a colour kept, the text running off both edges stays and so does its width.
        QCOMPARE(QImage(all).width(), scan.picture.width());
        // With every colour kept, the dark grey text is still there. With only red kept, not one
        // such pixel is left.
        QVERIFY(SealScans::darkNeutralPixels(QImage(all)) > 1000);
        QCOMPARE(SealScans::darkNeutralPixels(QImage(red)), 0);
        // With the margin at 0, the result is trimmed to the ink box itself, within 3 pixels.
        QVERIFY(std::abs(QImage(red).width() - scan.inkBox.width()) <= 3);
    }

    // A phone photo records 72 dpi: the command needs the real width and records the density
    // that gives it.
    void photoNeedsTheRealWidth()
    {
        SealScans::Setup setup = SealScans::yellowPaper(false);
        // The picture is drawn at 200 pixels per inch, but its file records 72 dpi, so the density
        // in the file cannot be trusted.
        setup.pixelsPerInch = 200;
        setup.recordedDpi = 72;
        const QString in = write(SealScans::make(setup).picture, QStringLiteral("photo.jpg"));
        const QString out = m_dir.filePath(QStringLiteral("photo.png"));
        // Without --width-mm the command refuses with exit code 2, names the option it needs and
        // writes no file.
        const CliRun::Result refused = run({in, out});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.lastErrLine().contains(QStringLiteral("--width-mm")), qPrintable(refused.err));
        QVERIFY(!QFile::exists(out));

        // With a width given, the recorded density must come out near the real 200. It must not
        // come from the 72 stored in the file.
        QCOMPARE(run({QStringLiteral("--width-mm"), QStringLiteral("40"), in, out}).exitCode, 0);
        const double dpi = QImage(out).dotsPerMeterX() * 0.0254;
        QVERIFY2(std::abs(dpi - 200) < 3, qPrintable(QString::number(dpi)));
    }

    void badArgumentsExitWithTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // These are placeholders that badArgumentsExitWithTwo swaps for real paths.
        const QString in = QStringLiteral("IN"); // replaced by the scan's path
        const QString out = QStringLiteral("OUT");
        QTest::newRow("tolerance too high") << QStringList{QStringLiteral("--tolerance"), QStringLiteral("101"), in, out} << QStringLiteral("--tolerance");
        QTest::newRow("tolerance not a number") << QStringList{QStringLiteral("--tolerance"), QStringLiteral("soft"), in, out} << QStringLiteral("--tolerance");
        QTest::newRow("unknown colour") << QStringList{QStringLiteral("--keep-colour"), QStringLiteral("blue"), in, out} << QStringLiteral("--keep-colour");
        QTest::newRow("negative margin") << QStringList{QStringLiteral("--margin"), QStringLiteral("-1"), in, out} << QStringLiteral("--margin");
        QTest::newRow("zero width") << QStringList{QStringLiteral("--width-mm"), QStringLiteral("0"), in, out} << QStringLiteral("--width-mm");
        // With no output path, the error must name the expected OUT.png argument.
        QTest::newRow("no output") << QStringList{in} << QStringLiteral("OUT.png");
        QTest::newRow("output not png") << QStringList{in, QStringLiteral("OUT.jpg")} << QStringLiteral(".png");
        // Both placeholders become the same file, so the output path is the source itself.
        QTest::newRow("output is the source") << QStringList{in, in} << QStringLiteral("never changed");
    }

    void badArgumentsExitWithTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString png = write(SealScans::make(SealScans::yellowPaper(false)).picture, QStringLiteral("source.png"));
        const QByteArray before = SealScans::digest(png);
        const QString out = m_dir.filePath(QStringLiteral("refused.png"));
        // replaceInStrings replaces "IN" wherever it occurs inside an argument, not only when it
        // is the whole argument. None of the options in these rows contains it.
        arguments.replaceInStrings(QStringLiteral("IN"), png);
        for (QString &argument : arguments) {
            if (argument == QLatin1String("OUT"))
                argument = out;
            else if (argument == QLatin1String("OUT.jpg"))
                argument = m_dir.filePath(argument);
        }
        const CliRun::Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.lastErrLine().contains(message), qPrintable(result.err));
        // A refused command prints nothing on standard output, leaves no output file and does not
        // touch the source.
        QVERIFY(result.out.isEmpty());
        QVERIFY(!QFile::exists(out));
        QCOMPARE(SealScans::digest(png), before);
    }

    void failuresExitWithOne_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("missing picture") << QStringLiteral("missing");
        QTest::newRow("not a picture") << QStringLiteral("text");
        QTest::newRow("no red ink") << QStringLiteral("blue");
        QTest::newRow("output folder missing") << QStringLiteral("folder");
    }

    void failuresExitWithOne()
    {
        QFETCH(QString, failure);
        // This file is never written, so it stays as the "missing" case; the other branches
        // replace it.
        QString in = m_dir.filePath(QStringLiteral("missing.jpg"));
        QString out = m_dir.filePath(QStringLiteral("failed.png"));
        QStringList options;
        if (failure == QLatin1String("text")) {
            in = m_dir.filePath(QStringLiteral("notes.jpg"));
            QFile file(in);
            file.open(QIODevice::WriteOnly);
            file.write("not a picture");
        } else if (failure == QLatin1String("blue")) {
            SealScans::Setup setup;
            // The blue ink has no red for "--keep-colour red" to keep.
            setup.ink = QColor(30, 50, 170);
            in = write(SealScans::make(setup).picture, QStringLiteral("blue.jpg"));
            options = {QStringLiteral("--keep-colour"), QStringLiteral("red")};
        } else if (failure == QLatin1String("folder")) {
            in = write(SealScans::make(SealScans::yellowPaper(false)).picture, QStringLiteral("good.jpg"));
            // The folder does not exist, so the PNG cannot be written even though the scan is
            // good.
            out = m_dir.filePath(QStringLiteral("no such folder/seal.png"));
        }
        const CliRun::Result result = run(options + QStringList{in, out});
        // Exit code 1 marks a failure of the work itself, as opposed to 2 for bad arguments. The
        // last line of standard error must say what went wrong.
        QCOMPARE(result.exitCode, 1);
        QVERIFY(!result.lastErrLine().isEmpty());
        QVERIFY(result.out.isEmpty());
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_MAIN(TestSealExtractCli)
#include "tst_sealextractcli.moc"
