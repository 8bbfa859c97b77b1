#include "sealextraction.h"
#include "sealscanfixtures.h"

#include "picturefixtures.h"
#include "pictureio.h"
#include "sealstrips.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

// The seal extraction on scans and phone photos made the way real ones come about: paper of a
// colour with grain, black text under the seal, a soft shadow, JPEG artefacts. Each result is
// judged pixel by pixel against where the fixture drew ink and text.

Q_DECLARE_METATYPE(SealScans::Setup)
Q_DECLARE_METATYPE(SealExtraction::KeepColour)

namespace {

using SealExtraction::KeepColour;

// How a result fares on a scan, each as a share of the pixels it concerns (0 … 1).
struct Judgement
{
    double paperClear = 0; // paper within the output: fully transparent
    double inkOpaque = 0;  // the ink's inner pixels, away from the text: at least 95 % opaque
    double textGone = 0;   // the text's inner pixels, away from the ink: fully transparent
    int colourShift = 0;   // largest difference of the ink's mean channel from the scan's
};

// What each pixel of a scan is, from the masks: paper (no ink or text within 3 pixels), the
// ink's inner pixels away from text, the text's inner pixels away from ink, or a rim that no
// judgement counts.
enum class Zone : uchar { Rim, Paper, Ink, Text };

QImage zonesOf(const SealScans::Scan &scan)
{
    // Thin strokes of a low density keep fewer inner pixels.
    const int inkInset = scan.picture.width() > 600 ? 2 : 1;
    QImage zones(scan.picture.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < zones.height(); ++y) {
        uchar *line = zones.scanLine(y);
        for (int x = 0; x < zones.width(); ++x) {
            const bool nearInk = SealScans::near(scan.inkMask, x, y, 3);
            const bool nearText = SealScans::near(scan.textMask, x, y, 3);
            Zone zone = Zone::Rim;
            if (!nearInk && !nearText)
                zone = Zone::Paper;
            else if (SealScans::inside(scan.inkMask, x, y, inkInset) && !nearText)
                zone = Zone::Ink;
            else if (SealScans::inside(scan.textMask, x, y, 0, 160) && !nearInk)
                zone = Zone::Text;
            line[x] = uchar(zone);
        }
    }
    return zones;
}

Judgement judge(const QImage &picture, const QImage &zones, const SealExtraction::Result &result, int margin)
{
    const QPoint origin = (result.inkBox.adjusted(-margin, -margin, margin, margin) & picture.rect()).topLeft();
    qint64 paper = 0, paperClear = 0, ink = 0, inkOpaque = 0, text = 0, textGone = 0;
    double sourceSum[3] = {}, outputSum[3] = {};
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.seal.height(); ++y) {
        const auto *out = reinterpret_cast<const QRgb *>(result.seal.constScanLine(y));
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y + origin.y())) + origin.x();
        const uchar *zone = zones.constScanLine(y + origin.y()) + origin.x();
        for (int x = 0; x < result.seal.width(); ++x) {
            const int alpha = qAlpha(out[x]);
            switch (Zone(zone[x])) {
            case Zone::Paper:
                ++paper;
                paperClear += alpha == 0;
                break;
            case Zone::Ink:
                ++ink;
                inkOpaque += alpha >= 242;
                sourceSum[0] += qRed(in[x]), sourceSum[1] += qGreen(in[x]), sourceSum[2] += qBlue(in[x]);
                outputSum[0] += qRed(out[x]), outputSum[1] += qGreen(out[x]), outputSum[2] += qBlue(out[x]);
                break;
            case Zone::Text:
                ++text;
                textGone += alpha == 0;
                break;
            case Zone::Rim:
                break;
            }
        }
    }
    Judgement judgement;
    judgement.paperClear = paper ? double(paperClear) / paper : 0;
    judgement.inkOpaque = ink ? double(inkOpaque) / ink : 0;
    judgement.textGone = text ? double(textGone) / text : 1;
    for (int c = 0; c < 3 && ink; ++c)
        judgement.colourShift = std::max(judgement.colourShift, int(std::lround(std::fabs(outputSum[c] - sourceSum[c]) / ink)));
    return judgement;
}

struct Fixture
{
    const char *name;
    SealScans::Setup setup;
    KeepColour keep;
    double widthMm; // what a user would answer for a photo without a real resolution
};

