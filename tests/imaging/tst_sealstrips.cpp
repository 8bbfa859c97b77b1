/*
 * Checks how SealStrips cuts a seal picture into vertical strips and how SealScale resizes a seal
 * to millimetres. The width rules are tested as plain numbers first. SplitSealImage then runs on a
 * seal whose columns carry distinct colours, so each strip handed to the callback can be compared
 * pixel for pixel with its region, and the callback's return values become the strips' image ids.
 * Failures must throw JobError before any callback and leave the work folder empty.
 */
#include "joberror.h"
#include "sealmeasure.h"
#include "sealscale.h"
#include "sealstrips.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using SealStrips::Span;

Q_DECLARE_METATYPE(QList<int>)

namespace {

QList<int> widthsOf(const QList<Span> &spans)
{
    QList<int> widths;
    for (const Span &span : spans)
        widths.append(span.width);
    return widths;
}

// Strips must tile the seal left to right with no gap or overlap inside each group.
bool tilesGroups(const QList<Span> &spans, int width)
{
    // x runs over the whole list, and x % width wraps back to 0 once a group ends at the seal's
    // width. For 150, five of 30, 150, 150 on a 300-px seal, the seventh span must start at 0 and
    // the eighth must end at 300.
    int x = 0;
    for (const Span &span : spans) {
        if (span.x != x % width)
            return false;
        x = span.x + span.width;
    }
    // An empty list passes; otherwise the last group has to end exactly at the seal's right edge.
    return spans.isEmpty() || x == width;
}

} // namespace

