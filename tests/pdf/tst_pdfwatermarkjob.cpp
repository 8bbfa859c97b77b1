/*
 * Tests the PDF stamping jobs end to end on small PDFs generated per case, checking each output
 * with qpdf, the poppler command-line tools and rendered pages. The cases cover text row
 * placement, font embedding, seal placement, cross-page strips, rotated and cropped pages,
 * encryption, repair warnings, output naming, write failures and progress reports. Every case
 * works in its own numbered folder under one temporary directory, so outputs and fixture files
 * never collide. Geometry is compared in PDF points with y upwards, converting the millimetres in
 * the job's options by kPointsPerMm.
 */
#include "joberror.h"
#include "pdfdocument.h"
#include "pdffixtures.h"
#include "pdfwatermarkjob.h"
#include "placesealsjob.h"
#include "../imaging/picturefixtures.h"
#include "textrowlayout.h"

#include <qpdf/QPDF.hh>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <cerrno>
#include <cstring>
#include <functional>

using namespace PdfFixtures;

// Registering the kind as a metatype lets the data tables below carry it in a QTest column and
// read it back with QFETCH.
Q_DECLARE_METATYPE(JobError::Kind)

namespace {

// The two jobs that write a stamped PDF: the PDF page's and the flexible-stamping window's save.
// Each returns the output's path.
using SavingJob = std::function<QString(const QString &pdf, const QString &seal, const QString &out)>;

// Adapts the seal-mode stamping job to the SavingJob signature, so the naming and disk-full cases
// run the same checks on both saving paths.
QString stampWithSeal(const QString &pdf, const QString &seal, const QString &out)
{
    PdfWatermarkOptions options;
    options.pdfPath = pdf;
    options.outputFolder = out;
    options.mode = PdfWatermarkMode::Seal;
    options.sealPath = seal;
    return StampPdfFile(options).outputPath;
}

// Adapts the place-seals save to SavingJob with a single seal on page 1, so a saving-path case has
// exactly one placement to write.
QString placeSeal(const QString &pdf, const QString &seal, const QString &out)
{
    PlaceSealsOptions options;
    options.pdfPath = pdf;
    options.seals = {{1, QPointF(40, 40), seal}};
    options.outputFolder = out;
    return SaveStampedPdf(options).outputPath;
}

// Mixed Chinese and ASCII text used as the default watermark, so the embedded subset and the text
// extraction both cover CJK glyphs.
const QString kChinese = QStringLiteral("仅用来XXXX项目投标使用，它用无效");
// Four distinct colours for the seal fixtures; the cross-page case looks for them in the strips,
// so they must stay far apart under the near() tolerance.
const QList<QColor> kQuarters = {Qt::red, Qt::green, Qt::blue, Qt::black};

// Returns an empty array when the file cannot be opened, so two hashes of a missing file compare
// equal rather than failing.
QByteArray sha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Colours near a reference, allowing for the smoothing of rendered edges.
bool near(QRgb pixel, const QColor &colour)
{
    // Each channel may differ by up to 39, so anti-aliased edge pixels still count as the
    // reference colour and faint ones count as white.
    return qAbs(qRed(pixel) - colour.red()) < 40 && qAbs(qGreen(pixel) - colour.green()) < 40
           && qAbs(qBlue(pixel) - colour.blue()) < 40;
}

// The box of pixels that are not white, in view space millimetres (y upwards).
QRectF inkMm(const QImage &page, double dpi)
{
    // Grows a pixel-by-pixel union; on an all-white image the rectangle stays null and the result
    // is an empty box at the origin.
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!near(page.pixel(x, y), Qt::white))
                ink = ink.united(QRect(x, y, 1, 1));
        }
    }
    // Millimetres per pixel; at 144 dpi one pixel is 25.4 / 144 ≈ 0.176 mm.
    const double mm = 25.4 / dpi;
    // Flips the row index so y counts up from the bottom edge: on a 1684-pixel-high image, ink
    // reaching the last row (1683) gives a bottom of 0 mm.
    return QRectF(ink.left() * mm, (page.height() - ink.bottom() - 1) * mm, ink.width() * mm, ink.height() * mm);
}

} // namespace

// The QTest suite; the slots below each build a source PDF, run a job on it and inspect the
// result, with the data functions supplying the cases.
class TestPdfWatermarkJob : public QObject
{
    Q_OBJECT

private:
    // Holds every case folder and is deleted with the test object, so no fixture outlives the run.
    QTemporaryDir m_dir;
    // Counter behind the case folder names; it also gives sameSecondOutputIsNumbered a unique seal
    // file name.
    int m_serial = 0;

    // A fresh folder per case so outputs of one case never meet another's.
    QString folder()
    {
        // The pre-increment starts the names at case1 and never repeats one within a run.
        const QString path = m_dir.filePath(QStringLiteral("case%1").arg(++m_serial));
        // The folder must exist before writePdf and the jobs write into it.
        QDir().mkpath(path);
        return path;
    }

    // Text-mode options with the default Chinese text in dark blue; callers override the text,
    // font, angle or rows as each case needs.
    PdfWatermarkOptions textOptions(const QString &pdf, const QString &out)
    {
        PdfWatermarkOptions options;
        options.pdfPath = pdf;
        options.outputFolder = out;
        options.text = kChinese;
        options.color = Qt::darkBlue;
        return options;
    }

