/*
 * Checks the text watermark end to end. ComputeTextWatermarkLayout is tested as numbers and as a
 * transform, and SaveJpg88 runs on flat grey pictures whose changed pixels are found by exact
 * comparison with grey 128, so row bands, slope, glyph height and colours can be measured on the
 * output file. Other tests compare whole outputs across resolutions and full turns, check the
 * encoder and JPEG quality that the extension selects, and map extensions to MIME types. They also
 * require JobError for unsupported, unreadable or unwritable files, with no output left behind.
 */
#include "joberror.h"
#include "textwatermark.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The text watermark: layout numbers, rotation, the colours of shadow and text measured on real
// pixels, encoders and failures.
class TestTextWatermark : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Every fixture is filled with this grey, so any other pixel value was written by the
    // watermark.
    static constexpr int kGrey = 128;

    QString greyPicture(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(kGrey, kGrey, kGrey));
        const QString path = m_dir.filePath(name);
        // Quality 100 matters for the JPEG fixtures of the encoder tests; the pixel-measuring
        // tests all use PNG.
        if (!image.save(path, nullptr, 100))
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array, so a signature check fails instead of
        // aborting the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Pixels that the watermark changed on a grey PNG picture (lossless, so exact).
    static QList<QPoint> changedPixels(const QImage &image)
    {
        QList<QPoint> changed;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(kGrey, kGrey, kGrey))
                    changed.append(QPoint(x, y));
            }
        }
        return changed;
    }

    // Pearson correlation of x and y over the changed pixels: rows rising to the right on the
    // downward y axis correlate negatively.
    static double slopeSign(const QList<QPoint> &points)
    {
        double mx = 0, my = 0;
        for (const QPoint &p : points) {
            mx += p.x();
            my += p.y();
        }
        mx /= points.size();
        my /= points.size();
        double sxy = 0, sxx = 0, syy = 0;
        for (const QPoint &p : points) {
            sxy += (p.x() - mx) * (p.y() - my);
            sxx += (p.x() - mx) * (p.x() - mx);
            syy += (p.y() - my) * (p.y() - my);
        }
        // The result lies between −1 and 1. The sign of sxy gives the direction, and dividing by
        // the spreads makes 0.5 a threshold that does not depend on picture size.
        return sxy / std::sqrt(sxx * syy);
    }

    QImage watermark(const QString &source, const QString &output, int rows, const TextWatermarkStyle &style,
                     const QString &text = QStringLiteral("仅用来XXXX项目投标使用，它用无效"))
    {
        // SaveJpg88 writes the output file and the test reads it back, so the checks see the
        // stored pixels, not an in-memory image.
        SaveJpg88(source, output, text, rows, style);
        return QImage(output);
    }

    static TextWatermarkStyle styleAt(double angle)
    {
        TextWatermarkStyle style;
        style.angle = angle;
        // Every other style field keeps its default, such as the text colour that
        // shadowAndTextColours measures.
        return style;
    }

