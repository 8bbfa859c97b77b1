/*
 * These tests check that PreviewPictureWatermark returns the watermark job's output scaled down,
 * built from the first picture the job would take, with nothing written beside the source. They
 * also check that failures come out as the expected JobError kinds, and that the command line's
 * --preview option writes that same picture. Each case makes fresh folders through folder(), fills
 * them with gradient pictures from scenery, and judges closeness with difference. m_dir and
 * m_serial are the only state the cases share.
 */
#include "clirun.h"
#include "docxfixture.h"
#include "imagewatermarkjob.h"
#include "joberror.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// QTest::addColumn and QFETCH need these enum types registered as metatypes to carry them in data
// rows.
Q_DECLARE_METATYPE(JobError::Kind)
Q_DECLARE_METATYPE(ImageWatermarkMode)

namespace {

// A picture with something to scale: a diagonal gradient with a dark frame, at a resolution.
QImage scenery(int width, int height, double dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(40, 120, 200));
    gradient.setColorAt(1, QColor(230, 200, 90));
    painter.fillRect(image.rect(), gradient);
    // The frame's pen scales with the width: a 2400-pixel-wide picture gets a 48-pixel line.
    painter.setPen(QPen(Qt::darkGreen, width / 50.0));
    // The frame is inset by a twentieth on each side, e.g. 120 and 80 pixels for 2400 × 1600.
    painter.drawRect(image.rect().adjusted(width / 20, height / 20, -width / 20, -height / 20));
    painter.end();
    // Qt stores resolution per metre: 96 dpi / 0.0254 is 3779.5, which rounds to 3780.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

QString save(const QImage &image, const QString &path)
{
    // The format follows the path's suffix, and quality 100 keeps JPEG fixtures near their pixels;
    // qFatal ends the whole run rather than letting a case go on without its file.
    if (!image.save(path, nullptr, 100))
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// How far two pictures of one size are apart: the mean channel difference, the share of pixels
// that differ visibly, and the share that differ by more than the smoothing of an edge explains.
struct Difference
{
    // Mean of the per-pixel largest channel difference, 0 … 255; the two shares run 0 … 1.
    double mean = 0;
    double visibleShare = 0;
    double farShare = 0;
};

Difference difference(const QImage &first, const QImage &second)
{
    // Both are converted to one format so pixel() compares like with like; callers pass pictures
    // of one size.
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    qint64 visible = 0;
    qint64 far = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Each pixel counts its worst channel: differences of 10, 30 and 5 give 30, which is
            // visible (over 16) but not far (over 64).
            const int channel = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            sum += channel;
            visible += channel > 16;
            far += channel > 64;
        }
    }
    const double pixels = double(a.width()) * a.height();
    return {sum / pixels, visible / pixels, far / pixels};
}