SealScans::Setup scanSetup(QColor paper, int noise, bool shadow, bool text, double pixelsPerInch, double recordedDpi)
{
    SealScans::Setup s;
    s.paper = paper;
    s.noise = noise;
    s.shadow = shadow;
    s.text = text;
    s.pixelsPerInch = pixelsPerInch;
    s.recordedDpi = recordedDpi;
    return s;
}

const QColor kWhite(250, 250, 247);
const QColor kGrey(206, 206, 201);
const QColor kYellowish(238, 226, 186);

// Scans record their resolution; phone photos record 72 or 96 dpi whatever their real density.
const QList<Fixture> kFixtures = {
    {"white scan", scanSetup(kWhite, 3, false, false, 300, 300), KeepColour::Any, 0},
    {"grey scan", scanSetup(kGrey, 4, false, false, 300, 300), KeepColour::Any, 0},
    {"yellowish, noise, shadow", scanSetup(kYellowish, 7, true, false, 300, 300), KeepColour::Any, 0},
    {"white with text, red kept", scanSetup(kWhite, 3, false, true, 300, 300), KeepColour::Red, 0},
    {"yellowish, shadow, text, red kept", scanSetup(kYellowish, 7, true, true, 300, 300), KeepColour::Red, 0},
    {"photo 72 dpi recorded, shadow", scanSetup(kYellowish, 6, true, false, 220, 72), KeepColour::Any, 40},
    {"photo 96 dpi recorded, grey, text, red kept", scanSetup(kGrey, 6, false, true, 180, 96), KeepColour::Red, 40},
};

bool passes(const Judgement &j)
{
    return j.paperClear >= 0.99 && j.inkOpaque >= 0.95 && j.textGone >= 0.99 && j.colourShift <= 12;
}

QString describe(const Judgement &j)
{
    return QStringLiteral("paper clear %1, ink opaque %2, text gone %3, colour shift %4")
        .arg(j.paperClear).arg(j.inkOpaque).arg(j.textGone).arg(j.colourShift);
}

bool hasInk(const QImage &seal, const SealStrips::Span &span)
{
    for (int y = 0; y < seal.height(); ++y) {
        for (int x = span.x; x < span.x + span.width; ++x) {
            if (qAlpha(seal.pixel(x, y)) >= 128)
                return true;
        }
    }
    return false;
}

} // namespace

class TestSealExtraction : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    static void addFixtureRows()
    {
        QTest::addColumn<SealScans::Setup>("setup");
        QTest::addColumn<KeepColour>("keep");
        QTest::addColumn<double>("widthMm");
        for (const Fixture &fixture : kFixtures)
            QTest::newRow(fixture.name) << fixture.setup << fixture.keep << fixture.widthMm;
    }

