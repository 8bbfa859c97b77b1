/*
 * Checks that a page's watermark preview matches the same page of the real stamped output, that a
 * preview writes nothing, that a folder previews its first PDF, that it fails with the same
 * JobError kind as the job, and that the command line's --preview writes only the PNG. Each case
 * builds its PDF and seal with the PdfFixtures helpers inside a fresh subfolder from folder().
 * Renderings are compared pixel by pixel with difference(). Folder listings and SHA-256 hashes
 * taken before and after a call show whether anything was written or changed. Command-line cases
 * run the built binary through CliRun and check the exit code, standard output and error text.
 */
#include "clirun.h"
#include "joberror.h"
#include "pdffixtures.h"
#include "pdfpagerenderer.h"
#include "pdfwatermarkjob.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace PdfFixtures;

Q_DECLARE_METATYPE(JobError::Kind)
Q_DECLARE_METATYPE(PdfWatermarkMode)
Q_DECLARE_METATYPE(std::optional<SealPosition>)

namespace {

// Non-Latin watermark text used by every case, so stamping and previewing are both exercised with
// characters outside Latin-1.
const QString kChinese = QStringLiteral("仅用来XXXX项目投标使用，它用无效");

// How far two renderings of the same page are apart: the pixels whose channels differ by more
// than the smoothing of an edge can explain, and the largest difference.
struct Difference
{
    // Number of pixels whose largest channel gap is above 48 out of 255.
    int pixels = 0;
    // Largest channel gap over all pixels, reported only in failure messages.
    int largest = 0;
};

// Walks only a's width and height, so b must be at least as large; every caller passes two
// renderings of the same page. For example, white (255, 255, 255) against (200, 240, 255) gives a
// gap of 55, which is counted.
Difference difference(const QImage &a, const QImage &b)
{
    Difference found;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A pixel's gap is the largest of its three colour gaps; alpha is not compared.
            const int channel = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            found.largest = std::max(found.largest, channel);
            if (channel > 48)
                ++found.pixels;
        }
    }
    return found;
}

QImage renderedPage(const QString &pdf, int page)
{
    // At 72 dpi one point is one pixel, so an A4 page renders at about 595 × 842, the size the
    // preview is expected to have.
    QImage picture = PdfPageRenderer(pdf).render(page, 72);
    PaintOnWhite(picture);
    return picture;
}

