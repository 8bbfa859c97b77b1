#include "joberror.h"
#include "pdffixtures.h"
#include "pdfpagerenderer.h"
#include "pdftoimagesjob.h"
#include "pdfwatermarkjob.h"
#include "placesealsjob.h"
#include "stamping/pagesizes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace PdfFixtures;

// Every way the PDF jobs read pages, over PDFs damaged in the ways users meet: each ends with an
// error, nothing written. A page tree that loops kept QtPdf busy for ever: a hang here is a
// failure by the test's time limit.

namespace {

// The error an entry point gave for the PDF, in English; empty when it gave none.
using EntryPoint = std::function<QString(const QString &pdf, const QString &out, const QString &seal)>;

QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const JobError &error) {
        return error.message();
    }
    return {};
}

QString stamp(const QString &pdf, const QString &out, const QString &)
{
    PdfWatermarkOptions options;
    options.pdfPath = pdf;
    options.text = QStringLiteral("仅用来投标使用");
    options.outputFolder = out;
    return errorOf([&] { StampPdfFile(options); });
}

QString placeSeals(const QString &pdf, const QString &out, const QString &seal)
{
    PlaceSealsOptions options;
    options.pdfPath = pdf;
    options.seals = {{1, QPointF(50, 50), seal}};
    options.crossPageSealPath = seal;
    options.outputFolder = out;
    return errorOf([&] { SaveStampedPdf(options); });
}

QString preview(const QString &pdf, const QString &, const QString &)
{
    PdfWatermarkOptions options;
    options.pdfPath = pdf;
    options.text = QStringLiteral("仅用来投标使用");
    return errorOf([&] { PreviewPdfPage(options, 1); });
}

QString pageCount(const QString &pdf, const QString &, const QString &)
{
    // The PDF page's chooser keeps its last page for a file without a page count.
    return PdfPageCount(pdf) < 1 ? QStringLiteral("no page count") : QString();
}

QString renderPage(const QString &pdf, const QString &, const QString &)
{
    return errorOf([&] { PdfPageRenderer(pdf).render(1, 72); });
}

// The flexible-stamping window reads the page sizes when it opens a PDF; it shows its own
// message when they cannot be read.
QString stampingWindow(const QString &pdf, const QString &, const QString &)
{
    PageSizes sizes;
    return sizes.open(pdf) ? QString() : QStringLiteral("not opened");
}

QString toImages(const QString &pdf, const QString &, const QString &)
{
    PdfToImagesOptions options;
    options.pdfPath = pdf;
    options.quality = 0;
    options.lastPage = 0;
    return errorOf([&] { ConvertPdfToImages(options); });
}

} // namespace

class TestDamagedPdfs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_seal;
    QList<std::pair<QString, QString>> m_pdfs;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(QStringLiteral("pdfs")));
        m_pdfs = writeDamagedPdfs(m_dir.filePath(QStringLiteral("pdfs")));
        m_seal = writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 120, 120, 96, {Qt::red});
    }

    void everyEntryPointRefuses_data()
    {
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<EntryPoint>("entryPoint");
        const QList<std::pair<const char *, EntryPoint>> entryPoints = {
            {"page count", EntryPoint(pageCount)}, {"render", EntryPoint(renderPage)}, {"stamp", EntryPoint(stamp)},
            {"preview", EntryPoint(preview)}, {"place seals", EntryPoint(placeSeals)}, {"to images", EntryPoint(toImages)},
            {"stamping window", EntryPoint(stampingWindow)},
        };
        for (const auto &[name, path] : std::as_const(m_pdfs)) {
            for (const auto &[entry, call] : entryPoints)
                QTest::addRow("%s, %s", qPrintable(name), entry) << path << call;
        }
    }

    // Each refuses with an error; nothing is written beside the PDF or into the output folder.
    void everyEntryPointRefuses()
    {
        QFETCH(QString, pdf);
        QFETCH(EntryPoint, entryPoint);
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const QStringList before = QDir(QFileInfo(pdf).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const QString error = entryPoint(pdf, out, m_seal);
        QVERIFY2(!error.isEmpty(), "no error");
        QVERIFY2(error == QLatin1String("no page count") || error == QLatin1String("not opened") || error.contains(pdf),
                 qPrintable(error));
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(QFileInfo(pdf).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // A page tree that loops is refused with the same message wherever it is read, the one the
    // stamping job gives.
    void loopsGiveTheStampingMessage_data()
    {
        QTest::addColumn<QString>("pdf");
        for (const auto &[name, path] : std::as_const(m_pdfs)) {
            if (name.contains(QLatin1String("loop")) || name.contains(QLatin1String("own-kid")))
                QTest::newRow(qPrintable(name)) << path;
        }
    }

    void loopsGiveTheStampingMessage()
    {
        QFETCH(QString, pdf);
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        const QString stamping = stamp(pdf, out, m_seal);
        QVERIFY2(stamping.contains(QLatin1String("damaged")), qPrintable(stamping));
        QCOMPARE(renderPage(pdf, out, m_seal), stamping);
        QCOMPARE(toImages(pdf, out, m_seal), stamping);
        QCOMPARE(placeSeals(pdf, out, m_seal), stamping);
        QCOMPARE(preview(pdf, out, m_seal), stamping);
    }
};

QTEST_MAIN(TestDamagedPdfs)
#include "tst_damagedpdfs.moc"
