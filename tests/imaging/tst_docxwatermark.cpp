/*
 * Builds .docx packages with DocxFixture, runs WatermarkDocxPictures on them, and checks both what
 * the job writes and what it refuses. Each test works in a folder that freshFolder empties under
 * one temporary directory. Every run passes the fixed time m_when, so output names can be compared
 * exactly. The round-trip test reads the written package back and compares each entry's name,
 * order and bytes with the source list. The refusal tests catch JobError, then list the folders to
 * show that nothing was written inside or outside the output folder.
 */
#include "docxfixture.h"
#include "docxpackage.h"
#include "imagewatermarkjob.h"
#include "joberror.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// Word mode: the pictures inside a .docx are watermarked, every other entry keeps its exact
// content and place, and hostile packages are refused without writing anything.
class TestDocxWatermark : public QObject
{
    Q_OBJECT

private:
    // Root of every fixture folder; QTemporaryDir removes it and its contents when the test object
    // is destroyed.
    QTemporaryDir m_dir;
    // Fixed run time passed to the jobs; it is why the expected names end in _20241111_173530.
    const QDateTime m_when{QDate(2024, 11, 11), QTime(17, 35, 30)};

    // Encodes a 320 × 200 picture in the named Qt format: one fill colour plus a dark green 100 ×
    // 60 rectangle at (40, 40). The centre pixel (160, 100) lies outside the rectangle, so it
    // keeps the fill colour that the seal check reads.
    static QByteArray pictureBytes(const char *format, const QColor &color)
    {
        QImage image(320, 200, QImage::Format_RGB32);
        image.fill(color);
        QPainter(&image).fillRect(40, 40, 100, 60, Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // Eight entries in a fixed order. Only image1.png (index 3) and image2.jpeg (index 4) are
    // expected to change; the .emf bytes and the PNG one folder deeper under word/media/inner must
    // come back unchanged. Other tests depend on these indices: one replaces entry 3, another
    // inserts at 2.
    DocxFixture::Entries tenderEntries() const
    {
        return {
            {QStringLiteral("[Content_Types].xml"), QByteArray("<?xml version=\"1.0\"?><Types/>")},
            {QStringLiteral("_rels/.rels"), QByteArray("<Relationships/>")},
            {QStringLiteral("word/document.xml"), QByteArray("<w:document>投标文件</w:document>")},
            {QStringLiteral("word/media/image1.png"), pictureBytes("PNG", QColor(90, 90, 90))},
            {QStringLiteral("word/media/image2.jpeg"), pictureBytes("JPEG", QColor(200, 180, 160))},
            {QStringLiteral("word/media/image3.emf"), QByteArray("\x01\x00\x00\x00 vector picture", 22)},
            {QStringLiteral("word/media/inner/image4.png"), pictureBytes("PNG", Qt::white)},
            {QStringLiteral("docProps/core.xml"), QByteArray("<cp:coreProperties/>")},
        };
    }

    // Deletes and recreates the named folder, so data rows that reuse a name, such as every row of
    // the hostile test, start from an empty folder.
    QString freshFolder(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }

    // Returns an empty array when the file cannot be opened, so a file that was never written
    // compares as empty.
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // chineseDefaults false selects the English [watermark] suffix; the seal path is only passed
    // through and stays empty unless given.
    static ImageWatermarkOptions english(ImageWatermarkMode mode, const QString &seal = {})
    {
        ImageWatermarkOptions options;
        options.mode = mode;
        options.sealPath = seal;
        options.chineseDefaults = false;
        return options;
    }

private slots:
    // Runs the round trip twice: once in text mode and once in seal mode.
    void picturesWatermarkedOtherEntriesIdentical_data()
    {
        QTest::addColumn<bool>("sealMode");
        QTest::newRow("text") << false;
        QTest::newRow("seal") << true;
    }

    void picturesWatermarkedOtherEntriesIdentical()
    {
        QFETCH(bool, sealMode);
        const QString folder = freshFolder(QStringLiteral("round"));
        const QString docx = folder + QStringLiteral("/tender.docx");
        const DocxFixture::Entries source = tenderEntries();
        QVERIFY(DocxFixture::write(docx, source));
        // Kept so the test can show that the job never rewrites its input package.
        const QByteArray before = bytesOf(docx);

        // Opaque 60 × 60 seal of red 220, written in both rows; only the seal row selects seal
        // mode.
        QImage seal(60, 60, QImage::Format_ARGB32);
        seal.fill(QColor(220, 0, 0));
        const QString sealPath = m_dir.filePath(QStringLiteral("seal.png"));
        QVERIFY(seal.save(sealPath));

        QList<QPair<int, int>> steps;
        const QString out = folder + QStringLiteral("/out");
        // The callback records each (done, total) report; with two pictures to mark, the reports
        // must be 0, 1 and 2 of 2.
        const ImageWatermarkResult result = WatermarkDocxPictures(
            docx, out, english(sealMode ? ImageWatermarkMode::Seal : ImageWatermarkMode::Text, sealPath),
            [&](int done, int total) { steps.append({done, total}); }, m_when);

        // Base name, English suffix, then m_when as date_time. The job must create out itself,
        // because it does not exist before the run.
        const QString expected = out + QStringLiteral("/tender[watermark]_20241111_173530.docx");
        QCOMPARE(result.outputs, QStringList{expected});
        QVERIFY(result.failures.isEmpty());
        QCOMPARE(steps, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
        QCOMPARE(bytesOf(docx), before);
        // out holds only the package: no hidden or temporary files are left from unpacking.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(expected).fileName()});

        const DocxFixture::Entries written = DocxFixture::read(expected);
        QCOMPARE(written.size(), source.size());
        // Walks source and output side by side; the equal sizes checked above keep written[i] in
        // range.
        for (int i = 0; i < source.size(); ++i) {
            QCOMPARE(written[i].first, source[i].first); // same names, same order
            const bool processed = source[i].first == QLatin1String("word/media/image1.png")
                || source[i].first == QLatin1String("word/media/image2.jpeg");
            // Every other entry, including the .emf and the nested PNG, must match byte for byte.
            if (!processed) {
                QCOMPARE(written[i].second, source[i].second);
                continue;
            }
            QVERIFY(written[i].second != source[i].second);
            const QImage original = QImage::fromData(source[i].second);
            const QImage marked = QImage::fromData(written[i].second);
            // Marking keeps each picture's pixel size.
            QCOMPARE(marked.size(), original.size());
            if (sealMode) {
                QVERIFY(written[i].second.startsWith("\x89PNG")); // PNG content under both names
                // The seal sits in the centre at 30 %: 0.3 × 220 + 0.7 × the picture's red.
                const QRgb centre = marked.pixel(160, 100);
                // Worked values: 0.3 × 220 = 66. For image1 (red 90) the expected red is 66 + 63 =
                // 129. For image2 (red about 200 after JPEG) it is 66 + 140 = 206. Both must be
                // within 3, which also absorbs the truncation of * 7 / 10.
                QVERIFY(std::abs(qRed(centre) - (66 + qRed(original.pixel(160, 100)) * 7 / 10)) <= 3);
            } else {
                // Text mode keeps each entry's format: entry 3 must start with the PNG signature
                // and entry 4 with the JPEG start marker.
                QVERIFY(written[i].second.startsWith(i == 3 ? QByteArray("\x89PNG") : QByteArray("\xff\xd8")));
            }
        }
    }

    // A package with no media entries is still written out, with default options, and must equal
    // the source byte for byte. The output lands in the source folder because that folder is
    // passed as the target.
    void packageWithoutPicturesIsRepackedUnchanged()
    {
        const QString folder = freshFolder(QStringLiteral("plain"));
        const QString docx = folder + QStringLiteral("/letter.docx");
        QVERIFY(DocxFixture::write(docx, {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                                          {QStringLiteral("word/document.xml"), "<w:document/>"}}));
        ImageWatermarkOptions options; // Chinese interface
        const ImageWatermarkResult result = WatermarkDocxPictures(docx, folder, options, {}, m_when);
        // Default options give the Chinese [水印] suffix.
        QCOMPARE(result.outputs, QStringList{folder + QStringLiteral("/letter[水印]_20241111_173530.docx")});
        QCOMPARE(bytesOf(result.outputs.first()), bytesOf(docx));
    }

    // Entry 3 is made undecodable. The job must report one failure named by that entry, keep its
    // bytes, and still mark image2.jpeg at index 4.
    void unreadablePictureIsNamedAndTheOthersAreDone()
    {
        const QString folder = freshFolder(QStringLiteral("broken"));
        const QString docx = folder + QStringLiteral("/tender.docx");
        DocxFixture::Entries source = tenderEntries();
        source[3].second = "this is no picture";
        QVERIFY(DocxFixture::write(docx, source));
        const ImageWatermarkResult result =
            WatermarkDocxPictures(docx, folder, english(ImageWatermarkMode::Text), {}, m_when);
        QCOMPARE(result.failures.size(), 1);
        QCOMPARE(result.failures.first().path, QStringLiteral("word/media/image1.png"));
        // The error names the entry, not the private copy the job read it from.
        QCOMPARE(result.failures.first().error.path(), QStringLiteral("word/media/image1.png"));
        // The error must also carry a non-empty detail text.
        QVERIFY(!result.failures.first().error.detail().isEmpty());
        const DocxFixture::Entries written = DocxFixture::read(result.outputs.first());
        QCOMPARE(written[3].second, source[3].second);
        QVERIFY(written[4].second != source[4].second);
    }

    // Each row inserts one entry name at index 2 of the normal package. Afterwards outsidePath is
    // resolved against both the output folder and the source folder. The empty row stands for the
    // zip bomb.
    void hostilePackagesAreRefused_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("outsidePath"); // where an unpacker would have written
        QTest::newRow("parent") << QStringLiteral("../escaped.txt") << QStringLiteral("escaped.txt");
        QTest::newRow("deep parent") << QStringLiteral("word/../../escaped2.txt") << QStringLiteral("escaped2.txt");
        // Absolute path under the system temp folder, with the process id appended. Because it is
        // absolute, QDir::absoluteFilePath returns it unchanged whichever folder it is resolved
        // against.
        const QString absolute = QDir::tempPath() + QStringLiteral("/marvessa-absolute-%1.txt").arg(QCoreApplication::applicationPid());
        QTest::newRow("absolute") << absolute << absolute;
        // Refusal is expected even when the climb out of the package is spelled with backslashes.
        QTest::newRow("backslash parent") << QStringLiteral("word\\..\\..\\escaped3.txt") << QStringLiteral("escaped3.txt");
        QTest::newRow("zip bomb") << QString() << QString();
    }

    void hostilePackagesAreRefused()
    {
        QFETCH(QString, entry);
        QFETCH(QString, outsidePath);
        const QString folder = freshFolder(QStringLiteral("hostile"));
        const QString out = folder + QStringLiteral("/out");
        const QString docx = folder + QStringLiteral("/hostile.docx");
        if (entry.isEmpty()) {
            // 17 × 64 MiB = 1088 MiB of zeros in a file under 4 MiB. Since << binds tighter than
            // <, the bound is 4 << 20 = 4 194 304 bytes.
            QVERIFY(DocxFixture::writeBomb(docx, 17)); // 1088 MiB of zeros in about 1 MB
            QVERIFY(QFileInfo(docx).size() < 4 << 20);
        } else {
            DocxFixture::Entries entries = tenderEntries();
            entries.insert(2, {entry, QByteArray("escaped")});
            QVERIFY(DocxFixture::write(docx, entries));
        }
        // Refusal must come as a thrown JobError; a normal return fails the test.
        try {
            WatermarkDocxPictures(docx, out, english(ImageWatermarkMode::Text), {}, m_when);
            QFAIL("the package was accepted");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::UnsafePackage);
            // The message must name the offending entry, or contain "1 GB" for the bomb; on
            // failure the whole message is printed.
            QVERIFY2(error.message().contains(entry.isEmpty() ? QStringLiteral("1 GB") : entry), qPrintable(error.message()));
        }
        // The output folder may exist, but it must be empty.
        QVERIFY(!QFileInfo::exists(out) || QDir(out).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        if (!outsidePath.isEmpty()) {
            QVERIFY(!QFileInfo::exists(QDir(out).absoluteFilePath(outsidePath)));
            QVERIFY(!QFileInfo::exists(QDir(folder).absoluteFilePath(outsidePath)));
        }
        // The source folder may hold nothing but the package and, if it was created, out.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QFileInfo::exists(out) ? QStringList({QStringLiteral("hostile.docx"), QStringLiteral("out")})
                                        : QStringList{QStringLiteral("hostile.docx")});
    }

    // A .docx that is not a zip archive raises Damaged naming that file, and the folder still
    // holds only that file. This call relies on the defaults for the progress and time parameters.
    void notAPackage()
    {
        const QString folder = freshFolder(QStringLiteral("text"));
        const QString docx = folder + QStringLiteral("/notes.docx");
        QFile file(docx);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text, not a zip archive");
        file.close();
        try {
            WatermarkDocxPictures(docx, folder, english(ImageWatermarkMode::Text));
            QFAIL("no exception");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::Damaged);
            QCOMPARE(error.path(), docx);
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.docx")});
    }

    // A lock file named .~lock.<name># beside the document makes the job refuse with InUse, before
    // the output folder is created.
    void documentInUseIsNotTouched()
    {
        const QString folder = freshFolder(QStringLiteral("open"));
        const QString docx = folder + QStringLiteral("/tender.docx");
        QVERIFY(DocxFixture::write(docx, tenderEntries()));
        QFile lock(folder + QStringLiteral("/.~lock.tender.docx#"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        try {
            WatermarkDocxPictures(docx, folder + QStringLiteral("/out"), english(ImageWatermarkMode::Text));
            QFAIL("no exception");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::InUse);
            QCOMPARE(error.path(), docx);
        }
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/out")));
    }

    // A seal path that does not exist must end the job with JobError before the output folder is
    // created.
    void unreadableSealEndsTheJobBeforeWriting()
    {
        const QString folder = freshFolder(QStringLiteral("noseal"));
        const QString docx = folder + QStringLiteral("/tender.docx");
        QVERIFY(DocxFixture::write(docx, tenderEntries()));
        const QString out = folder + QStringLiteral("/out");
        QVERIFY_THROWS_EXCEPTION(JobError, WatermarkDocxPictures(docx, out, english(ImageWatermarkMode::Seal, folder + QStringLiteral("/missing.png"))));
        QVERIFY(!QFileInfo::exists(out));
    }
};

// Creates the application object that Qt Test needs and runs the private slots in order, calling
// each _data slot before its test.
QTEST_MAIN(TestDocxWatermark)
#include "tst_docxwatermark.moc"