QStringList folderContents(const QString &folder)
{
    // Hidden entries are included and . and .. are left out, so any file a call leaves behind,
    // even a dot file, changes the list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray sha256(const QString &path)
{
    QFile file(path);
    // An empty array when the file cannot be opened, so a removed source never matches a hash
    // recorded earlier.
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

// The preview of a page is the page of the real output: same stamping code, rendered by QtPdf
// at 72 dpi, and nothing is written for it.
class TestPdfWatermarkPreview : public QObject
{
    Q_OBJECT

private:
    // One temporary directory holds every case's folder for the whole run.
    QTemporaryDir m_dir;
    // Increments on each folder() call, giving case1, case2, ... as names.
    int m_serial = 0;

    QString folder()
    {
        // folder() runs once per data row, so each row starts in an empty folder and its listings
        // show only that row's files.
        const QString path = m_dir.filePath(QStringLiteral("case%1").arg(++m_serial));
        QDir().mkpath(path);
        return path;
    }

    // marvessa-cli pdf-watermark as a script runs it: the built binary, no display.
    static CliRun::Result runCli(const QStringList &arguments)
    {
        // Prepends the subcommand, so callers pass only its options and the PDF path.
        return CliRun::run(QStringList{QStringLiteral("pdf-watermark")} + arguments);
    }

private slots:
    // Each row sets the stamp mode, angle, row count, seal position, the cross-page flags, the
    // /Rotate given to page 2 of the fixture and the page to preview. An empty position goes with
    // crossPageOnly, where only the strips are drawn.
    void previewIsThePageOfTheOutput_data()
    {
        using Place = std::optional<SealPosition>;
        QTest::addColumn<PdfWatermarkMode>("mode");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("rows");
        QTest::addColumn<std::optional<SealPosition>>("position");
        QTest::addColumn<bool>("crossPage");
        QTest::addColumn<bool>("crossPageOnly");
        QTest::addColumn<int>("rotate");
        QTest::addColumn<int>("page");
        QTest::newRow("text, 45 degrees, page 1") << PdfWatermarkMode::Text << 45.0 << 3 << Place(SealPosition::Centre) << false << false << 0 << 1;
        QTest::newRow("text, 0 degrees, 7 rows, page 3") << PdfWatermarkMode::Text << 0.0 << 7 << Place(SealPosition::Centre) << false << false << 0 << 3;
        // rotate turns only page 2 of the fixture, so this row previews a turned page.
        QTest::newRow("text, -30 degrees, turned page") << PdfWatermarkMode::Text << -30.0 << 2 << Place(SealPosition::Centre) << false << false << 90 << 2;
        QTest::newRow("seal top right, cross-page, page 2") << PdfWatermarkMode::Seal << 45.0 << 3 << Place(SealPosition::TopRight) << true << false << 0 << 2;
        QTest::newRow("cross-page only, page 3") << PdfWatermarkMode::Seal << 45.0 << 3 << Place() << true << true << 0 << 3;
        QTest::newRow("text and seal bottom left, turned page") << PdfWatermarkMode::TextAndSeal << 60.0 << 4 << Place(SealPosition::BottomLeft) << true << false << 270 << 1;
    }

    void previewIsThePageOfTheOutput()
    {
        QFETCH(PdfWatermarkMode, mode);
        QFETCH(double, angle);
        QFETCH(int, rows);
        using Place = std::optional<SealPosition>;
        QFETCH(Place, position);
        QFETCH(bool, crossPage);
        QFETCH(bool, crossPageOnly);
        QFETCH(int, rotate);
        QFETCH(int, page);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        // Three A4 pages: page 1 plain, page 2 turned by rotate degrees, and page 3 cropped to 400
        // × 600 at (40, 50), so the page 3 rows preview a cropped page.
        writePdf(pdf, {Page{kA4, {}, 0}, Page{kA4, {}, rotate}, Page{kA4, QRectF(40, 50, 400, 600), 0}});
        PdfWatermarkOptions options;
        options.pdfPath = pdf;
        options.outputFolder = out;
        options.mode = mode;
        options.text = kChinese;
        options.color = Qt::darkBlue;
        options.textSize = 24;
        options.angle = angle;
        options.rows = rows;
        options.sealPath = writeSeal(out + QStringLiteral("/seal.png"), 200, 160, 150, {Qt::red, Qt::green, Qt::blue, Qt::magenta});
        options.position = position;
        options.crossPage = crossPage;
        options.crossPageOnly = crossPageOnly;

        // pageCount is the page count of the whole document, not of the previewed page. The
        // preview is taken before StampPdfFile writes its output into the same folder.
        const PdfPagePreview preview = PreviewPdfPage(options, page);
        QCOMPARE(preview.pageCount, 3);
        const QImage output = renderedPage(StampPdfFile(options).outputPath, page);
        QCOMPARE(preview.picture.size(), output.size());
        // 72 dpi in dots per metre is 72 / 0.0254 ≈ 2834.6, rounded to 2835.
        QCOMPARE(preview.picture.dotsPerMeterX(), qRound(72 / 0.0254));

        // The stamp is there: the preview is not the bare page.
        const Difference fromSource = difference(preview.picture, renderedPage(pdf, page));
        // More than 500 pixels must differ from the bare source page, so a preview with no stamp
        // fails.
        QVERIFY2(fromSource.pixels > 500, qPrintable(QString::number(fromSource.pixels)));
        const Difference fromOutput = difference(preview.picture, output);
        // At most one pixel in 2000 may differ by more than 48. For 595 × 842 = 500990 pixels that
        // is 250 by integer division.
        QVERIFY2(fromOutput.pixels <= output.width() * output.height() / 2000,
                 qPrintable(QStringLiteral("%1 pixels differ, up to %2").arg(fromOutput.pixels).arg(fromOutput.largest)));
    }

    // A preview reads the source and writes nothing: not beside the source, not in the output
    // folder.
    void nothingIsWritten()
    {
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        // Two pages with the fixture's default size and no rotation or crop.
        writePdf(pdf, QList<Page>(2));
        PdfWatermarkOptions options;
        options.pdfPath = pdf;
        options.outputFolder = out;
        options.mode = PdfWatermarkMode::TextAndSeal;
        options.text = kChinese;
        options.sealPath = writeSeal(out + QStringLiteral("/seal.png"), 100, 100, 96, {Qt::red});
        options.crossPage = true;
        const QStringList before = folderContents(out);
        const QByteArray source = sha256(pdf);
        // A picture that is not null shows that the preview really ran before the listing and hash
        // are checked.
        QVERIFY(!PreviewPdfPage(options, 2).picture.isNull());
        QCOMPARE(folderContents(out), before);
        QCOMPARE(sha256(pdf), source);
    }

    // In folder mode the preview shows the first PDF the folder run stamps: by name, PDFs only.
    void folderPreviewShowsItsFirstPdf()
    {
        const QString out = folder();
        writePdf(out + QStringLiteral("/b.pdf"), QList<Page>(1));
        // a.PDF sorts before b.pdf and still counts as a PDF with an upper-case extension. Its
        // first page is turned 90°, so a landscape 842 × 595 preview shows that a.PDF was chosen.
        writePdf(out + QStringLiteral("/a.PDF"), {Page{kA4, {}, 90}, Page{}});
        // Sorts first and holds real PDF content, so only its extension keeps it out.
        writePdf(out + QStringLiteral("/0.txt"), QList<Page>(3));
        PdfWatermarkOptions options;
        // A folder as pdfPath selects folder mode; no output folder is set.
        options.pdfPath = out;
        options.text = kChinese;
        const PdfPagePreview preview = PreviewPdfPage(options, 1);
        // Two is a.PDF's page count; b.pdf has one page and 0.txt has three.
        QCOMPARE(preview.pageCount, 2);
        QCOMPARE(preview.picture.size(), QSize(842, 595));

        // A folder with no PDFs throws NothingToProcess, and the error's path is the folder.
        const QString empty = folder();
        options.pdfPath = empty;
        try {
            PreviewPdfPage(options, 1);
            QFAIL("no error");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::NothingToProcess);
            QCOMPARE(error.path(), empty);
        }
    }

    // The preview fails where the job fails, with the same kind, and on a page the PDF lacks.
    void failsAsTheJobDoes_data()
    {
        using Kind = JobError::Kind;
        // caseName chooses how the input is broken, below.
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<int>("page");
        QTest::addColumn<JobError::Kind>("kind");
        QTest::newRow("missing PDF") << "missing" << 1 << Kind::NotFound;
        QTest::newRow("not a PDF") << "garbage" << 1 << Kind::Damaged;
        QTest::newRow("unreadable seal") << "seal" << 1 << Kind::PictureUnreadable;
        // The fixture has two pages, so page 3 does not exist.
        QTest::newRow("page beyond the last") << "beyond" << 3 << Kind::PagesMissing;
        QTest::newRow("page 0") << "zero" << 0 << Kind::PagesMissing;
    }

    void failsAsTheJobDoes()
    {
        QFETCH(QString, caseName);
        QFETCH(int, page);
        QFETCH(JobError::Kind, kind);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        PdfWatermarkOptions options;
        options.pdfPath = pdf;
        options.outputFolder = out;
        options.text = kChinese;
        // garbage is a file of non-PDF bytes and missing leaves no file; every other case gets a
        // valid two-page PDF.
        if (caseName == QLatin1String("garbage")) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a PDF at all");
        } else if (caseName != QLatin1String("missing")) {
            writePdf(pdf, QList<Page>(2));
        }
        // The seal case uses Seal mode with a seal file that is not an image, so the error's path
        // is the seal's, not the PDF's.
        if (caseName == QLatin1String("seal")) {
            options.mode = PdfWatermarkMode::Seal;
            options.sealPath = out + QStringLiteral("/seal.png");
            QFile seal(options.sealPath);
            QVERIFY(seal.open(QIODevice::WriteOnly));
            seal.write("not a picture");
        }
        // Taken after source.pdf and seal.png are written, so only files added by the failed calls
        // would show.
        const QStringList before = folderContents(out);
        try {
            PreviewPdfPage(options, page);
            QFAIL("no error");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), kind);
            QCOMPARE(error.path(), caseName == QLatin1String("seal") ? options.sealPath : pdf);
        }
        // PagesMissing is only checked for the preview, because StampPdfFile takes no page number.
        if (kind != JobError::Kind::PagesMissing) {
            try {
                StampPdfFile(options);
                QFAIL("the job ran");
            } catch (const JobError &error) {
                QCOMPARE(error.kind(), kind);
            }
        }
        // Neither the failed preview nor the failed job may add a file to the folder.
        QCOMPARE(folderContents(out), before);
    }

    // --preview PAGE:OUT.png writes the page's preview at 72 dpi and nothing else, and prints
    // OUT.png as the command prints its output.
    void commandLineWritesOnlyThePreview()
    {
        const QString out = folder();
        // Non-Latin file names check that paths pass through the command line and back unchanged.
        const QString pdf = out + QStringLiteral("/标书.pdf");
        writePdf(pdf, QList<Page>(3));
        const QString seal = writeSeal(out + QStringLiteral("/seal.png"), 100, 100, 96, {Qt::red, Qt::blue});
        // results must stay empty: with --preview no stamped PDF is written into --out.
        const QString results = out + QStringLiteral("/results");
        QDir().mkpath(results);
        const QString picture = out + QStringLiteral("/预览.png");
        const QStringList before = folderContents(out);
        // "2:" + picture asks for page 2 to be written to picture; "both" and "top-left" are the
        // command's spellings of TextAndSeal and TopLeft.
        const CliRun::Result outcome = runCli({QStringLiteral("--mode"), QStringLiteral("both"), QStringLiteral("--angle"),
                                               QStringLiteral("30"), QStringLiteral("--rows"), QStringLiteral("5"),
                                               QStringLiteral("--seal"), seal, QStringLiteral("--position"), QStringLiteral("top-left"),
                                               QStringLiteral("--cross-page"), QStringLiteral("--out"), results,
                                               QStringLiteral("--preview"), QStringLiteral("2:") + picture, pdf});
        QCOMPARE(outcome.exitCode, 0);
        // Standard output is exactly the PNG's path and one newline, as the command prints its
        // output.
        QCOMPARE(outcome.out, picture + u'\n');
        // The only new entry in the case folder is the PNG.
        QCOMPARE(folderContents(out), before + QStringList{QStringLiteral("预览.png")});
        QVERIFY(folderContents(results).isEmpty());

        // The same settings as the arguments, built in-process, give the picture the PNG must
        // equal.
        PdfWatermarkOptions options;
        options.pdfPath = pdf;
        options.mode = PdfWatermarkMode::TextAndSeal;
        options.text = kChinese;
        options.angle = 30;
        options.rows = 5;
        options.sealPath = seal;
        options.position = SealPosition::TopLeft;
        options.crossPage = true;
        const QImage expected = PreviewPdfPage(options, 2).picture;
        const QImage written(picture);
        // Portrait A4 at 72 dpi.
        QCOMPARE(written.size(), QSize(595, 842));
        QCOMPARE(written.size(), expected.size());
        // No pixel may differ by more than 48 between the PNG file and the in-process preview.
        QCOMPARE(difference(written, expected).pixels, 0);
    }

    // With --folder the preview is of the folder's first PDF, and needs no --out.
    void commandLinePreviewsAFolder()
    {
        const QString out = folder();
        writePdf(out + QStringLiteral("/b.pdf"), QList<Page>(3));
        writePdf(out + QStringLiteral("/a.pdf"), {Page{kA4, {}, 90}});
        // Written outside the scanned folder, so the folder keeps only its two PDFs.
        const QString picture = m_dir.filePath(QStringLiteral("folder.png"));
        const CliRun::Result outcome = runCli({QStringLiteral("--folder"), out, QStringLiteral("--preview"), QStringLiteral("1:") + picture});
        QCOMPARE(outcome.exitCode, 0);
        // Landscape size shows that a.pdf, whose page is turned 90°, was previewed and not b.pdf.
        QCOMPARE(QImage(picture).size(), QSize(842, 595));
        // No --out was given, and nothing was added beside the PDFs.
        QCOMPARE(folderContents(out), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}));
    }

    // Arguments the command cannot use exit with 2 before anything is read; a page the PDF does
    // not have, or a preview that cannot be written, fails the job with 1. Either way no file.
    void commandLineErrors_data()
    {
        // preview is the --preview argument before the case folder is put into it.
        QTest::addColumn<QString>("preview");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no page") << "preview.png" << 2 << "--preview must be PAGE:OUT.png";
        QTest::newRow("page 0") << "0:preview.png" << 2 << "--preview must be PAGE:OUT.png";
        // A page with no file name fails on the .png rule.
        QTest::newRow("no picture name") << "1:" << 2 << "must end in .png";
        QTest::newRow("not a PNG") << "1:preview.jpg" << 2 << "must end in .png";
        // The fixture has three pages, so page 4 fails the job with exit code 1 rather than being
        // rejected as an argument.
        QTest::newRow("page beyond the last") << "4:preview.png" << 1 << "Page 4 does not exist";
        // The subfolder "missing" is not created, so the PNG cannot be written.
        QTest::newRow("folder missing") << "1:missing/preview.png" << 1 << "Cannot write";
    }

    void commandLineErrors()
    {
        QFETCH(QString, preview);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString out = folder();
        const QString pdf = out + QStringLiteral("/source.pdf");
        writePdf(pdf, QList<Page>(3));
        const QStringList before = folderContents(out);
        // Each colon becomes ":<case folder>/": "4:preview.png" becomes "4:<out>/preview.png", and
        // a row with no colon, "preview.png", stays as it is.
        const CliRun::Result outcome = runCli({QStringLiteral("--preview"), preview.replace(QStringLiteral(":"), u':' + out + u'/'), pdf});
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QVERIFY(outcome.out.isEmpty());
        // No row, whether exit 1 or exit 2, may add a file.
        QCOMPARE(folderContents(out), before);
    }
};

QTEST_MAIN(TestPdfWatermarkPreview)
#include "tst_pdfwatermarkpreview.moc"
