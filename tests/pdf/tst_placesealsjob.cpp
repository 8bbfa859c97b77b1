/*
 * Tests SaveStampedPdf, which stamps seal pictures onto a PDF at given offsets, centred on every
 * page or as cross-page strips, and saves a timestamped copy beside the source. Each case builds
 * its PDF and seal in a fresh folder from folder() and runs the job. It then reads the result
 * through placedImages (image boxes and clips on a page, in points counted up from the bottom),
 * through listImages (pdfimages -list) or through renderings compared with the source's. Failing
 * inputs must throw and leave the folder's file list unchanged.
 */
#include "joberror.h"
#include "pdffixtures.h"
#include "placesealsjob.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace PdfFixtures;

namespace {

QByteArray sha256(const QString &path)
{
    QFile file(path);
    // An empty array when the file cannot be opened, so a missing file never matches a recorded
    // hash.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Left, top, width and height must each be within tolerance, 0.01 points unless given.
bool sameBox(const QRectF &a, const QRectF &b, double tolerance = 0.01)
{
    return qAbs(a.left() - b.left()) < tolerance && qAbs(a.top() - b.top()) < tolerance
           && qAbs(a.width() - b.width()) < tolerance && qAbs(a.height() - b.height()) < tolerance;
}

// Used only in failure messages.
QString describe(const QRectF &box)
{
    return QStringLiteral("%1 %2 %3 %4").arg(box.left()).arg(box.top()).arg(box.width()).arg(box.height());
}

// Image objects and their placements, as pdfimages lists them.
struct ImageList
{
    // Distinct object identities; one entry for several placements means the picture is embedded
    // once and reused.
    QSet<QString> objects;
    // One page number per listed placement, in listing order.
    QList<int> pages;
};

ImageList listImages(const QString &pdf)
{
    ImageList list;
    // mid(2) skips the two header lines of the listing. Column 0 is taken as the page and column
    // 10 as the object's identity, and only rows whose column 2 reads "image" count.
    for (const QString &row : QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})).split(u'\n').mid(2)) {
        const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);
        if (columns.size() > 10 && columns.at(2) == QLatin1String("image")) {
            list.objects.insert(columns.at(10));
            list.pages.append(columns.at(0).toInt());
        }
    }
    return list;
}

// The box of pixels that are not white, in pixels from the top-left corner.
QRect ink(const QImage &page)
{
    // Starts as a null rect; uniting it with the first ink pixel gives that 1 × 1 box, and a page
    // with no ink returns a null rect.
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            // Any channel below 200 counts as ink.
            if (qRed(pixel) < 200 || qGreen(pixel) < 200 || qBlue(pixel) < 200)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

} // namespace

class TestPlaceSealsJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void sealIsDrawnAtItsOffsetAndPixelSize_data();
    void sealIsDrawnAtItsOffsetAndPixelSize();
    void twoSealsOfOneFileAreOneImage();
    void centredSealsLieWhereTheBatchButtonPutsThem();
    void crossPageStripsFollowTheHalfFirstRule();
    void sealLandsWhereTheRotatedOrCroppedPageShowedIt_data();
    void sealLandsWhereTheRotatedOrCroppedPageShowedIt();
    void outputKeepsTheExtensionAndTheSource();
    void failuresWriteNothing_data();
    void failuresWriteNothing();

private:
    QString folder()
    {
        const QString path = m_dir.filePath(QStringLiteral("case%1").arg(++m_serial));
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir m_dir;
    int m_serial = 0;
};

void TestPlaceSealsJob::sealIsDrawnAtItsOffsetAndPixelSize_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QRectF>("box");
    // Boxes count up from the bottom: y 75 with a 150-point-tall seal gives 841.89 − 75 − 150 =
    // 616.89. In the next row y −20 gives 841.89 + 20 − 150 = 841.89 − 130.
    QTest::newRow("243, 75") << QPointF(243, 75) << QRectF(243, 616.89, 200, 150);
    // Above the page's upper edge by 20 points; nothing is clipped by the program.
    QTest::newRow("sticking out above") << QPointF(100, -20) << QRectF(100, 841.89 - 130, 200, 150);
}

void TestPlaceSealsJob::sealIsDrawnAtItsOffsetAndPixelSize()
{
    QFETCH(QPointF, offset);
    QFETCH(QRectF, box);
    const QString out = folder();
    const QString pdf = out + QStringLiteral("/source.pdf");
    writePdf(pdf, {Page{}, Page{}});
    PlaceSealsOptions options;
    options.pdfPath = pdf;
    // Each seal is {page, offset from the page's top-left, seal file}.
    options.seals = {{1, offset, writeSeal(out + QStringLiteral("/seal.png"), 200, 150, 96, {Qt::red})}};
    const QString output = SaveStampedPdf(options).outputPath;
    const QList<PlacedImage> images = placedImages(output, 1, kA4.height());
    QCOMPARE(images.size(), 1);
    QVERIFY2(sameBox(images.at(0).box, box), qPrintable(describe(images.at(0).box)));
    // Page 2 is left without images.
    QVERIFY(placedImages(output, 2, kA4.height()).isEmpty());
}