class TestSealStrips : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A seal whose every column has its own colour, so strips can be matched to their source.
    QString makeSeal(const QString &name, int width, int height, double dpi)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                image.setPixel(x, y, qRgba(x % 256, x / 256, y % 256, y % 2 ? 255 : 128));
        }
        const int dotsPerMetre = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        const QString path = m_dir.filePath(name);
        if (!image.save(path))
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    QString makeWorkFolder(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    static QString errorOf(const std::function<void()> &call)
    {
        try {
            // Only JobError is caught. An empty result means the call did not throw, and any other
            // exception leaves the test.
            call();
        } catch (const JobError &error) {
            return error.message();
        }
        return {};
    }

private slots:
    void stripWidths_data()
    {
        QTest::addColumn<bool>("halfFirst");
        QTest::addColumn<int>("sealWidth");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("half-first 300 N=1") << true << 300 << 1 << QList<int>{300};
        // Half-first: the first strip takes half the width (150), and the other three share the
        // rest, 150 / 3 = 50 each.
        QTest::newRow("half-first 300 N=4") << true << 300 << 4 << QList<int>{150, 50, 50, 50};
        // With eight strips the rows show a first group of six (150 and five of 30) filling the
        // width, then the two left over cutting the whole width again as 150 and 150. Thirteen
        // strips give two groups of six and a single 300.
        QTest::newRow("half-first 300 N=8") << true << 300 << 8 << QList<int>{150, 30, 30, 30, 30, 30, 150, 150};
        QTest::newRow("half-first 300 N=13")
            << true << 300 << 13 << QList<int>{150, 30, 30, 30, 30, 30, 150, 30, 30, 30, 30, 30, 300};
        // An odd remainder goes to the last strip: 301 − 150 = 151 splits into 75 and 76.
        QTest::newRow("half-first 301 N=3") << true << 301 << 3 << QList<int>{150, 75, 76};
        QTest::newRow("half-first N=0") << true << 300 << 0 << QList<int>{};
        QTest::newRow("even 300 N=1") << false << 300 << 1 << QList<int>{300};
        QTest::newRow("even 300 N=4") << false << 300 << 4 << QList<int>{75, 75, 75, 75};
        QTest::newRow("even 301 N=4") << false << 301 << 4 << QList<int>{75, 75, 75, 76};
        QTest::newRow("even 300 N=8") << false << 300 << 8 << QList<int>{150, 30, 30, 30, 30, 30, 150, 150};
        QTest::newRow("even N=-1") << false << 300 << -1 << QList<int>{};
    }

    void stripWidths()
    {
        QFETCH(bool, halfFirst);
        QFETCH(int, sealWidth);
        QFETCH(int, n);
        QFETCH(QList<int>, widths);
        const QList<Span> spans = halfFirst ? SealStrips::halfFirstSpans(sealWidth, n) : SealStrips::evenSpans(sealWidth, n);
        QCOMPARE(widthsOf(spans), widths);
        QVERIFY(tilesGroups(spans, sealWidth));
    }

    // The strips reach the caller as files with the seal's own pixels and resolution, are
    // measured in millimetres at that resolution, and are gone afterwards.
    void splitAddsMeasuredStripsAndCleansUp()
    {
        const QString seal = makeSeal(QStringLiteral("seal96.png"), 300, 120, 96);
        const QString work = makeWorkFolder(QStringLiteral("split"));
        // A leftover of an earlier run must not survive either.
        QFile leftover(QDir(work).filePath(QStringLiteral("Part_2.png")));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();

        const QImage source(seal);
        QList<QString> seen;
        double heightMm = 0;
        const QList<SealStrips::SealStrip> strips = SealStrips::SplitSealImage(
            seal, 4, work,
            [&](const QString &path) {
                QImageReader reader(path);
                const QImage strip = reader.read();
                // seen.size() is the number of strips accepted so far, so strips must reach the
                // callback left to right for this index to pick the matching half-first span.
                const Span span = SealStrips::halfFirstSpans(300, 4).at(seen.size());
                if (strip.isNull() || strip.size() != QSize(span.width, 120)
                    || strip.dotsPerMeterX() != source.dotsPerMeterX()
                    || strip != source.copy(span.x, 0, span.width, 120).convertToFormat(strip.format())) {
                    qWarning("strip %s does not match its region of the seal", qPrintable(path));
                    return -1;
                }
                seen.append(QFileInfo(path).fileName());
                return 100 + static_cast<int>(seen.size());
            },
            &heightMm);

        QCOMPARE(seen, (QList<QString>{"Part_1.png", "Part_2.png", "Part_3.png", "Part_4.png"}));
        QCOMPARE(strips.size(), 4);
        QCOMPARE(strips.at(0).imageId, 101);
        QCOMPARE(strips.at(3).imageId, 104);
        QCOMPARE(strips.at(0).widthMm, 39.6875); // 150 px at 96 dpi
        // Each of the three narrow strips is 50 px at 96 dpi and is measured as 13.229… mm, not
        // rounded.
        QCOMPARE(strips.at(1).widthMm, 50 / 96.0 * 25.4);
        QCOMPARE(heightMm, 120 / 96.0 * 25.4);
        // The strip files, including the overwritten leftover Part_2.png, must all be deleted once
        // the call returns.
        QCOMPARE(QDir(work).entryList(QDir::Files), QStringList());
    }

    void splitFailuresLeaveNothing_data()
    {
        QTest::addColumn<QString>("sealName");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("message");
        QTest::newRow("no pages") << "seal.png" << 0 << "N must be greater than 0.";
        QTest::newRow("unreadable seal") << "broken.png" << 2 << "Cannot read the seal picture %1";
        QTest::newRow("missing seal") << "missing.png" << 2 << "Cannot find the seal picture %1";
        // The narrow seal is 3 px wide but asked for 5 strips, so there are fewer columns than
        // strips.
        QTest::newRow("too narrow") << "narrow.png" << 5 << "The seal picture %1 is too narrow to cut into strips: 3 px, 5 strips";
    }

    void splitFailuresLeaveNothing()
    {
        QFETCH(QString, sealName);
        QFETCH(int, n);
        QFETCH(QString, message);
        makeSeal(QStringLiteral("seal.png"), 300, 300, 96);
        makeSeal(QStringLiteral("narrow.png"), 3, 300, 96);
        QFile broken(m_dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x89PNG not really");
        broken.close();

        const QString seal = m_dir.filePath(sealName);
        const QString work = makeWorkFolder(QStringLiteral("fail-") + QTest::currentDataTag());
        int added = 0;
        const QString error = errorOf([&] {
            SealStrips::SplitSealImage(seal, n, work, [&](const QString &) { return ++added; });
        });
        // Messages containing %1 get the seal's path filled in; startsWith lets the real message
        // carry more text after it.
        QVERIFY2(error.startsWith(message.contains(QLatin1String("%1")) ? message.arg(seal) : message), qPrintable(error));
        QCOMPARE(added, 0);
        QCOMPARE(QDir(work).entryList(QDir::Files), QStringList());
    }

    void splitToFilesUsesTheEvenRule()
    {
        const QString seal = makeSeal(QStringLiteral("seal300.png"), 300, 50, 300);
        const QString work = makeWorkFolder(QStringLiteral("tofiles"));
        // Four strips of a 300-px seal under the even rule are 75 px each, where half-first would
        // give 150, 50, 50, 50.
        const QStringList files = SealStrips::SplitSealImageToFiles(seal, 4, work);
        QCOMPARE(files.size(), 4);
        for (qsizetype i = 0; i < files.size(); ++i) {
            QCOMPARE(QFileInfo(files.at(i)).fileName(), QStringLiteral("Part_%1.png").arg(i + 1));
            const QImage strip(files.at(i));
            QCOMPARE(strip.size(), QSize(75, 50));
            QCOMPARE(strip.dotsPerMeterY(), QImage(seal).dotsPerMeterY());
        }
        // Zero strips gives an empty list here, instead of the JobError that SplitSealImage
        // throws.
        QVERIFY(SealStrips::SplitSealImageToFiles(seal, 0, work).isEmpty());

        // A path that was never created is passed along with the real files. The call must not
        // throw on it, and it must still remove the four strips.
        SealStrips::DeleteStripFiles(files + QStringList{QDir(work).filePath(QStringLiteral("never-made.png"))});
        QCOMPARE(QDir(work).entryList(QDir::Files), QStringList());
    }

    void scaleToMillimetres_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("expectedPixels");
        QTest::newRow("96 dpi") << 96.0 << 151;   // 40 / 25.4 × 96 = 151.18
        QTest::newRow("300 dpi") << 300.0 << 472; // 472.44
    }

    void scaleToMillimetres()
    {
        QFETCH(double, dpi);
        QFETCH(int, expectedPixels);
        // The seal is 200 × 200, so the 96-dpi case shrinks it to 151 px and the 300-dpi case
        // enlarges it to 472 px.
        const QString seal = makeSeal(QStringLiteral("scale%1.png").arg(dpi), 200, 200, dpi);
        const QString work = makeWorkFolder(QStringLiteral("scale%1").arg(dpi));
        const QString scaled = SealScale::ScaleSealImageMm(seal, 40, 40, work);
        QCOMPARE(QFileInfo(scaled).fileName(), QStringLiteral("123321.png"));
        // Pixels are 40 / 25.4 × dpi, rounded. Reading them back at the same dpi gives 151 / 96 ×
        // 25.4 = 39.95 and 472 / 300 × 25.4 = 39.96, both of which round to 40.
        QCOMPARE(SealMeasure::GetImagePixelSize(scaled), QSizeF(expectedPixels, expectedPixels));
        // The scaled seal keeps the seal's resolution and so still measures 40 mm.
        QCOMPARE(SealMeasure::GetImageSizeMm(scaled), QSizeF(40, 40));
        const QImage image(scaled);
        QVERIFY(image.hasAlphaChannel());
    }

    // Qt never reads a resolution of 0 from a picture (it keeps its default of 96 dpi instead),
    // so a picture that cannot be read stands for the seal without a resolution.
    void scaleRefusesImpossibleSizes_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("widthMm");
        QTest::addColumn<QString>("message");
        // An unreadable picture measures 0 px, so both scaled sizes come out 0.
        QTest::newRow("no resolution") << false << 40.0 << "Invalid dimensions calculated: WidthPixels=0, HeightPixels=0";
        // A width of 0 mm gives 0 px, while a height of 40 mm at 96 dpi still gives 151 px.
        QTest::newRow("width 0 mm") << true << 0.0 << "Invalid dimensions calculated: WidthPixels=0, HeightPixels=151";
    }

    void scaleRefusesImpossibleSizes()
    {
        QFETCH(bool, readable);
        QFETCH(double, widthMm);
        QFETCH(QString, message);
        QString seal = makeSeal(QStringLiteral("refuse.png"), 100, 100, 96);
        if (!readable) {
            seal = m_dir.filePath(QStringLiteral("refuse.txt"));
            QFile text(seal);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("no picture");
        }
        const QString work = makeWorkFolder(QStringLiteral("refuse-") + QTest::currentDataTag());
        QCOMPARE(errorOf([&] { SealScale::ScaleSealImageMm(seal, widthMm, 40, work); }), message);
        QCOMPARE(QDir(work).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSealStrips)
#include "tst_sealstrips.moc"
