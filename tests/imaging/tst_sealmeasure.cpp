/*
 * Checks SealMeasure against PNG fixtures written into a temporary folder with a chosen pixel size
 * and resolution. It covers pixel size, size in whole millimetres with half-to-even rounding,
 * strip sizes measured at the seal's resolution without rounding, and zero for a file that is not
 * a picture.
 */
#include "sealmeasure.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestSealMeasure : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString makePicture(const QString &name, int width, int height, double dpi)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Qt stores resolution as dots per metre, and one inch is 0.0254 m, so 96 dpi becomes
        // qRound(3779.5…) = 3780.
        const int dotsPerMetre = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        const QString path = m_dir.filePath(name);
        if (!image.save(path))
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

private slots:
    void sizeInWholeMillimetres_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("expectedMm");
        QTest::newRow("300 px at 96 dpi") << 300 << 96.0 << 79.0;   // 79.375
        QTest::newRow("472 px at 300 dpi") << 472 << 300.0 << 40.0; // 39.96
        // 25.4 dpi is exactly 1000 dots per metre, one pixel per millimetre, so 5 px measure 5 mm.
        QTest::newRow("tie to even") << 5 << 25.4 << 5.0;
    }

    void sizeInWholeMillimetres()
    {
        QFETCH(int, pixels);
        QFETCH(double, dpi);
        QFETCH(double, expectedMm);
        const QString path = makePicture(QStringLiteral("seal%1.png").arg(QTest::currentDataTag()), pixels, pixels, dpi);
        QCOMPARE(SealMeasure::GetImagePixelSize(path), QSizeF(pixels, pixels));
        QCOMPARE(SealMeasure::GetImageSizeMm(path), QSizeF(expectedMm, expectedMm));
    }

    void roundingTiesToEven()
    {
        QCOMPARE(SealMeasure::roundHalfEven(78.5), 78.0);
        QCOMPARE(SealMeasure::roundHalfEven(79.5), 80.0);
        QCOMPARE(SealMeasure::roundHalfEven(79.375), 79.0);
    }

    void stripSizeIsNotRounded()
    {
        // The strip is 150 px at 72 dpi, yet its width comes out as 150 / 96 × 25.4 = 39.6875,
        // because strips are measured at the seal's 96 dpi. The height, 79.375, stays unrounded.
        const QString seal = makePicture(QStringLiteral("seal.png"), 300, 300, 96);
        const QString strip = makePicture(QStringLiteral("strip.png"), 150, 300, 72);
        const QSizeF size = SealMeasure::GetStripSizeMm(seal, strip);
        QCOMPARE(size.width(), 39.6875);
        QCOMPARE(size.height(), 79.375);
    }

    void unreadablePictureMeasuresZero()
    {
        const QString path = m_dir.filePath(QStringLiteral("broken.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        // Every measure of an unreadable file falls back to zero rather than failing.
        QCOMPARE(SealMeasure::GetImagePixelSize(path), QSizeF(0, 0));
        QCOMPARE(SealMeasure::GetImageSizeMm(path), QSizeF(0, 0));
        QCOMPARE(SealMeasure::GetImageResolution(path).x, 0.0f);
    }
};

QTEST_GUILESS_MAIN(TestSealMeasure)
#include "tst_sealmeasure.moc"