    // Seal-mode options with the seal picture at its path; placement, size and cross-page settings
    // keep the job's defaults unless the case sets them.
    PdfWatermarkOptions sealOptions(const QString &pdf, const QString &seal, const QString &out)
    {
        PdfWatermarkOptions options;
        options.pdfPath = pdf;
        options.outputFolder = out;
        options.mode = PdfWatermarkMode::Seal;
        options.sealPath = seal;
        return options;
    }

    // Only warns when no output appears, so the case's next check on the returned path reports the
    // failure with its own message.
    QString stamp(const PdfWatermarkOptions &options)
    {
        const QString output = StampPdfFile(options).outputPath;
        if (!QFile::exists(output))
            qWarning("no output at %s", qPrintable(output));
        return output;
    }

    // The line size the job measures for the text, in points.
    static QSizeF lineSizePt(const QString &pdf, const QString &family, const QString &text, double size)
    {
        // Measures with the same document class and a subset font built for exactly this text, so
        // the expected size matches what the job lays out.
        PdfDocument document;
        document.LoadFromFile(pdf);
        document.SelectFont(document.AddTrueTypeSubsettedFont(family, text));
        document.SetTextSize(size);
        // The document's width and height are converted to points by kPointsPerMm to compare with
        // positions read from the output.
        return QSizeF(document.GetTextWidth(text), document.GetTextHeight()) * kPointsPerMm;
    }

private slots:
    // Each row's first glyph sits where the row layout puts the turned line: the line's box is
    // centred in its band and the text starts at the box's left edge on the baseline.
    void textRowsSitInTheirBands_data()
    {
        // The angles include zero, a quarter turn, a diagonal and a negative angle, so the
        // direction and offset formulas are checked in more than one quadrant.
        QTest::addColumn<double>("angle");
        QTest::newRow("0 degrees") << 0.0;
        QTest::newRow("90 degrees") << 90.0;
        QTest::newRow("45 degrees") << 45.0;
        QTest::newRow("-30 degrees") << -30.0;
    }

    // First measures the baseline's height in an upright row, then checks that at the given angle
    // each row's origin is the band centre moved back by half the line along the text and down by
    // the remaining height above the baseline.
    void textRowsSitInTheirBands()
    {
        QFETCH(double, angle);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, {Page{}});
        const QString text = QStringLiteral("Mv一人大日月水火用");
        // The text mixes Latin capitals, a descender-free lower case and CJK glyphs, so the
        // measured box covers both scripts.
        const QSizeF line = lineSizePt(pdf, QStringLiteral("SimSun"), text, 20);

        // The baseline's height in the box comes from an upright row.
        PdfWatermarkOptions options = textOptions(pdf, out);
        options.text = text;
        options.fontFamily = QStringLiteral("SimSun");
        options.angle = 0;
        // Text is read from page 1 with the page height given, so positions come back in points
        // with y upwards like the bands.
        const QList<TextLine> upright = textLines(stamp(options), 1, kA4.height());
        QCOMPARE(upright.size(), 4); // "Page 1" and three rows
        const QList<QRectF> uprightBands = TextRowLayout::bands(kA4.size(), line, 0, 3);
        // The descent is how far the upright baseline sits above the band's bottom edge; it must
        // be positive and under half the line height to be a real descent.
        const double descent = upright.at(1).origin.y() - uprightBands.at(0).y();
        QVERIFY2(descent > 0 && descent < line.height() / 2, qPrintable(QString::number(descent)));

