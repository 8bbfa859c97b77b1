/*
 * Runs the command-line program as a separate process through CliRun, putting image-watermark
 * before every argument list. Each run is judged only by its exit code, its standard output lines
 * and its standard error text. Fixtures are uniform grey pictures from grey, kept in folders that
 * freshFolder empties under one temporary directory. The tests cover picture, folder and Word
 * modes; a picture too large to read; an extension with no encoder; a name that is not UTF-8;
 * failed jobs that exit with 1; and argument lists that must be rejected with exit code 2.
 */
#include "clirun.h"
#include "docxfixture.h"
#include "picturefixtures.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>

// marvessa-cli image-watermark, run as a user runs it: options, outputs on standard output,
// failures on standard error, exit codes 0, 1 and 2.
class TestImageWatermarkCli : public QObject
{
    Q_OBJECT

private:
    // Holds every fixture folder; cleanupTestCase removes it by bytes.
    QTemporaryDir m_dir;

    // Each call is a full process run of the image-watermark subcommand.
    CliRun::Result run(const QStringList &arguments)
    {
        return CliRun::run(QStringList{QStringLiteral("image-watermark")} + arguments);
    }

    // Writes a 600 × 400 picture whose red and green are equal, so any pixel with clearly more red
    // than green was drawn by the watermark. A failed save aborts the whole test run.
    QString grey(const QString &path)
    {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(QColor(128, 128, 128));
        if (!image.save(path))
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    // Empties and recreates the folder, so a test always starts from nothing.
    QString freshFolder(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }

private slots:
    // Qt cannot delete the files whose names are not UTF-8; the bytes can.
    void cleanupTestCase()
    {
        // encodeName gives the path's local 8-bit bytes; std::filesystem then walks the tree
        // without converting the names inside it.
        std::filesystem::remove_all(QFile::encodeName(m_dir.path()).toStdString());
    }

    void pictureModeWithColourAndOneRow()
    {
        const QString folder = freshFolder(QStringLiteral("pictures"));
        const QString source = grey(folder + QStringLiteral("/a.png"));
        // Red text at angle 0 in one row. The output is expected beside the source as a_ plus 14
        // digits, printed as the only stdout line.
        const CliRun::Result result = run({QStringLiteral("--color"), QStringLiteral("#ff0000"), QStringLiteral("--angle"), QStringLiteral("0"),
                                           QStringLiteral("--rows"), QStringLiteral("1"), QStringLiteral("--text"), QStringLiteral("XXXX"), source});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.outLines().size(), 1);
        // escape keeps the folder path literal inside the pattern.
        QVERIFY2(QRegularExpression(QStringLiteral("^%1/a_\\d{14}\\.png$").arg(QRegularExpression::escape(folder)))
                     .match(result.outLines().first()).hasMatch(), qPrintable(result.outLines().first()));
        // Counts the pixels whose red exceeds green by more than 60 and sums their row numbers.
        const QImage output(result.outLines().first());
        int reddish = 0;
        qint64 ySum = 0;
        for (int y = 0; y < output.height(); ++y) {
            for (int x = 0; x < output.width(); ++x) {
                if (qRed(output.pixel(x, y)) > qGreen(output.pixel(x, y)) + 60) {
                    ++reddish;
                    ySum += y;
                }
            }
        }
        // More than 50 such pixels shows that the text was drawn, and keeps the division below
        // from being by zero.
        QVERIFY(reddish > 50);
        // The mean row must be within 4 of 200, half the 400-pixel height. For example, a ySum of
        // 10 000 over 50 pixels gives 200.
        QVERIFY(std::abs(ySum / reddish - 200) <= 4); // one horizontal row on the centre line
    }