void TestPlaceSealsJob::twoSealsOfOneFileAreOneImage()
{
    const QString out = folder();
    const QString pdf = out + QStringLiteral("/source.pdf");
    writePdf(pdf, QList<Page>(3));
    const QString seal = writeSeal(out + QStringLiteral("/seal.png"), 120, 90, 96, {Qt::red, Qt::blue});
    PlaceSealsOptions options;
    options.pdfPath = pdf;
    // The same file placed twice on page 1.
    options.seals = {{1, QPointF(50, 60), seal}, {1, QPointF(300, 500), seal}};
    const QString output = SaveStampedPdf(options).outputPath;
    const ImageList images = listImages(output);
    // Two placements, both on page 1.
    QCOMPARE(images.pages, QList<int>({1, 1}));
    // A single image object serves both placements.
    QCOMPARE(images.objects.size(), 1);
    const QList<PlacedImage> boxes = placedImages(output, 1, kA4.height());
    QCOMPARE(boxes.size(), 2);
    // The second seal at y 500 with a height of 90: 841.89 − 500 − 90 = 841.89 − 590.
    QVERIFY2(sameBox(boxes.at(1).box, QRectF(300, 841.89 - 590, 120, 90)), qPrintable(describe(boxes.at(1).box)));
    // Pages 2 and 3 are the source's own.
    for (int page : {2, 3})
        QCOMPARE(render(output, page, 50), render(pdf, page, 50));
}

void TestPlaceSealsJob::centredSealsLieWhereTheBatchButtonPutsThem()
{
    const QString out = folder();
    const QString pdf = out + QStringLiteral("/source.pdf");
    writePdf(pdf, QList<Page>(3));
    PlaceSealsOptions options;
    options.pdfPath = pdf;
    options.centredSealPath = writeSeal(out + QStringLiteral("/seal.png"), 200, 150, 96, {Qt::red});
    QList<int> progress;
    // The callback gets pages done and the total.
    const QString output = SaveStampedPdf(options, [&](int done, int total) {
                               progress.append(done);
                               QCOMPARE(total, 3);
                           }).outputPath;
    // Called with 0 before the first page and once after each page.
    QCOMPARE(progress, QList<int>({0, 1, 2, 3}));
    for (int page = 1; page <= 3; ++page) {
        const QList<PlacedImage> images = placedImages(output, page, kA4.height());
        QCOMPARE(images.size(), 1);
        // Left 197, top 346 on the 595 × 842 page picture.
        QVERIFY2(sameBox(images.at(0).box, QRectF(197, 841.89 - 496, 200, 150)), qPrintable(describe(images.at(0).box)));
    }
}

void TestPlaceSealsJob::crossPageStripsFollowTheHalfFirstRule()
{
    const QString out = folder();
    const QString pdf = out + QStringLiteral("/source.pdf");
    writePdf(pdf, QList<Page>(4));
    PlaceSealsOptions options;
    options.pdfPath = pdf;
    options.crossPageSealPath = writeSeal(out + QStringLiteral("/seal.png"), 300, 300, 96,
                                          {Qt::red, Qt::green, Qt::blue, Qt::black});
    const QString output = SaveStampedPdf(options).outputPath;
    // The seal is 300 px at 96 dpi, which is 79.375 mm. Page 1 gets half of it, 39.6875 mm, and
    // the other half is split over the three remaining pages, 13.2292 mm each.
    const QList<double> widthsMm = {39.6875, 13.2292, 13.2292, 13.2292};
    for (int page = 1; page <= 4; ++page) {
        const QList<PlacedImage> images = placedImages(output, page, kA4.height());
        QCOMPARE(images.size(), 1);
        const double width = widthsMm.at(page - 1);
        // Each strip sits at the right edge, x = 210 mm − its width, and is 79.375 mm tall. The
        // clip is checked, not the image box.
        const QRectF expected(QPointF(210 - width, 69.125) * kPointsPerMm, QSizeF(width, 79.375) * kPointsPerMm);
        QVERIFY2(sameBox(images.at(0).clip, expected, 0.02),
                 qPrintable(QStringLiteral("page %1: %2").arg(page).arg(describe(images.at(0).clip))));
    }
    // One seal picture for all four strips.
    QCOMPARE(listImages(output).objects.size(), 1);
}

void TestPlaceSealsJob::sealLandsWhereTheRotatedOrCroppedPageShowedIt_data()
{
    QTest::addColumn<int>("rotate");
    QTest::addColumn<QRectF>("cropBox");
    QTest::newRow("rotate 90") << 90 << QRectF();
    QTest::newRow("rotate 270, cropped") << 270 << QRectF(40, 50, 400, 600);
    QTest::newRow("rotate 180") << 180 << QRectF();
    QTest::newRow("cropped") << 0 << QRectF(40, 50, 400, 600);
}

