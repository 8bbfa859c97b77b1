#include "jpegpagewriter.h"
#include "pdffixtures.h"
#include "pdfpagerenderer.h"
#include "pdftoimagesjob.h"
#include "pngpagewriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <unistd.h>

using namespace PdfFixtures;

namespace {

// Small pages keep the renders quick; the tests that measure sizes use A4.
const QRectF kSmall(0, 0, 144, 216);

QList<Page> pages(int count, const QRectF &box = kSmall)
{
    Page page;
    page.mediaBox = box;
    return QList<Page>(count, page);
}

QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

double dpiOf(const QImage &image)
{
    return image.dotsPerMeterX() * 0.0254;
}

// The share of pixels whose colour differs by more than a little; tells one page from another.
double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 24)
                ++differing;
        }
    }
    return double(differing) / (a.width() * a.height());
}

// How far a picture is from a reference of the same size: the largest difference of one colour
// channel, and the mean difference per channel.
struct Distance
{
    int largest = 0;
    double mean = 0;
};

Distance distance(const QImage &picture, const QImage &reference)
{
    const QImage a = picture.convertToFormat(QImage::Format_RGB32);
    const QImage b = reference.convertToFormat(QImage::Format_RGB32);
    Distance result;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (const int d : {qAbs(qRed(p[x]) - qRed(q[x])), qAbs(qGreen(p[x]) - qGreen(q[x])),
                                qAbs(qBlue(p[x]) - qBlue(q[x]))}) {
                sum += d;
                result.largest = std::max(result.largest, d);
            }
        }
    }
    result.mean = double(sum) / (3.0 * a.width() * a.height());
    return result;
}

// The processes this one started that still run or wait to be reaped.
QList<pid_t> childProcesses()
{
    QList<pid_t> found;
    const QString self = QString::number(::getpid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks and parentheses, so after the last ')'.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self.toLatin1())
            found.append(entry.toInt());
    }
    return found;
}

// The files of a folder that are not page pictures of the PDF named base in format extension,
// or are page pictures that do not read back at size.
QStringList strayFiles(const QString &folder, const QString &base, const QString &extension, QSize size)
{
    const QRegularExpression pageName(u'^' + QRegularExpression::escape(base) + QStringLiteral("_[0-9]+\\.") + extension + u'$');
    QStringList stray;
    for (const QString &name : fileNames(folder)) {
        if (!pageName.match(name).hasMatch() || QImageReader(folder + u'/' + name).read().size() != size)
            stray.append(name);
    }
    return stray;
}

} // namespace