        // Removing the first output makes the second run write to the same name instead of a
        // numbered one, which would leave two outputs in the folder.
        QFile::remove(MakeStampedFileName(pdf, out));
        options.angle = angle;
        const QList<TextLine> lines = textLines(stamp(options), 1, kA4.height());
        // The bands are asked for at the tested angle because the turned line's box changes their
        // layout.
        const QList<QRectF> bands = TextRowLayout::bands(kA4.size(), line, angle, 3);
        QCOMPARE(lines.size(), 4);
        // along is the text direction and up is its left-hand normal; at 90 degrees along is (0,
        // 1) and up is (−1, 0).
        const double theta = qDegreesToRadians(angle);
        const QPointF along(std::cos(theta), std::sin(theta));
        const QPointF up(-std::sin(theta), std::cos(theta));
        for (int row = 0; row < 3; ++row) {
            const TextLine &found = lines.at(row + 1);
            QCOMPARE(found.text, text);
            // From the box centre, back half the width along the line reaches its left edge, then
            // down half the height plus the descent reaches the baseline. At 0 degrees this gives
            // (cx − w/2, cy − h/2 + descent).
            const QPointF expected = bands.at(row).center() - along * (line.width() / 2) - up * (line.height() / 2 - descent);
            QVERIFY2(QLineF(found.origin, expected).length() < 0.05,
                     qPrintable(QStringLiteral("row %1 at %2,%3, expected %4,%5")
                                    .arg(row)
                                    .arg(found.origin.x())
                                    .arg(found.origin.y())
                                    .arg(expected.x())
                                    .arg(expected.y())));
            // The extracted glyph direction must match the unit vector along the turned line to
            // within a thousandth.
            QVERIFY(QLineF(found.direction, along).length() < 1e-3);
        }
    }

    // Each font family is tried with the full Chinese sentence and with simple CJK characters; the
    // lower-case fangsong row checks that the family name is matched regardless of case.
    void textExtractsAsTyped_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        // The Latin families get CJK text too, so the job's handling of glyphs missing from the
        // chosen font is also extracted and compared.
        for (const char *family : {"SimSun", "SimHei", "KaiTi", "FangSong", "fangsong", "Microsoft YaHei", "STXingkai",
                                   "Arial", "Times New Roman", "Calibri"}) {
            QTest::addRow("%s, Chinese", family) << QString::fromLatin1(family) << kChinese;
            QTest::addRow("%s, radicals", family) << QString::fromLatin1(family) << QStringLiteral("一人大日月水火用");
        }
        QTest::newRow("Arial, Latin") << "Arial" << "office fit flow, final offer 2024";
        QTest::newRow("Calibri, Latin") << "Calibri" << "office fit flow, final offer 2024";
        QTest::newRow("Times New Roman, mixed") << "Times New Roman" << "Tender 投标 office";
    }

    // Stamps one upright row and requires pdftotext to give back the exact typed text as a line of
    // its own, so the font's character mapping must survive subsetting.
    void textExtractsAsTyped()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, {Page{}});
        PdfWatermarkOptions options = textOptions(pdf, out);
        options.text = text;
        options.fontFamily = family;
        options.angle = 0;
        options.rows = 1;
        // The "-" argument makes pdftotext write to standard output, which run returns as bytes.
        const QString extracted = QString::fromUtf8(run(QStringLiteral("pdftotext"), {stamp(options), QStringLiteral("-")}));
        // Splitting into lines and matching a whole line rejects extraction with extra or missing
        // characters around the text.
        QVERIFY2(extracted.split(u'\n').contains(text), qPrintable(extracted));
    }

    // The font subset and the seal picture are stored once for the whole document, whatever the
    // number of pages, rows and strips.
    void oneFontAndOneSealPerDocument()
    {
        // Eight pages with text and a cross-page seal together, so a per-page or per-row copy of
        // the font or the picture would show up as more than one.
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, QList<Page>(8));
        PdfWatermarkOptions options = sealOptions(pdf, writeSeal(out + QStringLiteral("/seal.png"), 200, 200, 150, kQuarters), out);
        options.mode = PdfWatermarkMode::TextAndSeal;
        options.text = kChinese;
        options.crossPage = true;
        const QString output = stamp(options);

        // The first two lines of pdffonts output are the column header and its rule.
        const QStringList fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {output})).split(u'\n').mid(2);
        QStringList embedded;
        for (const QString &font : fonts) {
            if (font.contains(QLatin1String(" yes ")))
                embedded.append(font);
        }
        // Only rows whose embedded column reads yes count, so a single embedded subset must serve
        // every row on every page.
        QCOMPARE(embedded.size(), 1);

        QSet<QString> images;
        int placements = 0;
        // pdfimages -list also starts with a two-line header; each later row is one image
        // placement.
        for (const QString &row : QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), output})).split(u'\n').mid(2)) {
            const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);
            // Column 2 is the type and column 10 the object number; counting only "image" rows
            // leaves out soft masks, and the set of object numbers counts distinct stored
            // pictures.
            if (columns.size() > 10 && columns.at(2) == QLatin1String("image")) {
                images.insert(columns.at(10));
                ++placements;
            }
        }
        QCOMPARE(images.size(), 1);
        // Eight strips and eight whole seals must all share the one image object counted above.
        QCOMPARE(placements, 16); // a strip and the whole seal on each of the 8 pages
    }

    void sealSitsFlushAtItsPosition_data()
    {
        // Each row gives a position and the bottom-left corner the 40 × 40 mm seal must have on an
        // A4 page, in millimetres with y upwards.
        QTest::addColumn<SealPosition>("position");
        QTest::addColumn<QPointF>("cornerMm");
        // 257 is 297 − 40, so the seal's top meets the page's top edge; 170 is 210 − 40 for the
        // right edge, and the centre row halves both gaps.
        QTest::newRow("top left") << SealPosition::TopLeft << QPointF(0, 257);
        QTest::newRow("top right") << SealPosition::TopRight << QPointF(170, 257);
        QTest::newRow("centre") << SealPosition::Centre << QPointF(85, 128.5);
        QTest::newRow("bottom left") << SealPosition::BottomLeft << QPointF(0, 0);
        QTest::newRow("bottom right") << SealPosition::BottomRight << QPointF(170, 0);
    }

    // Checks the placed image's box against the expected corner to a hundredth of a point, so the
    // seal must sit flush with no margin.
    void sealSitsFlushAtItsPosition()
    {
        QFETCH(SealPosition, position);
        QFETCH(QPointF, cornerMm);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, {Page{}});
        PdfWatermarkOptions options = sealOptions(pdf, writeSeal(out + QStringLiteral("/seal.png"), 120, 90, 96, {Qt::red}), out);
        // A custom 40 × 40 mm size differs from the 120 × 90 picture's aspect, so the box must
        // follow the options rather than the picture.
        options.sealOwnSize = false;
        options.sealWidthMm = 40;
        options.sealHeightMm = 40;
        options.position = position;
        const QList<PlacedImage> images = placedImages(stamp(options), 1, kA4.height());
        QCOMPARE(images.size(), 1);
        // The millimetre corner and size are scaled to points to match the boxes placedImages
        // reports.
        const QRectF expected(cornerMm * kPointsPerMm, QSizeF(40, 40) * kPointsPerMm);
        const QRectF &box = images.at(0).box;
        QVERIFY2(qAbs(box.left() - expected.left()) < 0.01 && qAbs(box.top() - expected.top()) < 0.01
                     && qAbs(box.width() - expected.width()) < 0.01 && qAbs(box.height() - expected.height()) < 0.01,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.left()).arg(box.top()).arg(box.width()).arg(box.height())));
    }

    // Three pages, a 40 × 40 mm seal by the half-first rule: the left half on page 1, a quarter
    // on pages 2 and 3, each flush right with its top on the middle line; "only" drops the
    // whole seal. A custom size cuts the seal as rescaled to that size.
    void crossPageStripsMakeUpTheSeal_data()
    {
        // The seal's pixel size and dpi decide its own size and how the strips are cut, so each
        // row pairs them with the strip widths in millimetres that pages 1 to 3 must show.
        QTest::addColumn<int>("sealPixels");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<bool>("ownSize");
        QTest::addColumn<QList<double>>("widthsMm");
        // 472 pixels at 300 dpi is about 40 mm; page 1 gets half, 236, and pages 2 and 3 share the
        // rest, 118 each.
        QTest::newRow("own size") << 472 << 300.0 << true << QList<double>{236 / 300.0 * 25.4, 118 / 300.0 * 25.4, 118 / 300.0 * 25.4};
        // Rescaled to 40 mm at 96 dpi the seal is 151 pixels: 75 go to page 1 and the other 76
        // split 38 and 38.
        QTest::newRow("custom size of a 96 dpi seal") << 100 << 96.0 << false << QList<double>{75 / 96.0 * 25.4, 38 / 96.0 * 25.4, 38 / 96.0 * 25.4};
        // At 600 dpi 40 mm is 945 pixels: 472 on page 1, then 236 and 237, the odd pixel going to
        // the last strip.
        QTest::newRow("custom size of a 600 dpi seal") << 300 << 600.0 << false << QList<double>{472 / 600.0 * 25.4, 236 / 600.0 * 25.4, 237 / 600.0 * 25.4};
    }

    // Stamps three pages with cross-page strips only, then checks each page's clip rectangle and
    // what a rendering shows at the right edge.
    void crossPageStripsMakeUpTheSeal()
    {
        QFETCH(int, sealPixels);
        QFETCH(double, dpi);
        QFETCH(bool, ownSize);
        QFETCH(QList<double>, widthsMm);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, QList<Page>(3));
        PdfWatermarkOptions options = sealOptions(pdf, writeSeal(out + QStringLiteral("/seal.png"), sealPixels, sealPixels, dpi, kQuarters), out);
        options.sealOwnSize = ownSize;
        options.sealWidthMm = 40;
        options.sealHeightMm = 40;
        options.crossPage = true;
        options.crossPageOnly = true;
        const QString output = stamp(options);

        // The colours each page must show: page 1 shows the first two colours at its strip's two
        // ends, pages 2 and 3 one colour each.
        const QList<QList<QColor>> shown = {{Qt::red, Qt::green}, {Qt::blue}, {Qt::black}};
        constexpr double dpiRender = 144;
        for (int page = 1; page <= 3; ++page) {
            const double width = widthsMm.at(page - 1);
            const QList<PlacedImage> images = placedImages(output, page, kA4.height());
            QCOMPARE(images.size(), 1);
            const QRectF clip = images.at(0).clip;
            // Every strip ends at the right edge (210 mm) and spans 108.5 to 148.5 mm, hanging 40
            // mm down from the page's middle line.
            const QRectF expected(QPointF(210 - width, 148.5 - 40) * kPointsPerMm, QSizeF(width, 40) * kPointsPerMm);
            QVERIFY2(qAbs(clip.left() - expected.left()) < 0.01 && qAbs(clip.right() - expected.right()) < 0.01
                         && qAbs(clip.top() - expected.top()) < 0.01 && qAbs(clip.bottom() - expected.bottom()) < 0.01,
                     qPrintable(QStringLiteral("page %1: %2 %3 %4 %5").arg(page).arg(clip.left()).arg(clip.top()).arg(clip.width()).arg(clip.height())));

            // What the user sees: the strip's colours at the right edge, nothing else but "Page n".
            const QImage rendered = render(output, page, dpiRender);
            // Only the right half is measured, so the "Page n" label written by the fixture stays
            // out of the ink box.
            QImage right = rendered.copy(rendered.width() / 2, 0, rendered.width() / 2, rendered.height());
            // The half starts 105 mm from the left, so the box is shifted back into whole-page
            // millimetres.
            const QRectF ink = inkMm(right, dpiRender).translated(105, 0);
            QVERIFY2(qAbs(ink.left() - (210 - width)) < 0.4 && qAbs(ink.right() - 210) < 0.4
                         && qAbs(ink.top() - 108.5) < 0.4 && qAbs(ink.bottom() - 148.5) < 0.4,
                     qPrintable(QStringLiteral("page %1 ink %2 %3 %4 %5").arg(page).arg(ink.left()).arg(ink.top()).arg(ink.width()).arg(ink.height())));
            // Twenty pixels below the middle at 144 dpi is about 3.5 mm into the strip, clear of
            // its top edge.
            const int y = rendered.height() / 2 + 20;
            // The strip's left edge in pixels; sampling three pixels inside each end avoids the
            // anti-aliased border.
            const int stripLeft = rendered.width() - qRound(width / 25.4 * dpiRender);
            QVERIFY(near(rendered.pixel(stripLeft + 3, y), shown.at(page - 1).first()));
            QVERIFY(near(rendered.pixel(rendered.width() - 3, y), shown.at(page - 1).last()));
        }
    }

    // Pages turned by /Rotate or cropped away from the origin get the seal in the corner the
    // user sees; a 30 × 20 mm seal shows any swap of the axes.
    void sealFollowsTheVisiblePage_data()
    {
        // Turns of 90, −90, 180 and 270 degrees and crop boxes inside and beyond the media box
        // cover each way the visible page can differ from the stored one.
        QTest::addColumn<int>("rotate");
        QTest::addColumn<QRectF>("cropBox");
        QTest::newRow("rotate 90") << 90 << QRectF();
        QTest::newRow("rotate -90") << -90 << QRectF();
        // The crop box is given in PDF units and keeps the page smaller than A4, so a seal placed
        // by the media box would land outside the view.
        QTest::newRow("rotate 180, cropped") << 180 << QRectF(40, 50, 400, 600);
        QTest::newRow("rotate 270, cropped") << 270 << QRectF(40, 50, 400, 600);
        QTest::newRow("cropped") << 0 << QRectF(40, 50, 400, 600);
        QTest::newRow("crop beyond the media box") << 0 << QRectF(-100, -100, 500, 600);
    }

    void sealFollowsTheVisiblePage()
    {
        QFETCH(int, rotate);
        QFETCH(QRectF, cropBox);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, {Page{kA4, cropBox, rotate}});
        PdfWatermarkOptions options = sealOptions(pdf, writeSeal(out + QStringLiteral("/seal.png"), 90, 60, 96, {Qt::red}), out);
        options.sealOwnSize = false;
        options.sealWidthMm = 30;
        options.sealHeightMm = 20;
        options.position = SealPosition::BottomRight;
        constexpr double dpi = 144;
        const QImage page = render(stamp(options), 1, dpi);
        QVERIFY(!page.isNull());
        // Only the part of the crop box that lies within the media box can be shown; a null crop
        // box means the whole A4 page is visible.
        const QRectF visible = cropBox.isNull() ? kA4 : cropBox.intersected(kA4);
        // −90 % 180 is −90, so negative quarter turns also swap width and height.
        const QSizeF shown = rotate % 180 == 0 ? visible.size() : visible.size().transposed();
        QCOMPARE(page.size(), (shown * dpi / 72).toSize());

        // Measures ink only in the bottom-right quarter of the rendered page, where the seal is
        // asked to sit.
        const QRectF ink = inkMm(page.copy(page.width() / 2, page.height() / 2, page.width() / 2, page.height() / 2), dpi);
        // The quarter's width in millimetres; the ink must end at its right edge.
        const double widthMm = page.width() / 2 * 25.4 / dpi;
        // A bottom of 0 mm means the seal is flush with the visible bottom edge, and a width of 30
        // with a height of 20 shows that the axes were not swapped.
        QVERIFY2(qAbs(ink.left() - (widthMm - 30)) < 0.4 && qAbs(ink.width() - 30) < 0.4 && qAbs(ink.top()) < 0.4
                     && qAbs(ink.height() - 20) < 0.4,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(ink.left()).arg(ink.top()).arg(ink.width()).arg(ink.height())));
        // The rendered corner pixel itself must be red, so there is no gap at the visible corner.
        QVERIFY(near(page.pixel(page.width() - 1, page.height() - 1), Qt::red));
    }

    // Each failure names its file in the English text and carries its kind, the file and (where
    // the kind has one) the technical reason, from which a window words it in its language.
    void badInputsWriteNothing_data()
    {
        using Kind = JobError::Kind;
        // caseName picks how the source or the output folder is spoiled, reason is the English
        // phrase the message must contain, and kind is the expected error kind.
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<JobError::Kind>("kind");
        // A file of plain text and a file cut to 12 bytes both count as damaged, with the same
        // reason.
        QTest::newRow("not a PDF") << "garbage" << "damaged or not a PDF file" << Kind::Damaged;
        QTest::newRow("truncated beyond repair") << "truncated" << "damaged or not a PDF file" << Kind::Damaged;
        QTest::newRow("user password") << "password" << "protected by a password" << Kind::NeedsPassword;
        QTest::newRow("no pages") << "empty" << "has no pages" << Kind::NoPages;
        QTest::newRow("missing PDF") << "missing" << "Cannot find the PDF file" << Kind::NotFound;
        QTest::newRow("output folder missing") << "nofolder" << "Cannot write the PDF file" << Kind::CannotWrite;
        QTest::newRow("output folder is a file") << "filefolder" << "Cannot write the PDF file" << Kind::CannotWrite;
    }

    void badInputsWriteNothing()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, reason);
        QFETCH(JobError::Kind, kind);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, QList<Page>(2));
        const QString seal = writeSeal(out + QStringLiteral("/seal.png"), 50, 50, 96, {Qt::red});
        PdfWatermarkOptions options = sealOptions(pdf, seal, out);
        options.mode = PdfWatermarkMode::TextAndSeal;
        options.text = kChinese;
        options.crossPage = true;
        QString named = pdf;

        if (caseName == QLatin1String("garbage")) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("This is a letter, not a PDF.\n");
        } else if (caseName == QLatin1String("truncated")) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Twelve bytes keep only the start of the header, far too little for qpdf to rebuild
            // the file.
            file.resize(12);
        } else if (caseName == QLatin1String("password")) {
            // Encrypts with a user password and 256-bit keys, so the job cannot open the file
            // without asking for one.
            QVERIFY(runs(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"),
                                                  QStringLiteral("256"), QStringLiteral("--"), pdf, pdf + QStringLiteral(".enc")}));
            QVERIFY(QFile::remove(pdf) && QFile::rename(pdf + QStringLiteral(".enc"), pdf));
        } else if (caseName == QLatin1String("empty")) {
            // qpdf --empty writes a valid PDF with no pages.
            QVERIFY(runs(QStringLiteral("qpdf"), {QStringLiteral("--empty"), pdf + QStringLiteral(".0")}));
            QVERIFY(QFile::remove(pdf) && QFile::rename(pdf + QStringLiteral(".0"), pdf));
        } else if (caseName == QLatin1String("missing")) {
            QVERIFY(QFile::remove(pdf));
        } else if (caseName == QLatin1String("nofolder")) {
            // A folder that does not exist; the job must not create it.
            options.outputFolder = out + QStringLiteral("/not/there");
            named = options.outputFolder;
        } else if (caseName == QLatin1String("filefolder")) {
            // Points the output folder at the seal picture, a regular file, so writing inside it
            // fails.
            options.outputFolder = seal;
            named = seal;
        }
        // Hashed after the spoiling and before the job, so the source must stay byte-for-byte as
        // the case left it.
        const QByteArray before = sha256(pdf);
        const QStringList filesBefore = QDir(out).entryList(QDir::Files | QDir::Hidden);

        // Stays empty if the job does not throw, and then the check after the catch fails because
        // the message lacks the named path.
        QString message;
        try {
            StampPdfFile(options);
        } catch (const JobError &error) {
            message = QString::fromUtf8(error.what());
            QCOMPARE(error.kind(), kind);
            // Write failures name the output file inside the folder, so only its directory is
            // compared; every other kind names the path itself.
            const bool output = kind == JobError::Kind::CannotWrite;
            // An output failure names the stamped file that was to be made in the folder.
            QCOMPARE(output ? QFileInfo(error.path()).path() : error.path(), named);
            if (output)
                QVERIFY2(QFileInfo(error.path()).fileName().startsWith(QStringLiteral("source_")), qPrintable(error.path()));
            // Only damaged sources, unreadable pictures and write failures carry a technical
            // detail; every other kind must leave it empty.
            const bool hasReason = kind == JobError::Kind::Damaged || kind == JobError::Kind::PictureUnreadable || output;
            QCOMPARE(!error.detail().isEmpty(), hasReason);
            QVERIFY2(message.contains(error.detail()), qPrintable(message));
        }
        // The English message must name the file and give the reason phrase.
        QVERIFY2(message.contains(named) && message.contains(reason), qPrintable(message));
        // The folder's file list, hidden files included, must be unchanged, so no partial or
        // temporary output is left behind.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), filesBefore);
        QCOMPARE(sha256(pdf), before);
    }

    // A seal that cannot be used ends the job before anything is written, with its own kind: a
    // picture beyond the reader's limit is "too large" with its size, not "damaged"; strips that
    // would be less than a pixel wide are refused instead of vanishing from their pages.
    void sealFailuresWriteNothing_data()
    {
        using Kind = JobError::Kind;
        // The expected detail is compared only when given, because an unreadable or missing
        // picture carries no fixed wording.
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<JobError::Kind>("kind");
        QTest::addColumn<QString>("detail");
        QTest::newRow("unreadable") << "broken" << Kind::PictureUnreadable << QString();
        QTest::newRow("missing") << "missing" << Kind::NotFound << QString();
        // writePngHeader makes a PNG whose declared size is 30000 × 20000; the detail must report
        // that size in pixels.
        QTest::newRow("beyond the limit") << "huge" << Kind::PictureTooLarge << QStringLiteral("30000 × 20000");
        // At 96 dpi a 2 mm width is about 7.6 pixels, reported as 8, too few to give each of the
        // six pages a strip at least one pixel wide.
        QTest::newRow("custom size too narrow") << "2x40" << Kind::SealTooNarrow << QStringLiteral("8 px, 6 strips");
        // The default 3 × 3 seal at its own size has only 3 pixels to cut into 6 strips.
        QTest::newRow("own size too narrow") << "3px" << Kind::SealTooNarrow << QStringLiteral("3 px, 6 strips");
    }

    void sealFailuresWriteNothing()
    {
        QFETCH(QString, caseName);
        QFETCH(JobError::Kind, kind);
        QFETCH(QString, detail);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        // Six pages give six strips, so small seals fall below one pixel per strip.
        writePdf(pdf, QList<Page>(6));
        // A tiny default seal; the cases below replace or spoil it before the job runs.
        QString seal = writeSeal(out + QStringLiteral("/seal.png"), 3, 3, 96, {Qt::red});
        PdfWatermarkOptions options = sealOptions(pdf, seal, out);
        options.crossPage = true;
        options.crossPageOnly = true;
        if (caseName == QLatin1String("broken")) {
            QFile file(seal);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The standard PNG signature followed by junk, so the file looks like a PNG but cannot
            // be decoded.
            file.write("\x89PNG\r\n\x1a\n broken");
        } else if (caseName == QLatin1String("missing")) {
            QVERIFY(QFile::remove(seal));
        } else if (caseName == QLatin1String("huge")) {
            QVERIFY(QFile::remove(seal));
            // seal is reassigned too, because the error's path is compared with it below.
            options.sealPath = seal = PictureFixtures::writePngHeader(out + QStringLiteral("/huge.png"), 30000, 20000);
        } else if (caseName == QLatin1String("2x40")) {
            options.sealPath = seal = writeSeal(out + QStringLiteral("/wide.png"), 100, 100, 96, {Qt::red});
            options.sealOwnSize = false;
            // A 100-pixel-wide picture made 2 mm wide leaves too few pixels to share among the
            // strips.
            options.sealWidthMm = 2;
            options.sealHeightMm = 40;
        }
        // Listed before the job, so anything the job leaves behind shows up as a difference.
        const QStringList filesBefore = QDir(out).entryList(QDir::Files | QDir::Hidden);
        try {
            StampPdfFile(options);
            // Reached only if the job returns normally, which every case here treats as a failure.
            QFAIL("the job wrote a result");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), kind);
            QCOMPARE(error.subject(), JobError::Subject::Seal);
            QCOMPARE(error.path(), seal);
            if (!detail.isEmpty())
                QCOMPARE(error.detail(), detail);
        }
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), filesBefore);
    }

    // A seal stored sideways with an EXIF orientation is placed as it is shown: its own size in
    // millimetres and its box on the page are those of the turned picture.
    void sealFollowsItsOrientation()
    {
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, QList<Page>(1));
        QImage stored(200, 100, QImage::Format_RGB32);
        // 3780 dots per metre is about 96 dpi (96 / 0.0254 ≈ 3779.5).
        stored.setDotsPerMeterX(3780);
        stored.setDotsPerMeterY(3780);
        stored.fill(Qt::red);
        const QString seal = PictureFixtures::writeTurnedJpeg(out + QStringLiteral("/seal.jpg"), stored);
        // SealSizeMm uses the turned size: 100 px at 96 dpi is 26.46 mm and 200 px is 52.92 mm,
        // which compare as 26 and 53 mm.
        QCOMPARE(SealSizeMm(sealOptions(pdf, seal, out)), QSizeF(26, 53)); // 100 × 200 px at 96 dpi
        PdfWatermarkOptions options = sealOptions(pdf, seal, out);
        options.position = SealPosition::BottomLeft;
        const QList<PlacedImage> images = placedImages(stamp(options), 1, kA4.height());
        QCOMPARE(images.size(), 1);
        QVERIFY2(qAbs(images.at(0).box.width() - 26 * kPointsPerMm) < 0.01, qPrintable(QString::number(images.at(0).box.width())));
        QVERIFY(qAbs(images.at(0).box.height() - 53 * kPointsPerMm) < 0.01);
    }

    // A file that opens without a password but restricts changes keeps its encryption.
    void ownerPasswordOnlyKeepsItsEncryption()
    {
        const QString out = folder();
        const QString plain = out + QStringLiteral("/plain.pdf");
        const QString pdf = out + QStringLiteral("/locked.pdf");
        writePdf(plain, QList<Page>(2));
        // The empty user password lets the file open without one, while the owner password and
        // --modify=none forbid changes.
        QVERIFY(runs(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"), QStringLiteral("256"),
                                              QStringLiteral("--modify=none"), QStringLiteral("--"), plain, pdf}));
        PdfWatermarkOptions options = textOptions(pdf, out);
        options.angle = 0;
        const QString output = stamp(options);

        QPDF reopened;
        // Opens the output with an empty password, as a reader would, to read back its encryption
        // settings.
        reopened.processFile(QFile::encodeName(output).constData(), "");
        QVERIFY(reopened.isEncrypted());
        // The stamped file must keep the source's restriction on modification.
        QVERIFY(!reopened.allowModifyOther());
        QVERIFY(QString::fromUtf8(run(QStringLiteral("pdftotext"), {output, QStringLiteral("-")})).contains(kChinese));
    }

    // A damaged file that qpdf can repair is stamped; what was repaired comes back as warnings
    // instead of being printed.
    void repairedFileReportsWarnings()
    {
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, QList<Page>(2));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Spoils the cross-reference keyword with a word of the same length, so every other byte
        // offset stays where it was and qpdf must recover the table.
        bytes.replace(bytes.lastIndexOf("startxref"), 9, "startxrex");
        file.seek(0);
        file.write(bytes);
        file.close();
        const PdfWatermarkResult result = StampPdfFile(textOptions(pdf, out));
        QVERIFY(!result.warnings.isEmpty());
        QVERIFY(QFile::exists(result.outputPath));
    }

    void savingJobs_data()
    {
        // Both saving jobs run the naming and disk-full cases through the same SavingJob
        // signature.
        QTest::addColumn<SavingJob>("job");
        QTest::newRow("stamp") << SavingJob(stampWithSeal);
        QTest::newRow("place seals") << SavingJob(placeSeal);
    }

    // Outputs of the same name within one second: the later one is numbered, the earlier stays.
    // The names of the next seconds are taken beforehand, so the job meets one whenever it runs.
    void sameSecondOutputIsNumbered_data() { savingJobs_data(); }
    // Pre-creates the stamped name for each of the next 60 seconds, so whichever second the job
    // finishes in, its plain name is already taken and the output must be numbered.
    void sameSecondOutputIsNumbered()
    {
        QFETCH(SavingJob, job);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/标书.pdf");
        writePdf(pdf, QList<Page>(2));
        // The seal is kept outside the case folder, in a file named with the case number, so no
        // other case writes over it.
        const QString seal = writeSeal(m_dir.filePath(QStringLiteral("seal%1.png").arg(m_serial)), 60, 60, 96, {Qt::red});
        const QDateTime start = QDateTime::currentDateTime();
        QStringList earlier;
        // Sixty names cover a job that takes up to a minute to reach its save.
        for (int second = 0; second < 60; ++second) {
            earlier.append(MakeStampedFileName(pdf, out, start.addSecs(second)));
            QFile file(earlier.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier output");
        }

        const QString output = job(pdf, seal, out);
        // chopped(6) removes "_2.pdf"; with ".pdf" restored the name must be one of the
        // pre-created ones, so the output is numbered from that name.
        QVERIFY2(earlier.contains(output.chopped(6) + QStringLiteral(".pdf")) && output.endsWith(QLatin1String("_2.pdf")),
                 qPrintable(output));
        // At 36 dpi a page renders at half its size in points, so this checks that the numbered
        // output is a real stamped PDF.
        QCOMPARE(render(output, 1, 36).size(), QSize(298, 421));
        for (const QString &path : std::as_const(earlier)) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("earlier output"));
        }
    }

    // An output that cannot be written whole, as on a full disk, is named with the system's
    // reason, not taken for a damaged source; nothing is left in the output folder.
    void fullDiskNamesTheOutput_data() { savingJobs_data(); }
    void fullDiskNamesTheOutput()
    {
        QFETCH(SavingJob, job);
        const QString source = folder();
        // Six hundred pages make a source well over the size limit set below.
        const QString pdf = source + QStringLiteral("/long.pdf");
        writePdf(pdf, QList<Page>(600));
        // Guards the premise: the source must exceed 128 KiB so the output cannot fit under the 64
        // KiB limit.
        QVERIFY(QFileInfo(pdf).size() > 128 * 1024);
        const QString seal = writeSeal(source + QStringLiteral("/seal.png"), 60, 60, 96, {Qt::red});
        const QString out = folder();

        std::optional<JobError> failure;
        {
            // The limit lasts only for this block, so the checks afterwards run without it.
            const FileSizeLimit limit(64 * 1024);
            try {
                job(pdf, seal, out);
            } catch (const JobError &error) {
                failure = error;
            }
        }
        QVERIFY(failure);
        QVERIFY2(failure->kind() == JobError::Kind::CannotWrite, qPrintable(failure->message()));
        QCOMPARE(failure->subject(), JobError::Subject::Pdf);
        QVERIFY2(failure->path().startsWith(out + QStringLiteral("/long_")), qPrintable(failure->path()));
        // The detail is the system's text for EFBIG in the local encoding, so the message names
        // the real cause rather than calling the source damaged.
        QCOMPARE(failure->detail(), QString::fromLocal8Bit(std::strerror(EFBIG)));
        // Not even a partial or hidden file may remain in the output folder.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Progress reports for three pages start with (0, 3) before the first page and then report one
    // call as each page is done.
    void progressCountsPages()
    {
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, QList<Page>(3));
        QList<QPair<int, int>> calls;
        StampPdfFile(textOptions(pdf, out), [&](int done, int total) { calls.append({done, total}); });
        // Exactly four calls in order, with no repeated or skipped counts.
        QCOMPARE(calls, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot; the moc include supplies
// the meta-object that QTest uses to find them.
QTEST_MAIN(TestPdfWatermarkJob)
#include "tst_pdfwatermarkjob.moc"