QStringList folderContents(const QString &folder)
{
    // Hidden entries are listed too, so any file a preview writes shows up when the listings
    // before and after are compared.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The preview of a picture is the job's output, scaled: the same drawing code on a scaled copy.
class TestImageWatermarkPreview : public QObject
{
    Q_OBJECT

private:
    // One temporary directory for the whole test object; m_serial numbers its subfolders case1,
    // case2 and so on.
    QTemporaryDir m_dir;
    int m_serial = 0;

    QString folder()
    {
        // Each call makes a new folder, so no case sees another case's files.
        const QString path = m_dir.filePath(QStringLiteral("case%1").arg(++m_serial));
        QDir().mkpath(path);
        return path;
    }

    QString seal(const QString &folder)
    {
        // A red ellipse on a transparent 180 × 120 picture stands in as the seal.
        QImage image(180, 120, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setBrush(Qt::red);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(image.rect());
        painter.end();
        return save(image, folder + QStringLiteral("/seal.png"));
    }

    CliRun::Result runCli(const QStringList &arguments)
    {
        // Every command-line run is prefixed with the image-watermark subcommand.
        return CliRun::run(QStringList{QStringLiteral("image-watermark")} + arguments);
    }

private slots:
    // position indexes SealPositionsInOrder(); angle and rows shape the text rows.
    void previewIsTheOutputScaled_data()
    {
        QTest::addColumn<ImageWatermarkMode>("mode");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("position");
        QTest::newRow("text at 45 degrees, scaled to 1000") << ImageWatermarkMode::Text << QSize(2400, 1600) << 96.0 << 45.0 << 3 << 2;
        QTest::newRow("text at -20 degrees, 6 rows, 300 dpi, tall") << ImageWatermarkMode::Text << QSize(1500, 2600) << 300.0 << -20.0 << 6 << 2;
        QTest::newRow("text, small picture kept whole") << ImageWatermarkMode::Text << QSize(640, 480) << 72.0 << 30.0 << 2 << 2;
        QTest::newRow("seal top right, scaled") << ImageWatermarkMode::Seal << QSize(2000, 1400) << 96.0 << 45.0 << 3 << 1;
        QTest::newRow("seal bottom left, small picture kept whole") << ImageWatermarkMode::Seal << QSize(700, 500) << 96.0 << 45.0 << 3 << 3;
    }

    void previewIsTheOutputScaled()
    {
        QFETCH(ImageWatermarkMode, mode);
        QFETCH(QSize, size);
        QFETCH(double, dpi);
        QFETCH(double, angle);
        QFETCH(int, rows);
        QFETCH(int, position);
        // The seal is written into the output folder, not the source, so the source holds only
        // picture.png and the job yields exactly one output.
        const QString source = folder();
        const QString out = folder();
        save(scenery(size.width(), size.height(), dpi), source + QStringLiteral("/picture.png"));
        ImageWatermarkOptions options;
        options.mode = mode;
        options.angle = angle;
        options.rows = rows;
        options.color = QColor(200, 0, 0);
        options.sealPath = seal(out);
        options.position = SealPositionsInOrder().at(position);

        const QImage preview = PreviewPictureWatermark(source, options);
        const ImageWatermarkResult result = WatermarkImagesInFolder(source, out, options);
        QCOMPARE(result.outputs.size(), 1);
        const QImage output(result.outputs.first());
        // boundedTo keeps small pictures whole: 640 × 480 stays as it is, while 2400 × 1600 is
        // fitted into the square to 1000 wide by about 667 high.
        const QImage expected = output.scaled(QSize(kPicturePreviewSide, kPicturePreviewSide).boundedTo(output.size()),
                                              Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(preview.size(), expected.size());
        QVERIFY(std::max(preview.width(), preview.height()) <= kPicturePreviewSide);

        // The watermark is there, and it is the output's.
        const QImage bare = QImage(source + QStringLiteral("/picture.png"))
                                .scaled(expected.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Difference fromBare = difference(preview, bare);
        const Difference fromOutput = difference(preview, expected);
        // At least 0.2 % of the preview's pixels must differ strongly from the bare picture, so a
        // watermark really was drawn.
        QVERIFY2(fromBare.farShare > 0.002, qPrintable(QString::number(fromBare.farShare)));
        // Glyph edges smoothed at another size differ a little; a row or a seal out of place
        // would differ as much as the bare picture does.
        QVERIFY2(fromOutput.farShare < fromBare.farShare / 10 && fromOutput.mean < fromBare.mean / 3,
                 qPrintable(QStringLiteral("mean %1 (bare %2), far %3 (bare %4)")
                                .arg(fromOutput.mean).arg(fromBare.mean).arg(fromOutput.farShare).arg(fromBare.farShare)));
    }

    // The picture previewed is the first the job would do: by name in a folder, the first of the
    // media pictures in a .docx, the file itself otherwise; nothing is written anywhere near.
    void previewsTheFirstPicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow(".docx") << "docx";
        QTest::newRow("picture") << "picture";
    }

    void previewsTheFirstPicture()
    {
        QFETCH(QString, kind);
        const QString place = folder();
        // The first and other pictures differ in size, so the preview's size alone shows which one
        // was chosen.
        const QImage first = scenery(300, 200, 96);
        const QImage other(120, 400, QImage::Format_RGB32);
        QString source;
        if (kind == QLatin1String("folder")) {
            save(other, place + QStringLiteral("/b.png"));
            // a.jpg comes before b.png by name; 0.bmp would come first but is a kind the job
            // skips.
            save(first, place + QStringLiteral("/a.jpg"));
            save(other, place + QStringLiteral("/0.bmp")); // not a kind the folder job does
            source = place;
        } else if (kind == QLatin1String("docx")) {
            source = place + QStringLiteral("/tender.docx");
            // The expected size is image2.png's, so neither name order (image1.png) nor PNG bytes
            // under a .gif name (image9.gif) decide the pick.
            QVERIFY(DocxFixture::write(source, {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                                                {QStringLiteral("word/media/image9.gif"), encoded(other, "png")},
                                                {QStringLiteral("word/media/image2.png"), encoded(first, "png")},
                                                {QStringLiteral("word/media/image1.png"), encoded(other, "png")}}));
        } else {
            source = save(first, place + QStringLiteral("/photo.png"));
        }
        ImageWatermarkOptions options;
        options.mode = ImageWatermarkMode::Seal;
        // The seal lives in the test directory's root, outside place, so it cannot change the
        // listing compared below.
        options.sealPath = seal(m_dir.path());
        const QStringList before = folderContents(place);
        QCOMPARE(PreviewPictureWatermark(source, options).size(), first.size());
        QCOMPARE(folderContents(place), before);
    }

    void failures_data()
    {
        using Kind = JobError::Kind;
        QTest::addColumn<QString>("kind");
        QTest::addColumn<JobError::Kind>("error");
        QTest::newRow("nothing there") << "missing" << Kind::NotFound;
        QTest::newRow("folder without pictures") << "empty folder" << Kind::NothingToProcess;
        QTest::newRow(".docx without pictures") << "empty docx" << Kind::NothingToProcess;
        QTest::newRow("not a .docx") << "bad docx" << Kind::Damaged;
        QTest::newRow("not a picture") << "bad picture" << Kind::PictureUnreadable;
        QTest::newRow("seal unreadable") << "no seal" << Kind::PictureUnreadable;
    }

    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(JobError::Kind, error);
        const QString place = folder();
        // The default source is the new folder itself, which stays empty for the "empty folder"
        // row.
        QString source = place;
        if (kind == QLatin1String("missing")) {
            source = place + QStringLiteral("/gone");
        } else if (kind == QLatin1String("empty docx")) {
            source = place + QStringLiteral("/empty.docx");
            QVERIFY(DocxFixture::write(source, {{QStringLiteral("word/document.xml"), "<w:document/>"}}));
        } else if (kind == QLatin1String("bad docx") || kind == QLatin1String("bad picture")) {
            source = place + (kind == QLatin1String("bad docx") ? QStringLiteral("/x.docx") : QStringLiteral("/x.png"));
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("neither a package nor a picture");
        } else if (kind == QLatin1String("no seal")) {
            // A readable source picture makes sure the error comes from the seal and not from the
            // input.
            save(scenery(50, 50, 96), place + QStringLiteral("/a.png"));
        }
        ImageWatermarkOptions options;
        if (kind == QLatin1String("no seal")) {
            options.mode = ImageWatermarkMode::Seal;
            options.sealPath = place + QStringLiteral("/seal.png");
            QFile seal(options.sealPath);
            QVERIFY(seal.open(QIODevice::WriteOnly));
            seal.write("not a picture");
        }
        // Only a JobError counts; returning normally fails the case.
        try {
            PreviewPictureWatermark(source, options);
            QFAIL("no error");
        } catch (const JobError &failure) {
            QCOMPARE(failure.kind(), error);
        }
    }

    // --preview OUT.png writes the preview of the first picture and nothing else, needs no
    // --out, and prints OUT.png.
    void commandLinePreview()
    {
        const QString source = folder();
        save(scenery(1600, 1200, 96), source + QStringLiteral("/a.png"));
        // A non-ASCII file name outside the source folder checks path handling and keeps the
        // source listing unchanged.
        const QString picture = m_dir.filePath(QStringLiteral("预览.png"));
        const QStringList before = folderContents(source);
        const CliRun::Result outcome = runCli({QStringLiteral("--angle"), QStringLiteral("10"), QStringLiteral("--rows"),
                                               QStringLiteral("4"), QStringLiteral("--folder"), source,
                                               QStringLiteral("--preview"), picture});
        QCOMPARE(outcome.exitCode, 0);
        // Standard output must be exactly the written path and a newline.
        QCOMPARE(outcome.out, picture + u'\n');
        QCOMPARE(folderContents(source), before);
        ImageWatermarkOptions options;
        options.angle = 10;
        options.rows = 4;
        // An in-process preview with the same angle and rows is the reference; the other options
        // keep their defaults on both sides.
        const QImage expected = PreviewPictureWatermark(source, options);
        const QImage written(picture);
        // 1600 × 1200 fitted into the preview square gives 1000 × 750.
        QCOMPARE(written.size(), QSize(1000, 750));
        // A visible share of 0 means no pixel of the written file differs from the reference by
        // more than 16 in any channel.
        QCOMPARE(difference(written, expected).visibleShare, 0.0);
    }

    void commandLineErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Argument errors exit with 2, failures of the job itself with 1.
        QTest::newRow("not a PNG name") << QStringList{QStringLiteral("--folder"), QStringLiteral("SOURCE"), QStringLiteral("--preview"), QStringLiteral("p.jpg")} << 2 << "must end in .png";
        QTest::newRow("no input") << QStringList{QStringLiteral("--preview"), QStringLiteral("p.png")} << 2 << "exactly one";
        QTest::newRow("folder without pictures") << QStringList{QStringLiteral("--folder"), QStringLiteral("EMPTY"), QStringLiteral("--preview"), QStringLiteral("p.png")} << 1 << "no JPEG or PNG picture";
        QTest::newRow("missing picture") << QStringList{QStringLiteral("SOURCE/none.png"), QStringLiteral("--preview"), QStringLiteral("p.png")} << 1 << "Cannot find";
    }

    void commandLineErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString source = folder();
        save(scenery(100, 100, 96), source + QStringLiteral("/a.png"));
        const QString empty = folder();
        const QString output = folder();
        for (QString &argument : arguments) {
            // The placeholders become per-case folders, and p.* names are moved into the output
            // folder, which must stay empty whatever the error.
            argument.replace(QStringLiteral("SOURCE"), source).replace(QStringLiteral("EMPTY"), empty);
            if (argument.startsWith(QLatin1String("p.")))
                argument = output + u'/' + argument;
        }
        const CliRun::Result outcome = runCli(arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QVERIFY(folderContents(output).isEmpty());
    }
};

QTEST_MAIN(TestImageWatermarkPreview)
#include "tst_imagewatermarkpreview.moc"