    // Folder mode prints each output path on its own line, in folder order, keeping the names,
    // including the upper-case .JPG.
    void folderModeListsEveryOutput()
    {
        const QString folder = freshFolder(QStringLiteral("folder"));
        grey(folder + QStringLiteral("/one.png"));
        grey(folder + QStringLiteral("/two.JPG"));
        const QString out = m_dir.filePath(QStringLiteral("folder-out"));
        const CliRun::Result result = run({QStringLiteral("--folder"), folder, QStringLiteral("--out"), out});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.outLines(), QStringList({out + QStringLiteral("/one.png"), out + QStringLiteral("/two.JPG")}));
    }

    // A two-entry package holding a white 300 × 200 PNG is sealed in the bottom-right corner with
    // a 50 × 50 blue seal, using English names.
    void docxModeWithSeal()
    {
        const QString folder = freshFolder(QStringLiteral("docx"));
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        const QString docx = folder + QStringLiteral("/tender.docx");
        QVERIFY(DocxFixture::write(docx, {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                                          {QStringLiteral("word/media/image1.png"), png}}));
        QImage seal(50, 50, QImage::Format_ARGB32);
        seal.fill(Qt::blue);
        const QString sealPath = folder + QStringLiteral("/seal.png");
        QVERIFY(seal.save(sealPath));

        const CliRun::Result result = run({QStringLiteral("--docx"), docx, QStringLiteral("--out"), folder, QStringLiteral("--lang"), QStringLiteral("en"),
                                           QStringLiteral("--mode"), QStringLiteral("seal"), QStringLiteral("--seal"), sealPath,
                                           QStringLiteral("--position"), QStringLiteral("bottom-right")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.outLines().size(), 1);
        // Word output names use a separate 8-digit date and 6-digit time, unlike the 14 digits of
        // picture mode.
        QVERIFY(QRegularExpression(QStringLiteral("/tender\\[watermark\\]_\\d{8}_\\d{6}\\.docx$")).match(result.outLines().first()).hasMatch());
        const DocxFixture::Entries entries = DocxFixture::read(result.outLines().first());
        QCOMPARE(entries.size(), 2);
        const QImage marked = QImage::fromData(entries.at(1).second);
        // With the seal's corner at (230, 130), the margins are 300 − 50 − 230 = 20 and 200 − 50 −
        // 130 = 20. Point (250, 150) lies inside the seal, where blue over white pulls red below
        // 200.
        QVERIFY(qRed(marked.pixel(250, 150)) < 200);  // inside the seal at (230, 130)
        // The far corner must stay pure white, so seal mode draws nothing else there.
        QCOMPARE(marked.pixel(10, 10), qRgb(255, 255, 255));
    }

    // Pictures beyond Qt's default reader limit are read; one beyond the program's own limit is
    // named as too large, with its size, not as damaged. A picture that ends picture mode comes
    // after the outputs already written.
    void largePicturesAndAStoppedRun()
    {
        const QString folder = freshFolder(QStringLiteral("large"));
        QImage scan(4961, 7016, QImage::Format_RGB32); // A4 at 600 dpi
        scan.fill(Qt::white);
        QVERIFY(scan.save(folder + QStringLiteral("/scan.png")));
        // Releases the large pixel buffer before the child process runs.
        scan = QImage();
        // Only a PNG header that declares 30000 × 20000 is written; the program must reject the
        // file by its declared size and report the size.
        const QString huge = PictureFixtures::writePngHeader(folder + QStringLiteral("/huge.png"), 30000, 20000);
        const QString last = grey(folder + QStringLiteral("/last.png"));
        const QString gif = folder + QStringLiteral("/x.gif");
        // PNG bytes under a .gif name.
        QVERIFY(QFile::copy(last, gif));

        // The order matters: scan succeeds, huge fails alone, and the .gif stops picture mode, so
        // last is never reached.
        const CliRun::Result result = run({QStringLiteral("--text"), QStringLiteral("HI"), folder + QStringLiteral("/scan.png"), huge, gif, last});
        // Exit code 1 because of the failures, even though one output was written.
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.outLines().size(), 1);
        QVERIFY2(result.outLines().first().startsWith(folder + QStringLiteral("/scan_")), qPrintable(result.outLines().join(u' ')));
        // QImageReader::size reads only the header; the output keeps the scan's full size.
        QCOMPARE(QImageReader(result.outLines().first()).size(), QSize(4961, 7016));
        QVERIFY2(result.err.contains(huge) && result.err.contains(QStringLiteral("too large: 30000 × 20000")),
                 qPrintable(result.err));
        QVERIFY2(result.err.contains(QStringLiteral("Unsupported image format")), qPrintable(result.err));
        // No file starting with last_ exists, so the run stopped before the final argument.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("last_*")}), QStringList());
    }

    // A picture named on the command line in bytes that are not UTF-8 is named as such.
    void pictureNameThatIsNotUtf8()
    {
        const QString folder = freshFolder(QStringLiteral("gbk"));
        grey(folder + QStringLiteral("/tmp.png"));
        // The two bytes after the slash are not valid UTF-8; rename works on raw bytes and so
        // bypasses QString.
        const QByteArray gbk = QFile::encodeName(folder) + "/\xB0\xD7.png";
        QCOMPARE(::rename(QFile::encodeName(folder + QStringLiteral("/tmp.png")).constData(), gbk.constData()), 0);
        QProcess process;
        // The shell builds the same name from the octal escapes \260\327, so the argument reaches
        // the program as raw bytes. $0 is bound to the program and $1 to the folder.
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("exec \"$0\" image-watermark --text HI \"$1/$(printf '\\260\\327.png')\""),
                       CliRun::program(), folder});
        // Gives up after 60 seconds.
        QVERIFY(process.waitForFinished(60000));
        // Exit code 1 plus the stderr text show that the name is reported as a failure rather than
        // skipped.
        QCOMPARE(process.exitCode(), 1);
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(errors.contains(QLatin1String("not valid UTF-8")), qPrintable(errors));
    }

    // Every row is a command line the program must refuse. The picture is written first so that
    // only the arguments can be at fault.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QString picture = m_dir.filePath(QStringLiteral("bad-args.png"));
        grey(picture);
        const QString folder = m_dir.path();
        QTest::newRow("mode") << QStringList{QStringLiteral("--mode"), QStringLiteral("stamp"), picture};
        // Row counts of 0 and 51 are both refused.
        QTest::newRow("rows 0") << QStringList{QStringLiteral("--rows"), QStringLiteral("0"), picture};
        QTest::newRow("rows 51") << QStringList{QStringLiteral("--rows"), QStringLiteral("51"), picture};
        QTest::newRow("angle") << QStringList{QStringLiteral("--angle"), QStringLiteral("361"), picture};
        // A colour name is refused, while #ff0000 is accepted in the picture-mode test.
        QTest::newRow("colour name") << QStringList{QStringLiteral("--color"), QStringLiteral("red"), picture};
        QTest::newRow("position") << QStringList{QStringLiteral("--position"), QStringLiteral("middle"), picture};
        QTest::newRow("lang") << QStringList{QStringLiteral("--lang"), QStringLiteral("fr"), picture};
        QTest::newRow("no input") << QStringList{};
        // Folder mode needs --out; the row below shows that --out is refused with plain pictures.
        QTest::newRow("folder without out") << QStringList{QStringLiteral("--folder"), folder};
        QTest::newRow("two inputs") << QStringList{QStringLiteral("--folder"), folder, QStringLiteral("--docx"), picture,
                                                   QStringLiteral("--out"), folder};
        QTest::newRow("out with pictures") << QStringList{picture, QStringLiteral("--out"), folder};
        // Seal mode without --seal.
        QTest::newRow("seal without file") << QStringList{QStringLiteral("--mode"), QStringLiteral("seal"), picture};
        QTest::newRow("empty text") << QStringList{QStringLiteral("--text"), QString(), picture};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus"), picture};
    }

    // Every refused row must give exit code 2, print nothing on stdout, and mention
    // image-watermark on stderr.
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        const CliRun::Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.outLines().isEmpty());
        QVERIFY(result.err.contains(QStringLiteral("image-watermark")));
    }

    // Jobs that start but fail exit with 1. A folder that does not exist gets the English message.
    // A folder with one broken picture still prints the good output.
    void failedJobsExitWithOne()
    {
        const QString missing = m_dir.filePath(QStringLiteral("nowhere"));
        const CliRun::Result refused = run({QStringLiteral("--folder"), missing, QStringLiteral("--out"), m_dir.filePath(QStringLiteral("o")),
                                            QStringLiteral("--lang"), QStringLiteral("en")});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("Cannot find the folder %1.").arg(missing)), qPrintable(refused.err));

        const QString folder = freshFolder(QStringLiteral("partly"));
        grey(folder + QStringLiteral("/fine.png"));
        QFile broken(folder + QStringLiteral("/broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no picture");
        broken.close();
        const QString out = m_dir.filePath(QStringLiteral("partly-out"));
        const CliRun::Result partly = run({QStringLiteral("--folder"), folder, QStringLiteral("--out"), out});
        QCOMPARE(partly.exitCode, 1);
        QCOMPARE(partly.outLines(), QStringList{out + QStringLiteral("/fine.png")});
        // Each failure is printed as the full path, then ": " and the reason.
        QVERIFY(partly.err.contains(folder + QStringLiteral("/broken.jpg: ")));
    }
};

// Creates the application object and runs the slots in order.
QTEST_MAIN(TestImageWatermarkCli)
#include "tst_imagewatermarkcli.moc"
