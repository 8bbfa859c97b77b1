/*
 * Each test writes its picture with save, passes a seal through PrepareSeal and
 * AddWatermarkToImage, and reads the output file back to compare pixels, so the numbers checked
 * are the ones stored on disk. SealCorner is checked separately as pure arithmetic. Failures are
 * expected as JobError, with no output file left behind.
 */
#include "joberror.h"
#include "sealwatermark.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// The seal watermark: the position table, the 0.3 blend on real pixels, no scaling, PNG content
// whatever the name, transparency.
class TestSealWatermark : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString save(const QImage &image, const QString &name, const char *format = nullptr)
    {
        const QString path = m_dir.filePath(name);
        if (!image.save(path, format))
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    // 100 × 100: the left half opaque red, the right half fully transparent.
    QImage halfRedSeal()
    {
        QImage seal(100, 100, QImage::Format_ARGB32);
        seal.fill(Qt::transparent);
        QPainter(&seal).fillRect(0, 0, 50, 100, QColor(255, 0, 0));
        return seal;
    }

private slots:
    void positionTable_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<SealPosition>("position");
        QTest::addColumn<QPoint>("corner");
        const QSize big(1000, 800);
        QTest::newRow("top left") << big << SealPosition::TopLeft << QPoint(20, 20);
        // Corners keep a 20-px margin: x = 1000 − 200 − 20 = 780, and the bottom row's y = 800 −
        // 200 − 20 = 580.
        QTest::newRow("top right") << big << SealPosition::TopRight << QPoint(780, 20);
        // Centred: (1000 − 200) / 2 = 400 and (800 − 200) / 2 = 300.
        QTest::newRow("centre") << big << SealPosition::Centre << QPoint(400, 300);
        QTest::newRow("bottom left") << big << SealPosition::BottomLeft << QPoint(20, 580);
        QTest::newRow("bottom right") << big << SealPosition::BottomRight << QPoint(780, 580);
        // (101 − 200) / 2 = −49.5 becomes −49, truncated toward zero rather than rounded down to
        // −50. A seal larger than the picture gets a negative corner.
        QTest::newRow("small centre truncates") << QSize(101, 101) << SealPosition::Centre << QPoint(-49, -49);
        // 101 − 200 − 20 = −119, so the margin still applies.
        QTest::newRow("small bottom right") << QSize(101, 101) << SealPosition::BottomRight << QPoint(-119, -119);
    }

    void positionTable()
    {
        QFETCH(QSize, picture);
        QFETCH(SealPosition, position);
        QFETCH(QPoint, corner);
        QCOMPARE(SealCorner(picture, QSize(200, 200), position), corner);
    }

    // An opaque red seal pixel over blue gives 0.3 red + 0.7 blue (alpha 255 × 0.3 = 76.5 in
    // decimal but 76.49… in binary floating point, so 76); a transparent one leaves the
    // picture as it was; the seal covers exactly its own 100 × 100 pixels at (20, 20).
    void blendAtThirtyPercent()
    {
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(QColor(0, 0, 255));
        const QString source = save(picture, QStringLiteral("blue.png"));
        const QString output = m_dir.filePath(QStringLiteral("blue-out.png"));
        AddWatermarkToImage(source, PrepareSeal(halfRedSeal()), output, SealPosition::TopLeft);
        const QImage result(output);
        QCOMPARE(result.size(), QSize(300, 300));

        // (30, 30) lies in the seal's opaque red half, 10 px inside its corner.
        const QRgb blended = result.pixel(30, 30);
        QVERIFY2(qRed(blended) == 76 && qGreen(blended) == 0 && qBlue(blended) == 179,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(qRed(blended)).arg(qGreen(blended)).arg(qBlue(blended))));
        QCOMPARE(result.pixel(20, 20), blended);     // the seal's corner
        QCOMPARE(result.pixel(69, 119), blended);    // last opaque column, last row
        // The pixels one step left of and above (20, 20) are untouched, so the seal starts exactly
        // at its corner.
        QCOMPARE(result.pixel(19, 20), qRgb(0, 0, 255));
        QCOMPARE(result.pixel(20, 19), qRgb(0, 0, 255));
        QCOMPARE(result.pixel(20, 120), qRgb(0, 0, 255)); // not scaled: 100 rows only
        QCOMPARE(result.pixel(70, 30), qRgb(0, 0, 255));  // transparent half
        // (119, 119) is seal pixel (99, 99), in the transparent half, so it stays blue.
        QCOMPARE(result.pixel(119, 119), qRgb(0, 0, 255));
    }

    void sealLargerThanThePictureIsCut()
    {
        QImage picture(101, 101, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QImage seal(200, 200, QImage::Format_ARGB32);
        seal.fill(Qt::transparent);
        QPainter(&seal).fillRect(49, 49, 1, 1, Qt::black); // lands on (0, 0) at (−49, −49)
        const QString output = m_dir.filePath(QStringLiteral("small-out.png"));
        // Centred on 101 × 101, the seal's corner is (−49, −49). Only seal pixels from (49, 49)
        // onward fall on the picture, and the rest is dropped.
        AddWatermarkToImage(save(picture, QStringLiteral("small.png")), PrepareSeal(seal), output, SealPosition::Centre);
        const QImage result(output);
        QCOMPARE(result.pixel(0, 0), qRgb(179, 179, 179)); // 255 − 76
        // (1, 1) is seal pixel (50, 50), which is transparent.
        QCOMPARE(result.pixel(1, 1), qRgb(255, 255, 255));
    }

    void jpgNamedOutputHasPngContent()
    {
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        const QString source = save(picture, QStringLiteral("photo-src.jpg"), "JPEG");
        const QString output = m_dir.filePath(QStringLiteral("photo.jpg"));
        AddWatermarkToImage(source, PrepareSeal(halfRedSeal()), output, SealPosition::Centre);
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first bytes are compared with the PNG file signature, whatever the output's .jpg
        // suffix.
        QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
    }

    void transparencyIsKeptOutsideTheSeal()
    {
        QImage picture(300, 300, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        const QString output = m_dir.filePath(QStringLiteral("clear-out.png"));
        AddWatermarkToImage(save(picture, QStringLiteral("clear.png")), PrepareSeal(halfRedSeal()), output, SealPosition::Centre);
        const QImage result(output);
        QVERIFY(result.hasAlphaChannel());
        QCOMPARE(qAlpha(result.pixel(5, 5)), 0);
        QCOMPARE(qAlpha(result.pixel(200, 150)), 0); // the seal's transparent half
        // Centred on 300 × 300, the seal's corner is (100, 100), so (110, 150) is seal pixel (10,
        // 50) in the opaque red half.
        const QRgb sealPixel = result.pixel(110, 150);
        // Over a transparent picture, the result takes the seal's blended alpha, 76, instead of
        // mixing with a colour.
        QCOMPARE(qAlpha(sealPixel), 76);
        QCOMPARE(qRed(sealPixel), 255); // colours pass through unchanged
    }

    void unreadablePictureAndSeal()
    {
        const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        const QString output = m_dir.filePath(QStringLiteral("broken-out.png"));
        QVERIFY_THROWS_EXCEPTION(JobError, AddWatermarkToImage(broken, PrepareSeal(halfRedSeal()), output, SealPosition::Centre));
        // The failed call must not leave a partial or empty output file.
        QVERIFY(!QFile::exists(output));
        try {
            // The same unreadable file loaded as a seal must name the seal as the subject, so
            // callers can tell which input failed.
            LoadSealPicture(broken);
            QFAIL("no exception");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::PictureUnreadable);
            QCOMPARE(error.subject(), JobError::Subject::Seal);
            QCOMPARE(error.path(), broken);
        }
    }
};

QTEST_MAIN(TestSealWatermark)
#include "tst_sealwatermark.moc"
