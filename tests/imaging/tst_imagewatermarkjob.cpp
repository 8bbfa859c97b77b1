/*
 * Calls the job functions directly, in the test process: WatermarkImagesInFolder for folder mode,
 * WatermarkPictureFiles for picture mode, and the three output-name builders. Results are compared
 * through their outputs and failures lists using exact paths, which the fixed m_when makes
 * possible. Fixtures are written by picture and garbage, and some are renamed to byte names that
 * are not valid UTF-8; cleanupTestCase therefore removes the tree through std::filesystem. Picture
 * mode is also expected to throw PictureRunStopped, carrying the outputs already written, when it
 * meets an extension with no encoder.
 */
#include "imagefiles.h"
#include "imagewatermarkjob.h"
#include "joberror.h"

#include "picturefixtures.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <filesystem>

// Folder and picture mode, the output names of the three modes, and pictures that fail.
class TestImageWatermarkJob : public QObject
{
    Q_OBJECT

private:
    // Root of every fixture folder and output folder.
    QTemporaryDir m_dir;
    // Fixed time that makes picture-mode names end in _20241111173530.
    const QDateTime m_when{QDate(2024, 11, 11), QTime(17, 35, 30)};

    // Deletes and recreates the named folder, so each test starts from nothing.
    QString freshFolder(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }

    // A 240 × 160 picture of one colour, whose red is 60, saved in the given format. A failed save
    // aborts the run.
    static void picture(const QString &path, const char *format)
    {
        QImage image(240, 160, QImage::Format_RGB32);
        image.fill(QColor(60, 110, 160));
        if (!image.save(path, format))
            qFatal("cannot write fixture %s", qPrintable(path));
    }

    // Bytes that no image reader decodes, under whatever extension the caller picks.
    static void garbage(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write fixture %s", qPrintable(path));
        file.write("not a picture at all");
    }

    // Returns an empty array when the file cannot be opened.
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Qt cannot delete the files whose names are not UTF-8; the bytes can.
    void cleanupTestCase()
    {
        // encodeName gives the raw path bytes, which std::filesystem removes without decoding the
        // names inside.
        std::filesystem::remove_all(QFile::encodeName(m_dir.path()).toStdString());
    }