// PDF to pictures through the real renderer: PDFs written with qpdf, pictures read back with
// Qt's readers and compared with QtPdf's own rendering of the same page.
class TestPdfToImagesJob : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString folderFor(const QString &name)
    {
        const QString folder = m_dir.filePath(name);
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // 600-dpi pages are read back whole.
        QImageReader::setAllocationLimit(0);
    }

    // The folder and page names, made by real runs: the digit count follows the last page, the
    // quality's Chinese text and resolution name the folder, and names are taken literally.
    void namesFollowTheRange_data()
    {
        QTest::addColumn<QString>("pdfName");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("pages 1-3, JPG, 高清品质")
            << "report.pdf" << 3 << 1 << 3 << 2 << 1 << "PDF转图片高清品质300"
            << QStringList{"report_1.jpg", "report_2.jpg", "report_3.jpg"};
        QTest::newRow("pages 8-12, PNG: two digits")
            << "report.pdf" << 12 << 8 << 12 << 0 << 0 << "PDF转图片普通品质72"
            << QStringList{"report_08.png", "report_09.png", "report_10.png", "report_11.png", "report_12.png"};
        QTest::newRow("percent sign kept") << "100%.pdf" << 1 << 1 << 1 << 0 << 1 << "PDF转图片普通品质72"
                                            << QStringList{"100%_1.jpg"};
        QTest::newRow("hash and format codes kept") << "a#%d%1 b.v2.pdf" << 2 << 2 << 2 << 1 << 3 << "PDF转图片标清品质150"
                                                     << QStringList{"a#%d%1 b.v2_2.tif"};
        QTest::newRow("no quality selected: 300 dpi, no text") << "x.pdf" << 1 << 1 << 1 << -1 << 2 << "PDF转图片300"
                                                                << QStringList{"x_1.bmp"};
        QTest::newRow("no format selected: PNG") << "y.pdf" << 1 << 1 << 1 << 0 << -1 << "PDF转图片普通品质72"
                                                  << QStringList{"y_1.png"};
    }
    void namesFollowTheRange()
    {
        QFETCH(QString, pdfName);
        QFETCH(int, pageCount);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, quality);
        QFETCH(int, format);
        QFETCH(QString, folder);
        QFETCH(QStringList, files);
        const QString source = folderFor(QString::fromLatin1(QTest::currentDataTag()));
        const QString pdf = source + u'/' + pdfName;
        writePdf(pdf, pages(pageCount));

        PdfToImagesOptions options;
        options.pdfPath = u"  "_qs + pdf + u' ';
        options.format = PictureFormatAt(format);
        options.quality = quality;
        options.firstPage = first;
        options.lastPage = last;
        const PdfToImagesResult result = ConvertPdfToImages(options);

        const QString expectedFolder = source + u'/' + folder;
        QCOMPARE(result.folder, expectedFolder);
        QCOMPARE(fileNames(expectedFolder), files);
        QStringList paths;
        for (const QString &file : files)
            paths.append(expectedFolder + u'/' + file);
        QCOMPARE(result.pictures, paths);
        QVERIFY(result.failures.isEmpty());
    }

    // Each picture shows its own page: it matches QtPdf's rendering of that page on white and
    // not the neighbouring page's.
    void eachPictureShowsItsPage()
    {
        const QString pdf = folderFor(QStringLiteral("content")) + QStringLiteral("/doc.pdf");
        writePdf(pdf, pages(3));
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.format = PictureFormat::Png;
        options.quality = 1;
        options.firstPage = 1;
        options.lastPage = 3;
        const PdfToImagesResult result = ConvertPdfToImages(options);
        QCOMPARE(result.pictures.size(), 3);
        for (int page = 1; page <= 3; ++page) {
            const QImage picture(result.pictures.at(page - 1));
            QVERIFY(!picture.hasAlphaChannel());
            QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
            QCOMPARE(differingShare(picture, render(pdf, page, 150)), 0.0);
            QVERIFY(differingShare(picture, render(pdf, page % 3 + 1, 150)) > 0.0005);
        }
    }

    // An A4 page (595.276 × 841.89 pt) at each quality, and pages whose visible box is turned or
    // cropped: the pixel size is the visible page at the resolution, rounded to whole pixels.
    void pixelSizesFollowTheQuality_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<Page>("page");
        QTest::addColumn<QSize>("pixels");
        const Page a4;
        Page turned;
        turned.rotate = 90;
        Page cropped;
        cropped.cropBox = QRectF(100, 100, 300, 200);
        QTest::newRow("A4, 72 dpi") << 0 << a4 << QSize(595, 842);
        QTest::newRow("A4, 150 dpi") << 1 << a4 << QSize(1240, 1754);
        QTest::newRow("A4, 300 dpi") << 2 << a4 << QSize(2480, 3508);
        QTest::newRow("A4, 600 dpi") << 3 << a4 << QSize(4961, 7016);
        QTest::newRow("A4 turned, 150 dpi") << 1 << turned << QSize(1754, 1240);
        QTest::newRow("cropped 300 × 200 pt, 150 dpi") << 1 << cropped << QSize(625, 417);
    }
    void pixelSizesFollowTheQuality()
    {
        QFETCH(int, quality);
        QFETCH(Page, page);
        QFETCH(QSize, pixels);
        const QString pdf = folderFor(QStringLiteral("sizes/") + QString::fromLatin1(QTest::currentDataTag()))
            + QStringLiteral("/a4.pdf");
        writePdf(pdf, {page});
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.quality = quality;
        options.lastPage = 1;
        const PdfToImagesResult result = ConvertPdfToImages(options);
        QCOMPARE(result.pictures.size(), 1);
        QImageReader reader(result.pictures.first());
        QCOMPARE(reader.size(), pixels);
        const QImage picture = reader.read();
        QCOMPARE(picture.size(), pixels);
        QCOMPARE(qRound(dpiOf(picture)), PictureQualityAt(quality).dpi);
    }

    // Every format is what its extension says, by its first bytes, and records the resolution so
    // that a viewer shows the page at its real size.
    void formatsCarryTheirResolution_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<QByteArray>("readerFormat");
        QTest::newRow("PNG") << 0 << QByteArray("\x89PNG\r\n\x1a\n", 8) << QByteArray("png");
        QTest::newRow("JPG") << 1 << QByteArray("\xff\xd8\xff", 3) << QByteArray("jpeg");
        QTest::newRow("BMP") << 2 << QByteArray("BM") << QByteArray("bmp");
        QTest::newRow("TIF") << 3 << QByteArray("II*\0", 4) << QByteArray("tiff");
    }
    void formatsCarryTheirResolution()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, magic);
        QFETCH(QByteArray, readerFormat);
        const QString pdf = folderFor(QStringLiteral("formats/") + QString::fromLatin1(QTest::currentDataTag()))
            + QStringLiteral("/f.pdf");
        writePdf(pdf, pages(1));
        for (const int quality : {0, 1}) {
            PdfToImagesOptions options;
            options.pdfPath = pdf;
            options.format = PictureFormatAt(format);
            options.quality = quality;
            const PdfToImagesResult result = ConvertPdfToImages(options);
            QCOMPARE(result.pictures.size(), 1);
            QFile file(result.pictures.first());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.read(magic.size()), magic);
            file.close();
            QImageReader reader(result.pictures.first());
            QCOMPARE(reader.format(), readerFormat);
            const QImage picture = reader.read();
            QVERIFY2(qAbs(dpiOf(picture) - PictureQualityAt(quality).dpi) < 0.5, qPrintable(QString::number(dpiOf(picture))));
            QCOMPARE(picture.pixel(0, 0) | 0xff000000, qRgb(255, 255, 255));
        }
    }

    // Pages go into PNG as 8-bit RGB without alpha, pixel for pixel; a device that refuses the
    // bytes is a failure with its reason, not a short file.
    void pngPagesAreExactRgb()
    {
        QImage page(37, 23, QImage::Format_RGB32);
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x)
                page.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
        }
        page.setDotsPerMeterX(11811);
        page.setDotsPerMeterY(11811);
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(WritePngPage(page, bytes, error));
        QCOMPARE(bytes.data().at(25), char(2)); // IHDR colour type: RGB
        QCOMPARE(bytes.data().at(24), char(8)); // bits per channel
        const QImage back = QImage::fromData(bytes.data(), "png");
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), page);
        QCOMPARE(back.dotsPerMeterX(), 11811);

        QBuffer refusing;
        refusing.open(QIODevice::ReadOnly);
        QVERIFY(!WritePngPage(page, refusing, error));
        QCOMPARE(error, QStringLiteral("the file cannot be written"));
    }

    // A page as rendered (ARGB32 on transparent) is laid on white row by row while it is encoded:
    // the files are byte for byte those of the page laid on white first, in every kind of pixel
    // (bare paper, ink, edges drawn half through).
    void renderedPagesAreLaidOnWhiteAsTheyAreEncoded()
    {
        QImage rendered(61, 29, QImage::Format_ARGB32);
        for (int y = 0; y < rendered.height(); ++y) {
            for (int x = 0; x < rendered.width(); ++x) {
                const int alpha = x < 10 ? 0 : x > 50 ? 255 : (x * 37 + y * 5) % 256;
                rendered.setPixel(x, y, qRgba((x * 7) % 256, y * 9, (x * y) % 256, alpha));
            }
        }
        rendered.setDotsPerMeterX(23622);
        rendered.setDotsPerMeterY(23622);
        QImage onWhite = rendered;
        PaintOnWhite(onWhite);
        QCOMPARE(onWhite.format(), QImage::Format_RGB32);

        using Writer = bool (*)(const QImage &, QIODevice &, QString &);
        for (const Writer write : {Writer(WritePngPage), Writer(WriteJpegPage)}) {
            QBuffer fromRendered, fromWhite;
            fromRendered.open(QIODevice::WriteOnly);
            fromWhite.open(QIODevice::WriteOnly);
            QString error;
            QVERIFY2(write(rendered, fromRendered, error), qPrintable(error));
            QVERIFY2(write(onWhite, fromWhite, error), qPrintable(error));
            QVERIFY(fromRendered.data().size() > 100);
            QCOMPARE(fromRendered.data(), fromWhite.data());
        }
        // The rendered page itself is left as it was.
        QCOMPARE(qAlpha(rendered.pixel(0, 0)), 0);
    }

    // First page after the last: nothing is rendered, the folder is still made, no failure.
    void firstAfterLastRendersNothing()
    {
        const QString source = folderFor(QStringLiteral("reversed"));
        writePdf(source + QStringLiteral("/r.pdf"), pages(5));
        PdfToImagesOptions options;
        options.pdfPath = source + QStringLiteral("/r.pdf");
        options.firstPage = 4;
        options.lastPage = 2;
        options.quality = 0;
        QList<QPair<int, int>> calls;
        const PdfToImagesResult result
            = ConvertPdfToImages(options, [&](int done, int total) { calls.append({done, total}); });
        QVERIFY(QFileInfo(result.folder).isDir());
        QVERIFY(fileNames(result.folder).isEmpty());
        QVERIFY(result.pictures.isEmpty());
        QVERIFY(result.failures.isEmpty());
        QCOMPARE(calls, (QList<QPair<int, int>>{{0, 2}}));
    }

    // Pages beyond the document: the pages that exist are converted, then one failure names the
    // rest as a range; the bar ends full at the last page number.
    void pagesBeyondTheDocumentAreNamedOnce_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("2-99999") << 2 << 99999 << QStringList{"b_00002.jpg", "b_00003.jpg"} << "4–99999"
                                 << "Pages 4–99999 do not exist in %1.";
        QTest::newRow("one page beyond") << 1 << 4 << QStringList{"b_1.jpg", "b_2.jpg", "b_3.jpg"} << "4"
                                         << "Page 4 does not exist in %1.";
        QTest::newRow("all beyond") << 7 << 9 << QStringList() << "7–9" << "Pages 7–9 do not exist in %1.";
    }
    void pagesBeyondTheDocumentAreNamedOnce()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, files);
        QFETCH(QString, missing);
        QFETCH(QString, message);
        const QString pdf = folderFor(QStringLiteral("beyond/") + QString::fromLatin1(QTest::currentDataTag()))
            + QStringLiteral("/b.pdf");
        writePdf(pdf, pages(3));
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.quality = 0;
        options.firstPage = first;
        options.lastPage = last;
        QList<QPair<int, int>> calls;
        const PdfToImagesResult result
            = ConvertPdfToImages(options, [&](int done, int total) { calls.append({done, total}); });
        QCOMPARE(fileNames(result.folder), files);
        QCOMPARE(result.failures.size(), 1);
        const JobError &error = result.failures.first().error;
        QCOMPARE(error.kind(), JobError::Kind::PagesMissing);
        QCOMPARE(error.path(), pdf);
        QCOMPARE(error.detail(), missing);
        QCOMPARE(error.message(), message.arg(pdf));
        QCOMPARE(calls.first(), qMakePair(0, last));
        QCOMPARE(calls.last(), qMakePair(last - first + 1, last));
        QCOMPARE(calls.size(), static_cast<int>(files.size()) + 2);
    }

    // The bar's maximum is the last page number: pages 5 to 10 fill it to 6 of 10, one page at a
    // time in order.
    void progressCountsThePagesOfTheRange()
    {
        const QString pdf = folderFor(QStringLiteral("progress")) + QStringLiteral("/p.pdf");
        writePdf(pdf, pages(10));
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.quality = 0;
        options.firstPage = 5;
        options.lastPage = 10;
        QList<int> done;
        QStringList seen;
        const QString folder = PictureFolder(pdf, 0);
        ConvertPdfToImages(options, [&](int n, int total) {
            QCOMPARE(total, 10);
            done.append(n);
            seen.append(fileNames(folder).join(u' '));
        });
        QCOMPARE(done, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        // When page n of the range is reported, its picture is there under its final name.
        QVERIFY(seen.at(1).contains(QLatin1String("p_05.jpg")));
        QVERIFY(seen.at(6).contains(QLatin1String("p_10.jpg")));
    }

    // A PDF that cannot be opened is one error naming it, before anything is made.
    void unreadablePdfWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("encrypt");
        QTest::addColumn<int>("kind");
        QTest::newRow("not a PDF") << QByteArray("This is a text file, not a PDF.\n") << false << int(JobError::Kind::Damaged);
        QTest::newRow("truncated") << QByteArray("%PDF-1.7\n1 0 obj\n<< /Type /Cat") << false << int(JobError::Kind::Damaged);
        QTest::newRow("user password") << QByteArray() << true << int(JobError::Kind::NeedsPassword);
        QTest::newRow("missing") << QByteArray() << false << int(JobError::Kind::NotFound);
    }
    void unreadablePdfWritesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, encrypt);
        QFETCH(int, kind);
        const QString source = folderFor(QStringLiteral("unreadable/") + QString::fromLatin1(QTest::currentDataTag()));
        const QString pdf = source + QStringLiteral("/bad.pdf");
        if (encrypt) {
            writePdf(source + QStringLiteral("/plain.pdf"), pages(2));
            QVERIFY(runs(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"),
                                                  QStringLiteral("256"), QStringLiteral("--"), source + QStringLiteral("/plain.pdf"), pdf}));
            QFile::remove(source + QStringLiteral("/plain.pdf"));
        } else if (!content.isEmpty()) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const QStringList before = QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.quality = 0;
        options.lastPage = 99999;
        int calls = 0;
        try {
            ConvertPdfToImages(options, [&](int, int) { ++calls; });
            QFAIL("no error");
        } catch (const JobError &error) {
            QCOMPARE(int(error.kind()), kind);
            QCOMPARE(error.subject(), JobError::Subject::Pdf);
            QCOMPARE(error.path(), pdf);
        }
        QCOMPARE(calls, 0);
        QCOMPARE(QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // Running again into the same folder replaces the earlier pictures; no temporary file stays.
    void earlierPicturesAreReplaced()
    {
        const QString pdf = folderFor(QStringLiteral("again")) + QStringLiteral("/g.pdf");
        writePdf(pdf, pages(2));
        const QString folder = PictureFolder(pdf, 0);
        QVERIFY(QDir().mkpath(folder));
        QFile stale(folder + QStringLiteral("/g_1.jpg"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("an older, broken picture");
        stale.close();
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.quality = 0;
        options.lastPage = 2;
        ConvertPdfToImages(options);
        QCOMPARE(fileNames(folder), (QStringList{"g_1.jpg", "g_2.jpg"}));
        QCOMPARE(QImage(folder + QStringLiteral("/g_1.jpg")).size(), QSize(144, 216));
    }

    // Something in the way of the folder or of a picture: a clear error naming it.
    void blockedOutputsAreErrors()
    {
        const QString source = folderFor(QStringLiteral("blocked"));
        const QString pdf = source + QStringLiteral("/k.pdf");
        writePdf(pdf, pages(3));
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.quality = 0;
        options.lastPage = 3;

        QFile file(PictureFolder(pdf, 0));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        try {
            ConvertPdfToImages(options);
            QFAIL("no error for the folder");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::CannotCreateFolder);
            QCOMPARE(error.path(), file.fileName());
        }
        QVERIFY(file.remove());

        // A folder where page 2's picture should go: pages 1 is written, the job stops at 2.
        QVERIFY(QDir().mkpath(PictureFolder(pdf, 0) + QStringLiteral("/k_2.jpg")));
        try {
            ConvertPdfToImages(options);
            QFAIL("no error for the picture");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::CannotWrite);
            QCOMPARE(error.path(), PictureFolder(pdf, 0) + QStringLiteral("/k_2.jpg"));
        }
        QVERIFY(!QImage(PictureFolder(pdf, 0) + QStringLiteral("/k_1.jpg")).isNull());
    }

    // A progress callback that throws (the window's cancel) stops the job after the pages being
    // written; every picture it leaves is whole, and nothing else is in the folder.
    void cancelLeavesWholePictures()
    {
        const QString pdf = folderFor(QStringLiteral("cancel")) + QStringLiteral("/c.pdf");
        // Pages enough that the page workers are still at work when the cancel comes.
        writePdf(pdf, pages(80));
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.format = PictureFormat::Png;
        options.quality = 1;
        options.lastPage = 80;
        try {
            ConvertPdfToImages(options, [](int done, int) {
                if (done == 2)
                    throw JobError(JobError::Kind::Cancelled, JobError::Subject::Pdf);
            });
            QFAIL("not cancelled");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::Cancelled);
        }
        const QStringList left = fileNames(PictureFolder(pdf, 1));
        QVERIFY2(left.size() >= 2 && left.size() < 80, qPrintable(QString::number(left.size())));
        for (const QString &name : left) {
            QVERIFY2(name.endsWith(QLatin1String(".png")) && name.startsWith(QLatin1String("c_")), qPrintable(name));
            QCOMPARE(QImage(PictureFolder(pdf, 1) + u'/' + name).size(), QSize(300, 450));
        }
    }
    // The pictures are the pages as QtPdf draws them on white: at the window's default (JPG,
    // 600 dpi) and in the other formats, several pages at once so that the page workers make
    // them, each picture has the page's pixel size, records the resolution and shows the
    // reference rendering within the encoder's loss: pixel for pixel in the lossless formats.
    void picturesMatchAReferenceRendering_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("largest");
        QTest::addColumn<double>("mean");
        QTest::newRow("JPG 600 dpi (default)") << 1 << 3 << QSize(4961, 7016) << 64 << 0.05;
        QTest::newRow("PNG 300 dpi") << 0 << 2 << QSize(2480, 3508) << 0 << 0.0;
        QTest::newRow("BMP 150 dpi") << 2 << 1 << QSize(1240, 1754) << 0 << 0.0;
        QTest::newRow("TIF 150 dpi") << 3 << 1 << QSize(1240, 1754) << 0 << 0.0;
    }
    void picturesMatchAReferenceRendering()
    {
        QFETCH(int, format);
        QFETCH(int, quality);
        QFETCH(QSize, pixels);
        QFETCH(int, largest);
        QFETCH(double, mean);
        const QString pdf = folderFor(QStringLiteral("reference/") + QString::fromLatin1(QTest::currentDataTag()))
            + QStringLiteral("/r.pdf");
        writePdf(pdf, QList<Page>(3));
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.format = PictureFormatAt(format);
        options.quality = quality;
        options.lastPage = 3;
        const PdfToImagesResult result = ConvertPdfToImages(options);
        QCOMPARE(result.pictures.size(), 3);
        const int dpi = PictureQualityAt(quality).dpi;
        for (int page = 1; page <= 3; ++page) {
            QImageReader reader(result.pictures.at(page - 1));
            const QImage picture = reader.read();
            QCOMPARE(picture.size(), pixels);
            QVERIFY2(qAbs(dpiOf(picture) - dpi) < 0.5, qPrintable(QString::number(dpiOf(picture))));
            const Distance off = distance(picture, render(pdf, page, dpi));
            QVERIFY2(off.largest <= largest && off.mean <= mean,
                     qPrintable(QStringLiteral("page %1: largest %2, mean %3").arg(page).arg(off.largest).arg(off.mean)));
        }
    }

    // Stopped while the workers render, by the window's progress callback throwing or by the
    // cancel check: the job throws Cancelled at once, no worker is left running, and the folder
    // holds only whole pictures under page names, no partial one.
    void cancelEndsTheWorkers_data()
    {
        QTest::addColumn<bool>("byCheck");
        QTest::newRow("progress throws") << false;
        QTest::newRow("cancel check") << true;
    }
    void cancelEndsTheWorkers()
    {
        QFETCH(bool, byCheck);
        const QString pdf = folderFor(QStringLiteral("stop/") + QString::fromLatin1(QTest::currentDataTag()))
            + QStringLiteral("/s.pdf");
        // Enough pages that the workers cannot finish them all before the check is next asked.
        writePdf(pdf, QList<Page>(80));
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.lastPage = 80;
        // The last page's picture from an earlier conversion, which this one does not reach.
        const QString folder = PictureFolder(pdf, options.quality);
        QDir().mkpath(folder);
        QImage earlier(4961, 7016, QImage::Format_RGB32);
        earlier.fill(Qt::white);
        QVERIFY(earlier.save(folder + QStringLiteral("/s_80.jpg")));
        QFile earlierFile(folder + QStringLiteral("/s_80.jpg"));
        QVERIFY(earlierFile.open(QIODevice::ReadWrite));
        QVERIFY(earlierFile.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        earlierFile.close();
        bool stop = false;
        int reported = 0;
        try {
            ConvertPdfToImages(
                options,
                [&](int done, int) {
                    reported = done;
                    if (done == 1 && !byCheck)
                        throw JobError(JobError::Kind::Cancelled, JobError::Subject::Pdf);
                    // From the first page on: the next page may be reported in the same breath.
                    stop = stop || done == 1;
                },
                [&] { return stop; });
            QFAIL("not cancelled");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::Cancelled);
        }
        QCOMPARE(childProcesses(), QList<pid_t>());
        QCOMPARE(strayFiles(folder, QStringLiteral("s"), QStringLiteral("jpg"), QSize(4961, 7016)), QStringList());
        // The pages reported and maybe a few finished after them, from the first without a gap
        // (a page a worker finished after a missing one went), and the earlier picture.
        QStringList kept = fileNames(folder);
        QVERIFY(kept.removeOne(QStringLiteral("s_80.jpg")));
        QVERIFY2(kept.size() >= reported && kept.size() < 79, qPrintable(kept.join(u' ')));
        for (int page = 1; page <= kept.size(); ++page)
            QCOMPARE(kept.at(page - 1), QStringLiteral("s_%1.jpg").arg(page, 2, 10, QLatin1Char('0')));
    }

    // One worker still on a large first page while the other has finished small pages after it:
    // stopped then, the conversion keeps no picture after a page that is missing.
    void stoppedConversionLeavesNoGap()
    {
        const QString pdf = folderFor(QStringLiteral("gap")) + QStringLiteral("/g.pdf");
        Page small;
        small.mediaBox = QRectF(0, 0, 72, 72);
        QList<Page> pages(80, small);
        pages.first().mediaBox = kA4;
        writePdf(pdf, pages);
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.lastPage = 80;
        const QString folder = PictureFolder(pdf, options.quality);
        try {
            ConvertPdfToImages(options, {}, [&] { return QFile::exists(folder + QStringLiteral("/g_04.jpg")); });
            QFAIL("not cancelled");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::Cancelled);
        }
        const QStringList kept = fileNames(folder);
        QVERIFY2(kept.size() < 80, qPrintable(kept.join(u' ')));
        for (int page = 1; page <= kept.size(); ++page)
            QCOMPARE(kept.at(page - 1), QStringLiteral("g_%1.jpg").arg(page, 2, 10, QLatin1Char('0')));
    }

    // A worker that dies mid-page (here killed) is an error naming the PDF and the page, not a
    // missing picture reported as done; the other workers end and nothing partial stays.
    void aWorkerDyingIsAnError()
    {
        const QString pdf = folderFor(QStringLiteral("dying")) + QStringLiteral("/d.pdf");
        writePdf(pdf, QList<Page>(12));
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.lastPage = 12;
        try {
            ConvertPdfToImages(options, [&](int done, int) {
                if (done == 1) {
                    for (const pid_t worker : childProcesses())
                        ::kill(worker, SIGKILL);
                }
            });
            QFAIL("no error");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::Damaged);
            QCOMPARE(error.path(), pdf);
            QVERIFY2(error.detail().contains(QLatin1String("signal 9")), qPrintable(error.detail()));
        }
        QCOMPARE(childProcesses(), QList<pid_t>());
        QCOMPARE(strayFiles(PictureFolder(pdf, options.quality), QStringLiteral("d"), QStringLiteral("jpg"),
                            QSize(4961, 7016)),
                 QStringList());
    }
};

QTEST_MAIN(TestPdfToImagesJob)
#include "tst_pdftoimagesjob.moc"