private slots:
    void layoutOfThreeRows()
    {
        const TextWatermarkLayout layout = ComputeTextWatermarkLayout(QSize(1200, 800), QSizeF(500, 40), 3, 45);
        // The cases in this file fit a font size of width / 40 points: 1200 px gives 30, and the
        // 400-px picture of longTextWrapsInsideEachRow gets 10.
        QCOMPARE(layout.emPoints, 30.0);
        QCOMPARE(layout.gap, 170.0); // (800 − 3 × 40) / 4
        // x0 centres the text's width: (1200 − 500) / 2 = 350.
        QCOMPARE(layout.x0, 350.0);
        // Row i starts at gap + i × (40 + gap), giving 170, then 170 + 210 = 380, then 380 + 210 =
        // 590.
        QCOMPARE(layout.rowTops, (QList<double>{170, 380, 590}));
        // The block is symmetric about the centre line.
        QCOMPARE(layout.rowTops.first() + layout.rowTops.last() + 40, 800.0);
    }

    void layoutOfOneRowAndOfTooManyRows()
    {
        const TextWatermarkLayout one = ComputeTextWatermarkLayout(QSize(1200, 800), QSizeF(500, 40), 1, 0);
        QCOMPARE(one.rowTops, (QList<double>{380})); // gap = (H − th) / 2
        const TextWatermarkLayout many = ComputeTextWatermarkLayout(QSize(100, 100), QSizeF(50, 40), 4, 0);
        // (100 − 4 × 40) / 5 = −12, yet all four rows still get a top.
        QCOMPARE(many.gap, -12.0); // overlapping rows are drawn anyway
        QCOMPARE(many.rowTops.size(), 4);
        // Zero rows gives no row tops at all.
        QVERIFY(ComputeTextWatermarkLayout(QSize(100, 100), QSizeF(50, 40), 0, 0).rowTops.isEmpty());
    }

    void rotationAboutTheCentre_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("expected"); // where a point 100 px right of the centre goes
        const double d = 100 / std::sqrt(2.0);
        QTest::newRow("0") << 0.0 << QPointF(700, 400);
        // Positive angles rise. With y pointing down, 45° moves the point up by d = 70.71 px as
        // well as right.
        QTest::newRow("45 rises") << 45.0 << QPointF(600 + d, 400 - d);
        QTest::newRow("-45 falls") << -45.0 << QPointF(600 + d, 400 + d);
        // A full turn in either direction maps back onto the unturned point.
        QTest::newRow("360") << 360.0 << QPointF(700, 400);
        QTest::newRow("-360") << -360.0 << QPointF(700, 400);
    }

    void rotationAboutTheCentre()
    {
        QFETCH(double, angle);
        QFETCH(QPointF, expected);
        // The text size is 1 × 1, so only the picture's centre (600, 400) and the angle shape the
        // transform, which maps a point given relative to that centre.
        const QTransform transform = ComputeTextWatermarkLayout(QSize(1200, 800), QSizeF(1, 1), 3, angle).transform;
        const QPointF mapped = transform.map(QPointF(100, 0));
        // A tolerance of 1e-6 absorbs rounding in the sine and cosine.
        QVERIFY2(std::abs(mapped.x() - expected.x()) < 1e-6 && std::abs(mapped.y() - expected.y()) < 1e-6,
                 qPrintable(QStringLiteral("(%1, %2)").arg(mapped.x()).arg(mapped.y())));
    }

    // With angle 0 every changed pixel lies in one of the three row bands that the layout
    // predicts for a 30-point font at 96 dpi (40 pixels), each band is used, and nothing else
    // of the picture changes.
    void horizontalRowsSitWhereTheLayoutSays()
    {
        const QString source = greyPicture(QStringLiteral("h.png"), 1200, 800);
        const QImage output = watermark(source, m_dir.filePath(QStringLiteral("h-out.png")), 3, styleAt(0),
                                        QStringLiteral("XXXX"));
        QFont font;
        // This font is the test's own model of the watermark font: DefaultWatermarkFont(true)
        // first, then a fallback family, at 40 px. Its metrics predict the text size the layout is
        // computed from.
        font.setFamilies({DefaultWatermarkFont(true), QStringLiteral("WenQuanYi Zen Hei")});
        font.setPixelSize(40);
        const QFontMetricsF metrics(font);
        const TextWatermarkLayout layout = ComputeTextWatermarkLayout(
            output.size(), QSizeF(metrics.horizontalAdvance(QStringLiteral("XXXX")), metrics.height()), 3, 0);

        const QList<QPoint> changed = changedPixels(output);
        QVERIFY(!changed.isEmpty());
        QList<int> perRow(3, 0);
        for (const QPoint &p : changed) {
            int row = -1;
            for (int i = 0; i < 3; ++i) {
                // Bands allow 2 px above and 1 px below each row for antialiased edges; a pixel in
                // no band fails the test.
                if (p.y() >= layout.rowTops[i] - 2 && p.y() <= layout.rowTops[i] + metrics.height() + 1)
                    row = i;
            }
            QVERIFY2(row >= 0, qPrintable(QStringLiteral("pixel (%1, %2) outside the rows").arg(p.x()).arg(p.y())));
            // Horizontally, the text must stay within x0 of either edge, again with a pixel or two
            // of slack.
            QVERIFY(p.x() >= layout.x0 - 2 && p.x() <= 1200 - layout.x0 + 1);
            ++perRow[row];
        }
        for (int count : perRow)
            QVERIFY(count > 100);
        // Capital X spans most of the font's ascent: glyphs of a 40-pixel font, not of 30 pixels.
        int top = 800, bottom = 0;
        for (const QPoint &p : changed) {
            // Only pixels of the first row are measured, so the height is that of one line of
            // capital X.
            if (p.y() < layout.rowTops[0] + metrics.height() + 2) {
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
        }
        QVERIFY2(bottom - top >= 26 && bottom - top <= 34, qPrintable(QString::number(bottom - top)));
    }

    void angleDecidesTheSlope_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("sign");
        // Rising text makes x and y correlate negatively and falling text positively, and the
        // magnitude must exceed 0.5.
        QTest::newRow("45 rises") << 45.0 << -1;
        QTest::newRow("-45 falls") << -45.0 << 1;
    }

    void angleDecidesTheSlope()
    {
        QFETCH(double, angle);
        QFETCH(int, sign);
        const QString source = greyPicture(QStringLiteral("s.png"), 1200, 800);
        // One row: the parallel rows of a block would add their own spread across the slope.
        const QImage output = watermark(source, m_dir.filePath(QStringLiteral("s-out.png")), 1, styleAt(angle));
        const double correlation = slopeSign(changedPixels(output));
        QVERIFY2(correlation * sign > 0.5, qPrintable(QString::number(correlation)));
    }

    // The font's size follows the picture's width alone: a 300-dpi scan gets the same watermark
    // as a 72-dpi photo of the same pixels, and keeps its own resolution.
    void resolutionDoesNotChangeTheWatermark()
    {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(QColor(kGrey, kGrey, kGrey));
        QList<QImage> outputs;
        // 2835 and 11811 dots per metre are 72 and 300 dpi after rounding (72 / 0.0254 = 2834.6,
        // 300 / 0.0254 = 11811.0).
        for (const int dotsPerMetre : {2835, 11811}) {
            image.setDotsPerMeterX(dotsPerMetre);
            image.setDotsPerMeterY(dotsPerMetre);
            const QString source = m_dir.filePath(QStringLiteral("dpi%1.png").arg(dotsPerMetre));
            QVERIFY(image.save(source));
            outputs.append(watermark(source, m_dir.filePath(QStringLiteral("dpi%1-out.png").arg(dotsPerMetre)), 3, styleAt(30)));
            QCOMPARE(outputs.last().dotsPerMeterX(), dotsPerMetre);
        }
        // Both outputs are converted to RGB32 first, so only pixel values are compared, not the
        // stored format.
        QCOMPARE(outputs.at(0).convertToFormat(QImage::Format_RGB32), outputs.at(1).convertToFormat(QImage::Format_RGB32));
    }

    void fullTurnEqualsNoTurn()
    {
        const QString source = greyPicture(QStringLiteral("t.png"), 600, 400);
        const QImage none = watermark(source, m_dir.filePath(QStringLiteral("t0.png")), 3, styleAt(0));
        // The outputs must be identical, not just close: ±360° has to draw exactly what 0° draws.
        QCOMPARE(watermark(source, m_dir.filePath(QStringLiteral("t360.png")), 3, styleAt(360)), none);
        QCOMPARE(watermark(source, m_dir.filePath(QStringLiteral("t-360.png")), 3, styleAt(-360)), none);
    }

    // Over grey 128: the shadow (black, alpha 80) gives 128 × 175/255 ≈ 88; the default text
    // (white, alpha 80) gives 128 + 127 × 80/255 ≈ 168; a chosen colour is drawn at alpha 128.
    void shadowAndTextColours()
    {
        const QString source = greyPicture(QStringLiteral("c.png"), 1200, 800);
        const QImage plain = watermark(source, m_dir.filePath(QStringLiteral("c-white.png")), 3, styleAt(0));
        int darkest = 255, lightest = 0;
        for (const QPoint &p : changedPixels(plain)) {
            // The darkest changed pixel is taken as pure shadow and the lightest as pure text. On
            // grey, the red channel stands for all three channels.
            darkest = std::min(darkest, qRed(plain.pixel(p)));
            lightest = std::max(lightest, qRed(plain.pixel(p)));
        }
        // Two levels of slack cover rounding and antialiasing.
        QVERIFY2(std::abs(darkest - 88) <= 2, qPrintable(QString::number(darkest)));
        QVERIFY2(std::abs(lightest - 168) <= 2, qPrintable(QString::number(lightest)));

        TextWatermarkStyle red = styleAt(0);
        red.color = QColor(255, 0, 0);
        const QImage coloured = watermark(source, m_dir.filePath(QStringLiteral("c-red.png")), 3, red);
        QRgb reddestPixel = 0;
        for (const QPoint &p : changedPixels(coloured)) {
            // The pixel with the highest red is the one most fully covered by the red text.
            if (qRed(coloured.pixel(p)) > qRed(reddestPixel))
                reddestPixel = coloured.pixel(p);
        }
        // Text fully over grey, clear of the shadow: 128 + 127 × 128/255 ≈ 192 and 128 × 127/255 ≈ 64.
        QVERIFY2(std::abs(qRed(reddestPixel) - 192) <= 2 && std::abs(qGreen(reddestPixel) - 64) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(qRed(reddestPixel)).arg(qGreen(reddestPixel))));
    }

    void longTextWrapsInsideEachRow()
    {
        const QString source = greyPicture(QStringLiteral("w.png"), 400, 800);
        const QImage output = watermark(source, m_dir.filePath(QStringLiteral("w-out.png")), 1, styleAt(0),
                                        QStringLiteral("仅用来XXXX项目投标使用，它用无效").repeated(3));
        int top = 800, bottom = 0;
        for (const QPoint &p : changedPixels(output)) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        // A 10-point (13-pixel) font has lines about 16 pixels high: more than one line, centred
        // on the middle.
        QVERIFY2(bottom - top > 20, qPrintable(QString::number(bottom - top)));
        // The midpoint of the changed pixels must lie within 3 px of 400, half of the 800-px
        // height.
        QVERIFY(std::abs((top + bottom) / 2 - 400) <= 3);
    }

    void transparencyIsKeptInPng()
    {
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter(&image).fillRect(100, 50, 100, 100, Qt::blue);
        const QString source = m_dir.filePath(QStringLiteral("clear.png"));
        QVERIFY(image.save(source));
        const QImage output = watermark(source, m_dir.filePath(QStringLiteral("clear-out.png")), 3, styleAt(45));
        QVERIFY(output.hasAlphaChannel());
        QCOMPARE(qAlpha(output.pixel(2, 2)), 0);
        QCOMPARE(qAlpha(output.pixel(297, 197)), 0);
        // (2, 2) and (297, 197) are transparent corners, while (110, 140) lies inside the opaque
        // blue square spanning (100, 50) to (199, 149).
        QCOMPARE(qAlpha(output.pixel(110, 140)), 255);
    }

    void encoderFollowsTheSourceExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("signature");
        QTest::newRow("bmp") << QStringLiteral("e.bmp") << QByteArray("BM");
        QTest::newRow("jpeg") << QStringLiteral("e.jpeg") << QByteArray("\xff\xd8\xff");
        QTest::newRow("JPG") << QStringLiteral("e.JPG") << QByteArray("\xff\xd8\xff");
        QTest::newRow("png") << QStringLiteral("e.png") << QByteArray("\x89PNG");
    }

    void encoderFollowsTheSourceExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, signature);
        const QString source = greyPicture(name, 200, 100);
        const QByteArray before = bytesOf(source);
        QDir(m_dir.path()).mkpath(QStringLiteral("out"));
        // Source and output share a name. So .bmp, .jpeg, .JPG and .png must each produce their
        // own format's file signature whatever the case of the extension, and the source's bytes
        // must stay unchanged.
        const QString output = m_dir.filePath(QStringLiteral("out/") + name); // same name, other folder
        SaveJpg88(source, output, QStringLiteral("XX"), 3, styleAt(45));
        QVERIFY(bytesOf(output).startsWith(signature));
        QCOMPARE(bytesOf(source), before);
    }

    // Quality 90 scales the standard luminance table by 0.2: its first entry 16 becomes 3
    // (quality 75, Qt's default, would give 8).
    void jpegQualityIsNinety()
    {
        const QString source = greyPicture(QStringLiteral("q.jpg"), 200, 100);
        const QString output = m_dir.filePath(QStringLiteral("q-out.jpg"));
        SaveJpg88(source, output, QStringLiteral("XX"), 3, styleAt(45));
        const QByteArray jpeg = bytesOf(output);
        const qsizetype table = jpeg.indexOf(QByteArray("\xff\xdb"));
        // The first quantisation-table marker must be found past the start of the file.
        QVERIFY(table > 0);
        QCOMPARE(int(uchar(jpeg.at(table + 5))), 3); // marker, length (2), precision/id, first value
    }

    void mimeTypes_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("mime");
        QTest::newRow(".jpg") << ".jpg" << "image/jpeg";
        QTest::newRow(".JPEG") << ".JPEG" << "image/jpeg";
        QTest::newRow(".Png") << ".Png" << "image/png";
        QTest::newRow(".bmp") << ".bmp" << "image/bmp";
        // GIF, TIFF, an empty extension and an extension without its leading point are all
        // refused.
        QTest::newRow(".gif") << ".gif" << "";
        QTest::newRow(".tif") << ".tif" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("jpg without point") << "jpg" << "";
    }

    void mimeTypes()
    {
        QFETCH(QString, ext);
        QFETCH(QString, mime);
        // Supported extensions match whatever their case; the rest must throw UnsupportedFormat
        // with this fixed message.
        if (!mime.isEmpty()) {
            QCOMPARE(GetMimeTypeFromExt(ext), mime);
            return;
        }
        try {
            GetMimeTypeFromExt(ext);
            QFAIL("no exception");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::UnsupportedFormat);
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Unsupported image format based on file extension"));
        }
    }

    void unsupportedExtensionIsRefusedBeforeReading()
    {
        const QString output = m_dir.filePath(QStringLiteral("never.gif"));
        try {
            // missing.gif does not exist, so getting UnsupportedFormat instead of a read failure
            // shows the extension is checked before the file is opened.
            SaveJpg88(m_dir.filePath(QStringLiteral("missing.gif")), output, QStringLiteral("X"), 3, {});
            QFAIL("no exception");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::UnsupportedFormat);
            // The error names the source, not the output.
            QCOMPARE(error.path(), m_dir.filePath(QStringLiteral("missing.gif")));
        }
        QVERIFY(!QFile::exists(output));
    }

    void unreadableSourceAndUnwritableOutputAreReported()
    {
        const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        const QString output = m_dir.filePath(QStringLiteral("broken-out.png"));
        // A file that holds no picture throws and creates no output.
        QVERIFY_THROWS_EXCEPTION(JobError, SaveJpg88(broken, output, QStringLiteral("X"), 3, {}));
        QVERIFY(!QFile::exists(output));

        const QString source = greyPicture(QStringLiteral("fine.png"), 100, 100);
        // A folder that does not exist cannot take the output, and writing there must also throw
        // JobError.
        QVERIFY_THROWS_EXCEPTION(JobError, SaveJpg88(source, m_dir.filePath(QStringLiteral("no/such/folder/x.png")),
                                                         QStringLiteral("X"), 3, {}));
    }
};

// QTEST_MAIN sets up a GUI application, which font metrics and text drawing need; the measuring
// tests use the GUI-less main.
QTEST_MAIN(TestTextWatermark)
#include "tst_textwatermark.moc"