private slots:
    void extractsTheSeal_data() { addFixtureRows(); }

    // Paper transparent, ink opaque in its colour, text gone where only red is kept, the box
    // trimmed to the seal and the margin, and the resolution kept or taken from the real width.
    void extractsTheSeal()
    {
        QFETCH(SealScans::Setup, setup);
        QFETCH(KeepColour, keep);
        QFETCH(double, widthMm);
        const SealScans::Scan scan = SealScans::make(setup);
        QCOMPARE(SealExtraction::NeedsRealWidth(scan.picture), widthMm > 0);

        SealExtraction::Options options;
        options.keepColour = keep;
        options.widthMm = widthMm;
        const SealExtraction::Result result = SealExtraction::ExtractSeal(scan.picture, options);
        QVERIFY(!result.seal.isNull());
        QCOMPARE(result.seal.format(), QImage::Format_ARGB32);
        QVERIFY(!result.alreadyTransparent);

        const Judgement judgement = judge(scan.picture, zonesOf(scan), result, options.marginPx);
        QVERIFY2(passes(judgement), qPrintable(describe(judgement)));

        // The box is the seal's, give or take the soft rim, plus the margin on every side.
        const QRect expected = scan.inkBox;
        for (const auto &[found, drawn] : {std::pair{result.inkBox.left(), expected.left()},
                                           std::pair{result.inkBox.top(), expected.top()},
                                           std::pair{result.inkBox.right(), expected.right()},
                                           std::pair{result.inkBox.bottom(), expected.bottom()}})
            QVERIFY2(std::abs(found - drawn) <= 2, qPrintable(QStringLiteral("found %1, drawn %2").arg(found).arg(drawn)));
        QCOMPARE(result.seal.size(), result.inkBox.size() + QSize(2 * options.marginPx, 2 * options.marginPx));

        if (widthMm > 0) {
            // The user's real width gives back the density the photo was taken at.
            const double dpi = result.seal.dotsPerMeterX() * 0.0254;
            QVERIFY2(std::fabs(dpi - setup.pixelsPerInch) / setup.pixelsPerInch < 0.015, qPrintable(QString::number(dpi)));
            QCOMPARE(result.seal.dotsPerMeterY(), result.seal.dotsPerMeterX());
        } else {
            QCOMPARE(result.seal.dotsPerMeterX(), scan.picture.dotsPerMeterX());
            QCOMPARE(result.seal.dotsPerMeterY(), scan.picture.dotsPerMeterY());
        }
    }

    // The default tolerance lies well inside the range that works for every scan and photo, so
    // a scan a little noisier or a shadow a little darker than these still comes out clean.
    void defaultToleranceHasRoomOnBothSides_data() { addFixtureRows(); }

    void defaultToleranceHasRoomOnBothSides()
    {
        QFETCH(SealScans::Setup, setup);
        QFETCH(KeepColour, keep);
        QFETCH(double, widthMm);
        const SealScans::Scan scan = SealScans::make(setup);
        const QImage zones = zonesOf(scan);
        SealExtraction::Options options;
        options.keepColour = keep;
        options.widthMm = widthMm;
        QList<int> working;
        for (int tolerance = 0; tolerance <= SealExtraction::kMaxTolerance; tolerance += 5) {
            options.tolerance = tolerance;
            const SealExtraction::Result result = SealExtraction::ExtractSeal(scan.picture, options);
            if (!result.seal.isNull() && passes(judge(scan.picture, zones, result, options.marginPx)))
                working.append(tolerance);
        }
        QVERIFY(!working.isEmpty());
        qInfo("tolerances that work: %d to %d", working.constFirst(), working.constLast());
        QVERIFY(working.contains(SealExtraction::kDefaultTolerance - 10));
        QVERIFY(working.contains(SealExtraction::kDefaultTolerance + 10));
        // And the tolerance matters: at 0 the grain of the paper shows (keeping only red hides
        // it, as grain has no colour).
        if (keep == KeepColour::Any)
            QVERIFY(!working.contains(0));
    }

    // A photo taken upright is stored on its side with an EXIF orientation: the seal comes out
    // upright, an oval seal wider than tall.
    void exifOrientationIsApplied()
    {
        SealScans::Setup setup = SealScans::Setup();
        setup.sealMm = QSizeF(45, 30);
        setup.jpegQuality = 0;
        const SealScans::Scan scan = SealScans::make(setup);
        const QString path = PictureFixtures::writeTurnedJpeg(
            m_dir.filePath(QStringLiteral("turned.jpg")), scan.picture.transformed(QTransform().rotate(-90)));
        const QImage shown = PictureIo::readPicture(path);
        QCOMPARE(shown.size(), scan.picture.size());
        const SealExtraction::Result result = SealExtraction::ExtractSeal(shown, {});
        QVERIFY(std::abs(result.inkBox.width() - scan.inkBox.width()) <= 4);
        QVERIFY(std::abs(result.inkBox.height() - scan.inkBox.height()) <= 4);
        QVERIFY(result.seal.width() > result.seal.height() * 4 / 3);
    }

    // Strips of a cross-page seal cut from an extracted scan all carry ink; cut from the scan
    // itself, the white margin makes the first strip of an even cut empty.
    void crossPageStripsAllCarryInk()
    {
        const SealScans::Scan scan = SealScans::make(scanSetup(kWhite, 3, false, true, 300, 300));
        const QImage seal = SealExtraction::ExtractSeal(scan.picture, {SealExtraction::kDefaultTolerance, KeepColour::Red,
                                                                          SealExtraction::kDefaultMarginPx, 0}).seal;
        for (const int n : {2, 3, 5, 6, 7, 8, 13}) {
            for (const auto &spans : {SealStrips::halfFirstSpans(seal.width(), n), SealStrips::evenSpans(seal.width(), n)}) {
                for (const SealStrips::Span &span : spans)
                    QVERIFY2(hasInk(seal, span), qPrintable(QStringLiteral("n = %1, strip at %2").arg(n).arg(span.x)));
            }
        }
        const SealStrips::Span first = SealStrips::evenSpans(scan.picture.width(), 6).constFirst();
        QCOMPARE(scan.inkBox.left() > first.x + first.width, true);
    }

    // A picture already cut out comes back as it is: same pixels, same size, same resolution.
    void alreadyTransparentIsLeftAsItIs()
    {
        const QImage seal = SealScans::cutOutSeal();
        QVERIFY(SealExtraction::HasTransparentBorder(seal));
        QVERIFY(!SealExtraction::NeedsRealWidth(seal));
        SealExtraction::Options options;
        options.keepColour = KeepColour::Red;
        options.tolerance = 90;
        const SealExtraction::Result result = SealExtraction::ExtractSeal(seal, options);
        QVERIFY(result.alreadyTransparent);
        QCOMPARE(result.seal, seal);
        QCOMPARE(result.seal.dotsPerMeterX(), seal.dotsPerMeterX());
    }

    void transparentBorder_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<bool>("transparent");
        QImage opaqueRgb(200, 150, QImage::Format_RGB32);
        opaqueRgb.fill(Qt::white);
        QImage opaqueWithAlpha(200, 150, QImage::Format_ARGB32);
        opaqueWithAlpha.fill(Qt::white);
        // A screenshot of a window: opaque but for its rounded corners.
        QImage roundedCorners(400, 300, QImage::Format_ARGB32);
        roundedCorners.fill(Qt::transparent);
        {
            QPainter painter(&roundedCorners);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(0, 0, 400, 300), 10, 10);
        }
        // 200 × 150 has 696 border pixels; the first n of the top row made transparent.
        const auto topRowCleared = [&opaqueWithAlpha](int n) {
            QImage picture = opaqueWithAlpha;
            for (int x = 0; x < n; ++x)
                picture.setPixel(x, 0, qRgba(0, 0, 0, 0));
            return picture;
        };
        QTest::newRow("opaque, no alpha channel") << opaqueRgb << false;
        QTest::newRow("opaque with alpha channel") << opaqueWithAlpha << false;
        QTest::newRow("rounded corners") << roundedCorners << false;
        QTest::newRow("69 of 696 border pixels") << topRowCleared(69) << false;
        QTest::newRow("70 of 696 border pixels") << topRowCleared(70) << true;
        QTest::newRow("seal cut out to its ring") << SealScans::cutOutSeal() << true;
        QTest::newRow("small seal cut out") << SealScans::cutOutSeal(96) << true;
        QTest::newRow("null") << QImage() << false;
    }

    void transparentBorder()
    {
        QFETCH(QImage, picture);
        QFETCH(bool, transparent);
        QCOMPARE(SealExtraction::HasTransparentBorder(picture), transparent);
    }

    void realResolution_data()
    {
        QTest::addColumn<int>("dotsPerMetre");
        QTest::addColumn<bool>("real");
        QTest::newRow("300 dpi") << 11811 << true;
        QTest::newRow("150 dpi") << 5906 << true;
        QTest::newRow("600 dpi") << 23622 << true;
        QTest::newRow("72 dpi") << 2835 << false;
        QTest::newRow("96 dpi") << 3780 << false;
        QTest::newRow("96 dpi as read back") << 3779 << false;
    }

    void realResolution()
    {
        QFETCH(int, dotsPerMetre);
        QFETCH(bool, real);
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.setDotsPerMeterX(dotsPerMetre);
        picture.setDotsPerMeterY(dotsPerMetre);
        QCOMPARE(SealExtraction::HasRealResolution(picture), real);
        QCOMPARE(SealExtraction::NeedsRealWidth(picture), !real);
    }

    // What files really record, read as the jobs read them: a JPEG's JFIF density with units
    // (dots per inch) or without (an aspect ratio only, as many cameras write), a PNG without
    // a pHYs chunk.
    void resolutionRecordedInFiles_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("units"); // JFIF density units: 0 none, 1 per inch
        QTest::addColumn<int>("density");
        QTest::addColumn<bool>("real");
        QTest::newRow("jpeg 300 dpi") << QStringLiteral("jpeg") << 1 << 300 << true;
        QTest::newRow("jpeg 72 dpi") << QStringLiteral("jpeg") << 1 << 72 << false;
        QTest::newRow("jpeg aspect ratio only") << QStringLiteral("jpeg") << 0 << 1 << false;
        QTest::newRow("png without pHYs") << QStringLiteral("png") << -1 << 0 << false;
    }

    void resolutionRecordedInFiles()
    {
        QFETCH(QString, format);
        QFETCH(int, units);
        QFETCH(int, density);
        QFETCH(bool, real);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&buffer, format.toLatin1()).write(picture));
        if (format == QLatin1String("jpeg")) {
            // SOI, then APP0 "JFIF\0", version, units, X and Y density (big-endian).
            QCOMPARE(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
            bytes[13] = char(units);
            bytes[14] = char(density >> 8), bytes[15] = char(density & 0xff);
            bytes[16] = char(density >> 8), bytes[17] = char(density & 0xff);
        } else {
            // Length, type, 9 bytes of data and the CRC.
            const qsizetype type = bytes.indexOf("pHYs");
            QVERIFY(type > 0);
            bytes.remove(type - 4, 4 + 4 + 9 + 4);
        }
        const QString path = m_dir.filePath(QStringLiteral("density.") + format);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QImage read = PictureIo::readPicture(path);
        QCOMPARE(SealExtraction::HasRealResolution(read), real);
        QCOMPARE(SealExtraction::NeedsRealWidth(read), !real);
    }

    // Keeping only red from a blue stamp leaves nothing: a null seal and an empty box, which
    // the callers report instead of writing an empty picture.
    void nothingLeftGivesNoSeal()
    {
        SealScans::Setup blue;
        blue.ink = QColor(30, 50, 170);
        const SealScans::Scan scan = SealScans::make(blue);
        SealExtraction::Options options;
        options.keepColour = KeepColour::Red;
        const SealExtraction::Result result = SealExtraction::ExtractSeal(scan.picture, options);
        QVERIFY(result.seal.isNull());
        QVERIFY(result.inkBox.isEmpty());
        options.keepColour = KeepColour::Any;
        QVERIFY(!SealExtraction::ExtractSeal(scan.picture, options).seal.isNull());
    }

    // The written PNG holds the same straight-alpha pixels and the resolution.
    void writtenPngKeepsAlphaAndResolution()
    {
        const SealScans::Scan scan = SealScans::make(scanSetup(kYellowish, 7, true, false, 300, 300));
        const SealExtraction::Result result = SealExtraction::ExtractSeal(scan.picture, {});
        const QString path = m_dir.filePath(QStringLiteral("seal_透明.png"));
        SealExtraction::WriteSeal(result.seal, path);
        QImage read(path);
        QCOMPARE(read.format(), QImage::Format_ARGB32);
        QCOMPARE(read, result.seal);
        QCOMPARE(read.dotsPerMeterX(), scan.picture.dotsPerMeterX());
        // Soft rim: some pixels are neither transparent nor opaque.
        int soft = 0;
        for (int y = 0; y < read.height(); ++y)
            for (int x = 0; x < read.width(); ++x)
                soft += qAlpha(read.pixel(x, y)) > 0 && qAlpha(read.pixel(x, y)) < 255;
        QVERIFY(soft > 100);
    }

    void transparentSealPathIsFree()
    {
        const QString picture = m_dir.filePath(QStringLiteral("公章.scan.jpg"));
        QCOMPARE(SealExtraction::TransparentSealPath(picture), m_dir.filePath(QStringLiteral("公章.scan_透明.png")));
        QFile(m_dir.filePath(QStringLiteral("公章.scan_透明.png"))).open(QIODevice::WriteOnly);
        QCOMPARE(SealExtraction::TransparentSealPath(picture), m_dir.filePath(QStringLiteral("公章.scan_透明_2.png")));
        QFile(m_dir.filePath(QStringLiteral("公章.scan_透明_2.png"))).open(QIODevice::WriteOnly);
        QCOMPARE(SealExtraction::TransparentSealPath(picture), m_dir.filePath(QStringLiteral("公章.scan_透明_3.png")));
    }
};

QTEST_MAIN(TestSealExtraction)
#include "tst_sealextraction.moc"