// The window shows pages as QtPdf renders them; a seal saved at an offset must appear at that
// offset in the same rendering of the saved PDF.
void TestPlaceSealsJob::sealLandsWhereTheRotatedOrCroppedPageShowedIt()
{
    QFETCH(int, rotate);
    QFETCH(QRectF, cropBox);
    const QString out = folder();
    const QString pdf = out + QStringLiteral("/source.pdf");
    // A single page with the row's rotation and crop box.
    Page page;
    page.rotate = rotate;
    page.cropBox = cropBox;
    writePdf(pdf, {page});
    PlaceSealsOptions options;
    options.pdfPath = pdf;
    // Offset 50, 60 in the pixels of the 72 dpi rendering, where one pixel is one point.
    options.seals = {{1, QPointF(50, 60), writeSeal(out + QStringLiteral("/seal.png"), 120, 90, 96, {Qt::red})}};
    const QString output = SaveStampedPdf(options).outputPath;

    // "Page 1" of the source lies elsewhere; mask it by comparing with the source's rendering.
    const QImage before = render(pdf, 1, 72);
    const QImage after = render(output, 1, 72);
    QCOMPARE(after.size(), before.size());
    // Keeps only the pixels that changed, on white, so ink() boxes the seal alone; the seal is
    // expected at 50, 60, 120 × 90, within one pixel.
    QImage difference(after.size(), QImage::Format_RGB32);
    difference.fill(Qt::white);
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y))
                difference.setPixel(x, y, after.pixel(x, y));
        }
    }
    const QRect box = ink(difference);
    QVERIFY2(qAbs(box.left() - 50) <= 1 && qAbs(box.top() - 60) <= 1 && qAbs(box.width() - 120) <= 1
                 && qAbs(box.height() - 90) <= 1,
             qPrintable(describe(box)));
}

void TestPlaceSealsJob::outputKeepsTheExtensionAndTheSource()
{
    const QString out = folder();
    const QString pdf = out + QStringLiteral("/report.PDF");
    writePdf(pdf, {Page{}});
    const QByteArray source = sha256(pdf);
    PlaceSealsOptions options;
    // Spaces around the path must not stop the job from finding the file.
    options.pdfPath = QStringLiteral("  ") + pdf + QStringLiteral(" ");
    options.seals = {{1, QPointF(10, 10), writeSeal(out + QStringLiteral("/seal.png"), 40, 40, 96, {Qt::red})}};
    const QString output = SaveStampedPdf(options).outputPath;
    // The output name is the source's stem, _ and 8 digits, _ and 6 digits, followed by the
    // source's own ".PDF" case.
    QVERIFY2(QRegularExpression(QStringLiteral("^%1/report_\\d{8}_\\d{6}\\.PDF$").arg(QRegularExpression::escape(out)))
                 .match(output)
                 .hasMatch(),
             qPrintable(output));
    QVERIFY(QFile::exists(output));
    // The source file is unchanged.
    QCOMPARE(sha256(pdf), source);
}

void TestPlaceSealsJob::failuresWriteNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("sealReadable");
    QTest::addColumn<bool>("pdfReadable");
    // The PDF has two pages, so page 3 does not exist.
    QTest::newRow("page out of range") << 3 << true << true;
    QTest::newRow("page 0") << 0 << true << true;
    QTest::newRow("unreadable seal") << 1 << false << true;
    QTest::newRow("unreadable PDF") << 1 << true << false;
}

void TestPlaceSealsJob::failuresWriteNothing()
{
    QFETCH(int, page);
    QFETCH(bool, sealReadable);
    QFETCH(bool, pdfReadable);
    const QString out = folder();
    const QString pdf = out + QStringLiteral("/source.pdf");
    writePdf(pdf, QList<Page>(2));
    if (!pdfReadable) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A PDF header followed by bytes that are not a PDF.
        file.write("%PDF-1.4\ngarbage");
    }
    QString seal = out + QStringLiteral("/seal.png");
    if (sealReadable) {
        writeSeal(seal, 40, 40, 96, {Qt::red});
    } else {
        QFile file(seal);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // Taken after the PDF and the seal file are written, so only files the failed job adds would
    // show.
    const QStringList before = QDir(out).entryList(QDir::Files);
    PlaceSealsOptions options;
    options.pdfPath = pdf;
    options.seals = {{page, QPointF(10, 10), seal}};
    // Any exception of type std::runtime_error or one derived from it passes.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, SaveStampedPdf(options));
    QCOMPARE(QDir(out).entryList(QDir::Files), before);
}

QTEST_MAIN(TestPlaceSealsJob)
#include "tst_placesealsjob.moc"