    // DocxOutputName must place exactly one separator after the folder, whether or not it ends in
    // '/', and keep every dot before .docx. Its flag chooses [水印] or [watermark]. FolderOutputName
    // keeps the file name. PictureOutputName inserts _yyyyMMddhhmmss before the last extension
    // only.
    void outputNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QDateTime when(QDate(2024, 11, 11), QTime(17, 35, 30));
        QTest::newRow("word, English") << DocxOutputName(QStringLiteral("/d/docs/"), QStringLiteral("/d/docs/tender.docx"), false, when)
                                       << QStringLiteral("/d/docs/tender[watermark]_20241111_173530.docx");
        QTest::newRow("word, Chinese, folder without separator")
            << DocxOutputName(QStringLiteral("/d/out"), QStringLiteral("/d/docs/标书.v2.docx"), true, when)
            << QStringLiteral("/d/out/标书.v2[水印]_20241111_173530.docx");
        QTest::newRow("folder") << FolderOutputName(QStringLiteral("/d/out/"), QStringLiteral("/d/in/IMG_1.JPG"))
                                << QStringLiteral("/d/out/IMG_1.JPG");
        QTest::newRow("picture") << PictureOutputName(QStringLiteral("/p/a.png"), when) << QStringLiteral("/p/a_20241111173530.png");
        QTest::newRow("picture, two points") << PictureOutputName(QStringLiteral("/p/scan.page1.JPG"), when)
                                             << QStringLiteral("/p/scan.page1_20241111173530.JPG");
    }

    // Each row's actual and expected names were computed in the data slot.
    void outputNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    // Three .JPG, one .bmp and a subfolder: the three are written under their own names, the
    // rest is left alone; progress reaches 3 of 3 on the calling thread.
    void folderModeTakesTopLevelJpegAndPng()
    {
        const QString source = freshFolder(QStringLiteral("folder"));
        for (const char *name : {"a.JPG", "b.JPG", "c.JPG"})
            picture(source + u'/' + QLatin1String(name), "JPEG");
        picture(source + QStringLiteral("/d.bmp"), "BMP");
        QDir(source).mkpath(QStringLiteral("sub"));
        picture(source + QStringLiteral("/sub/e.jpg"), "JPEG");
        const QByteArray before = bytesOf(source + QStringLiteral("/a.JPG"));
        // Only top-level pictures are counted: the .bmp and sub/e.jpg are left out, and the
        // upper-case .JPG files are included.
        QCOMPARE(CountImageFiles(source), 3);

        // Two levels that do not exist yet; the job must create the whole path.
        const QString target = m_dir.filePath(QStringLiteral("folder-out/nested"));
        QList<QPair<int, int>> steps;
        QThread *const caller = QThread::currentThread();
        bool onCaller = true;
        // The callback records each report and whether it ran on this thread.
        const ImageWatermarkResult result = WatermarkImagesInFolder(source, target, {}, [&](int done, int total) {
            steps.append({done, total});
            onCaller = onCaller && QThread::currentThread() == caller;
        });

        QCOMPARE(result.outputs, QStringList({target + QStringLiteral("/a.JPG"), target + QStringLiteral("/b.JPG"),
                                              target + QStringLiteral("/c.JPG")}));
        QVERIFY(result.failures.isEmpty());
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("a.JPG"), QStringLiteral("b.JPG"), QStringLiteral("c.JPG")}));
        // One report before the first picture and one after each picture: 0, 1, 2 and 3 of 3.
        QCOMPARE(steps.size(), 4);
        QCOMPARE(steps.first(), qMakePair(0, 3));
        QCOMPARE(steps.last(), qMakePair(3, 3));
        QVERIFY(onCaller);
        QCOMPARE(bytesOf(source + QStringLiteral("/a.JPG")), before);
        const QByteArray written = bytesOf(target + QStringLiteral("/a.JPG"));
        // Starts with the JPEG start marker, so the format is kept while the content changed.
        QVERIFY(written.startsWith("\xff\xd8") && written != before);
    }

    // Folder mode goes on after a picture it cannot read.
    void unreadablePictureIsNamedWhileTheOthersAreDone()
    {
        const QString source = freshFolder(QStringLiteral("mixed"));
        picture(source + QStringLiteral("/good1.png"), "PNG");
        garbage(source + QStringLiteral("/bad.jpg"));
        picture(source + QStringLiteral("/good2.jpeg"), "JPEG");
        const QString target = m_dir.filePath(QStringLiteral("mixed-out"));
        const ImageWatermarkResult result = WatermarkImagesInFolder(source, target, {});
        QCOMPARE(result.outputs, QStringList({target + QStringLiteral("/good1.png"), target + QStringLiteral("/good2.jpeg")}));
        QCOMPARE(result.failures.size(), 1);
        // The failure names the source path with kind PictureUnreadable; no output file is created
        // for it, and succeeded() is false.
        QCOMPARE(result.failures.first().path, source + QStringLiteral("/bad.jpg"));
        QCOMPARE(result.failures.first().error.kind(), JobError::Kind::PictureUnreadable);
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/bad.jpg")));
        QVERIFY(!result.succeeded());
    }

    // Seal mode writes PNG content even under the original .JPG name.
    void sealModeWritesPngUnderTheSameNames()
    {
        const QString source = freshFolder(QStringLiteral("sealed"));
        picture(source + QStringLiteral("/p.JPG"), "JPEG");
        QImage seal(40, 40, QImage::Format_ARGB32);
        seal.fill(Qt::red);
        const QString sealPath = m_dir.filePath(QStringLiteral("seal.png"));
        QVERIFY(seal.save(sealPath));
        ImageWatermarkOptions options;
        options.mode = ImageWatermarkMode::Seal;
        options.sealPath = sealPath;
        options.position = SealPosition::TopLeft;
        const QString target = m_dir.filePath(QStringLiteral("sealed-out"));
        const ImageWatermarkResult result = WatermarkImagesInFolder(source, target, options);
        QCOMPARE(result.outputs, QStringList{target + QStringLiteral("/p.JPG")});
        QVERIFY(bytesOf(result.outputs.first()).startsWith("\x89PNG"));
        const QImage written(result.outputs.first());
        // The 40 × 40 seal sits at (20, 20) in the top-left, so (25, 25) is inside it and (5, 5)
        // is in the margin. Over a base red of 60, the seal must raise red by more than 40.
        QVERIFY(qRed(written.pixel(25, 25)) > qRed(written.pixel(5, 5)) + 40); // the seal at (20, 20)
    }

    // Rows: a folder that does not exist, an output equal to the source folder (given with a
    // trailing slash), and a seal file that does not exist. same/x.png is created here so every
    // row can check that it stays unchanged.
    void folderJobsThatCannotRun_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("seal");
        const QString base = m_dir.path();
        QDir().mkpath(base + QStringLiteral("/same"));
        picture(base + QStringLiteral("/same/x.png"), "PNG");
        QTest::newRow("missing folder") << base + QStringLiteral("/nowhere") << base + QStringLiteral("/t1") << QString();
        QTest::newRow("output is the picture folder") << base + QStringLiteral("/same") << base + QStringLiteral("/same/") << QString();
        QTest::newRow("unreadable seal") << base + QStringLiteral("/same") << base + QStringLiteral("/t2")
                                         << base + QStringLiteral("/same/missing-seal.png");
    }

    void folderJobsThatCannotRun()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, seal);
        const QByteArray before = bytesOf(m_dir.filePath(QStringLiteral("same/x.png")));
        ImageWatermarkOptions options;
        if (!seal.isEmpty()) {
            options.mode = ImageWatermarkMode::Seal;
            options.sealPath = seal;
        }
        // Each row must be refused with JobError before any picture is written.
        QVERIFY_THROWS_EXCEPTION(JobError, WatermarkImagesInFolder(source, target, options));
        QCOMPARE(bytesOf(m_dir.filePath(QStringLiteral("same/x.png"))), before);
        // Only rows whose target differs from the source check that it was not created, because
        // the same/ row's target is the existing source folder.
        if (!target.endsWith(u'/'))
            QVERIFY(!QFileInfo::exists(target));
    }

    // Inputs are given as a, c, b. Outputs keep that argument order with the failure left out, and
    // each output keeps its own format: the BMP output starts with BM.
    void pictureModeWritesBesideTheSource()
    {
        const QString folder = freshFolder(QStringLiteral("single"));
        picture(folder + QStringLiteral("/a.png"), "PNG");
        picture(folder + QStringLiteral("/b.bmp"), "BMP");
        garbage(folder + QStringLiteral("/c.jpg"));
        const QByteArray before = bytesOf(folder + QStringLiteral("/a.png"));
        const ImageWatermarkResult result = WatermarkPictureFiles(
            {folder + QStringLiteral("/a.png"), folder + QStringLiteral("/c.jpg"), folder + QStringLiteral("/b.bmp")}, {}, {}, m_when);
        QCOMPARE(result.outputs, QStringList({folder + QStringLiteral("/a_20241111173530.png"),
                                              folder + QStringLiteral("/b_20241111173530.bmp")}));
        QCOMPARE(result.failures.size(), 1);
        QCOMPARE(result.failures.first().path, folder + QStringLiteral("/c.jpg"));
        QVERIFY(bytesOf(result.outputs.at(1)).startsWith("BM"));
        QCOMPARE(bytesOf(folder + QStringLiteral("/a.png")), before);
    }

    // b.gif holds PNG data, yet the job stops there with PictureRunStopped of kind
    // UnsupportedFormat. The exception carries the output of a.png, and c.png is never processed.
    void pictureModeStopsAtAnExtensionWithoutEncoder()
    {
        const QString folder = freshFolder(QStringLiteral("gif"));
        picture(folder + QStringLiteral("/a.png"), "PNG");
        picture(folder + QStringLiteral("/b.gif"), "PNG");
        picture(folder + QStringLiteral("/c.png"), "PNG");
        try {
            WatermarkPictureFiles({folder + QStringLiteral("/a.png"), folder + QStringLiteral("/b.gif"),
                                   folder + QStringLiteral("/c.png")}, {}, {}, m_when);
            QFAIL("picture mode went past the .gif");
        } catch (const PictureRunStopped &stopped) {
            QCOMPARE(stopped.kind(), JobError::Kind::UnsupportedFormat);
            QCOMPARE(stopped.done.outputs, QStringList{folder + QStringLiteral("/a_20241111173530.png")});
        }
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/a_20241111173530.png")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/b_20241111173530.gif")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/c_20241111173530.png")));
    }

    // A name that is not valid UTF-8 (GBK bytes from an archive made on Chinese Windows) is a
    // failure that says so, in folder mode as in picture mode, never a silent skip.
    void namesThatAreNotUtf8AreNamedFailures()
    {
        const QString folder = freshFolder(QStringLiteral("gbk"));
        picture(folder + QStringLiteral("/ok.png"), "PNG");
        picture(folder + QStringLiteral("/tmp.jpg"), "JPEG");
        const QByteArray gbkName = QFile::encodeName(folder) + "/\xB0\xD7.jpg"; // 白.jpg in GBK
        QCOMPARE(::rename(QFile::encodeName(folder + QStringLiteral("/tmp.jpg")).constData(), gbkName.constData()), 0);
        // decodeName gives the string the job uses to report this path.
        const QString shown = QFile::decodeName(gbkName);

        const QString out = m_dir.filePath(QStringLiteral("gbk-out"));
        // ok.png must be written, and the other file reported under its shown path.
        const ImageWatermarkResult folderRun = WatermarkImagesInFolder(folder, out, {});
        QCOMPARE(folderRun.outputs, QStringList{out + QStringLiteral("/ok.png")});
        QCOMPARE(folderRun.failures.size(), 1);
        QCOMPARE(folderRun.failures.first().path, shown);
        QVERIFY2(folderRun.failures.first().error.message().contains(QLatin1String("not valid UTF-8")),
                 qPrintable(folderRun.failures.first().error.message()));

        // Picture mode given the same shown name must fail too, not skip it.
        const ImageWatermarkResult pictureRun = WatermarkPictureFiles({shown}, {}, {}, m_when);
        QVERIFY(pictureRun.outputs.isEmpty());
        QCOMPARE(pictureRun.failures.size(), 1);
        QVERIFY(pictureRun.failures.first().error.message().contains(QLatin1String("not valid UTF-8")));
    }

    // A photo stored sideways with EXIF orientation 6 is watermarked as it is shown: the output
    // has the shown size and nothing left to turn, and a seal stored sideways is drawn upright.
    void photosAreTurnedAsTheyAreShown()
    {
        const QString folder = freshFolder(QStringLiteral("turned"));
        // Stored 200 × 100 with the left half black. Under orientation 6 it shows as 100 × 200,
        // with the black part on top.
        QImage stored(200, 100, QImage::Format_RGB32);
        stored.fill(Qt::white);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x)
                stored.setPixel(x, y, qRgb(0, 0, 0)); // the left half, which shows as the top half
        }
        const QString photo = PictureFixtures::writeTurnedJpeg(folder + QStringLiteral("/photo.jpg"), stored);
        // Seal stored 40 × 20 with its left 20 × 20 red; shown upright it is 20 × 40.
        QImage sealStored(40, 20, QImage::Format_RGB32);
        sealStored.fill(Qt::blue);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x)
                sealStored.setPixel(x, y, qRgb(255, 0, 0)); // shows as the seal's top half
        }
        const QString seal = PictureFixtures::writeTurnedJpeg(folder + QStringLiteral("/seal.jpg"), sealStored);

        // Reads the pixels as stored, ignoring any orientation tag, so the checks see what is
        // actually on disk.
        const auto storedPicture = [](const QString &path) {
            QImageReader reader(path);
            reader.setAutoTransform(false);
            return reader.read();
        };
        const ImageWatermarkResult text = WatermarkPictureFiles({photo}, {}, {}, m_when);
        QCOMPARE(text.outputs.size(), 1);
        const QImage textOut = storedPicture(text.outputs.first());
        // The output must already be stored upright at 100 × 200, with no orientation left to
        // apply.
        QCOMPARE(textOut.size(), QSize(100, 200));
        QCOMPARE(QImageReader(text.outputs.first()).transformation(), QImageIOHandler::TransformationNone);
        // Dark at the top-left and light at the bottom-left shows the turn was applied; the text
        // watermark must leave grey below 60 and above 200 at those two points.
        QVERIFY(qGray(textOut.pixel(5, 5)) < 60 && qGray(textOut.pixel(5, 195)) > 200);

        ImageWatermarkOptions sealMode;
        sealMode.mode = ImageWatermarkMode::Seal;
        sealMode.sealPath = seal;
        const QString out = m_dir.filePath(QStringLiteral("turned-out"));
        // The folder also holds seal.jpg, so both JPEGs are sealed; no failure may occur.
        const ImageWatermarkResult sealed = WatermarkImagesInFolder(folder, out, sealMode);
        QCOMPARE(sealed.failures.size(), 0);
        const QImage sealOut = storedPicture(out + QStringLiteral("/photo.jpg"));
        QCOMPARE(sealOut.size(), QSize(100, 200));
        // The seal, 20 × 40 as shown, sits in the centre: red above the middle, blue below it.
        const QRgb upper = sealOut.pixel(50, 90);
        // The centred seal spans rows 80 to 120 (100 ± 20), so row 90 falls in its red half and
        // row 110 in its blue half.
        const QRgb lower = sealOut.pixel(50, 110);
        QVERIFY2(qRed(upper) > qBlue(upper) + 30, qPrintable(QString::number(upper, 16)));
        QVERIFY2(qBlue(lower) > qRed(lower) + 30, qPrintable(QString::number(lower, 16)));
    }
};

// Creates the application object and runs the slots in order.
QTEST_MAIN(TestImageWatermarkJob)
#include "tst_imagewatermarkjob.moc"
