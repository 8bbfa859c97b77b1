#include "clirun.h"
#include "joberror.h"
#include "pdffixtures.h"
#include "pdfwatermarkjob.h"
#include "placesealsjob.h"
#include "signingfixtures.h"
#include "signpdfjob.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace SigningFixtures;

// Stamping a signed PDF as an incremental update: the original bytes stay a prefix, the earlier
// signature still verifies for its revision (pdfsig with the test CA's database), qpdf --check
// is clean, and the pages look exactly as the full rewrite stamps them. The job, the placed
// seals and the command line; refusals where no sound update can be appended.
class TestIncrementalStamp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsTheSignatureValid_data();
    void keepsTheSignatureValid();
    void refusesWithoutWriting_data();
    void refusesWithoutWriting();
    void commandLine_data();
    void commandLine();

private:
    QString signedPdf(const QString &name, bool xrefStream, bool large = false);
    QString sealPicture();

    QTemporaryDir m_dir;
    std::unique_ptr<TestCa> m_ca;
};

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// "N G obj" of each page of the PDF, in page order.
QList<QByteArray> pageObjects(const QString &path)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    QList<QByteArray> objects;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle object = page.getObjectHandle();
        objects.append(QByteArray::number(object.getObjectID()) + ' ' + QByteArray::number(object.getGeneration()) + " obj");
    }
    return objects;
}

// What the stamped file must show: its start is the signed file, qpdf finds nothing wrong, and
// the signature verifies for the revision it signed, which is no longer the whole file.
void verifyIncremental(const QString &signedPath, const QString &out, const QString &nssDir)
{
    const QByteArray before = bytesOf(signedPath);
    const QByteArray after = bytesOf(out);
    QVERIFY(after.size() > before.size());
    QVERIFY2(after.startsWith(before), "the signed file's bytes must stay a prefix of the stamped file");
    // The update's cross-reference section has the form of the signed file's last one.
    const qsizetype lastXref = before.lastIndexOf("startxref");
    const bool xrefStream = !before.mid(before.mid(lastXref + 10).trimmed().split('\n').first().toLongLong(), 4).startsWith("xref");
    QCOMPARE(after.indexOf("/Type /XRef", before.size()) > 0, xrefStream);

    QString check;
    QVERIFY2(qpdfChecks(out, &check), qPrintable(check));
    QVERIFY2(!check.contains(QStringLiteral("WARNING")), qPrintable(check));

    const QString report = pdfsigReport(out, nssDir);
    QCOMPARE(report.count(QStringLiteral("Signature is Valid.")), 1);
    QVERIFY2(report.contains(QStringLiteral("Certificate is Trusted.")), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("Total document signed")), qPrintable(report));
}

} // namespace

void TestIncrementalStamp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_ca = std::make_unique<TestCa>();
    QVERIFY2(m_ca->isValid(), "the test CA could not be made with openssl and certutil");
}

// Three A4 pages signed by our own signing job on page 2; xrefStream: the source was rewritten by
// qpdf with object streams and a cross-reference stream first; large: it carries 66 MB of
// incompressible data, so that stamping reads it from its file instead of from memory.
QString TestIncrementalStamp::signedPdf(const QString &name, bool xrefStream, bool large)
{
    QString source = m_dir.filePath(name + QStringLiteral("-plain.pdf"));
    PdfFixtures::writePdf(source, {PdfFixtures::Page(), PdfFixtures::Page(), PdfFixtures::Page()});
    if (large) {
        const QString padded = m_dir.filePath(name + QStringLiteral("-large.pdf"));
        QPDF pdf;
        pdf.processFile(QFile::encodeName(source).constData());
        std::string noise(66 * 1024 * 1024, '\0');
        QRandomGenerator random(11);
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / sizeof(quint32));
        pdf.getRoot().replaceKey("/MarvessaTestPadding", QPDFObjectHandle::newStream(&pdf, noise));
        QPDFWriter writer(pdf, QFile::encodeName(padded).constData());
        writer.setCompressStreams(false);
        writer.write();
        source = padded;
    }
    if (xrefStream) {
        const QString streams = m_dir.filePath(name + QStringLiteral("-streams.pdf"));
        PdfFixtures::runs(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), source, streams});
        source = streams;
    }
    SignPdfOptions signing;
    signing.pdfPath = source;
    signing.outputPath = m_dir.filePath(name + QStringLiteral(".pdf"));
    signing.certificatePath = m_ca->p12();
    signing.password = kPassword;
    signing.sealPath = sealPicture();
    signing.page = 2;
    signing.offset = QPointF(60, 60);
    SignPdf(signing);
    return signing.outputPath;
}

// A red disc on a transparent square, 300 dpi: 236 px is 20 mm.
QString TestIncrementalStamp::sealPicture()
{
    return SigningFixtures::redDiscSeal(m_dir.filePath(QStringLiteral("seal.png")), 236);
}

void TestIncrementalStamp::keepsTheSignatureValid_data()
{
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<bool>("xrefStream");
    QTest::addColumn<bool>("large");
    QTest::newRow("text rows, classic cross-reference table") << QStringLiteral("text") << false << false;
    QTest::newRow("text rows, cross-reference stream") << QStringLiteral("text") << true << false;
    QTest::newRow("seal at a position, classic") << QStringLiteral("seal") << false << false;
    QTest::newRow("seal at a position, stream") << QStringLiteral("seal") << true << false;
    QTest::newRow("seal at a position, a source of 66 MB") << QStringLiteral("seal") << false << true;
    QTest::newRow("text, seal and cross-page strips, classic") << QStringLiteral("strips") << false << false;
    QTest::newRow("cross-page strips only, stream") << QStringLiteral("strips only") << true << false;
    QTest::newRow("placed seals on page 1, classic") << QStringLiteral("placed") << false << false;
    QTest::newRow("placed seals and cross-page seal, stream") << QStringLiteral("placed strips") << true << false;
}

// Each stamp written both ways from the same signed file: the incremental output keeps the
// signature and shows every page exactly as the full rewrite does, which loses it.
void TestIncrementalStamp::keepsTheSignatureValid()
{
    QFETCH(QString, stamp);
    QFETCH(bool, xrefStream);
    QFETCH(bool, large);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',');
    const QString signedPath = signedPdf(name, xrefStream, large);
    if (large)
        QVERIFY(QFileInfo(signedPath).size() > 64 * 1024 * 1024);
    const QString incrementalOut = m_dir.filePath(name + QStringLiteral("-incremental"));
    const QString rewriteOut = m_dir.filePath(name + QStringLiteral("-rewrite"));
    QVERIFY(QDir().mkpath(incrementalOut) && QDir().mkpath(rewriteOut));

    const auto write = [&](bool incremental) {
        const QString folder = incremental ? incrementalOut : rewriteOut;
        if (stamp.startsWith(QLatin1String("placed"))) {
            PlaceSealsOptions options;
            options.pdfPath = signedPath;
            options.outputFolder = folder;
            options.seals = {{1, QPointF(300, 500), sealPicture()}, {1, QPointF(50, 700), sealPicture(), QSizeF(30, 30)}};
            if (stamp.endsWith(QLatin1String("strips")))
                options.crossPageSealPath = sealPicture();
            options.incremental = incremental;
            return SaveStampedPdf(options).outputPath;
        }
        PdfWatermarkOptions options;
        options.pdfPath = signedPath;
        options.outputFolder = folder;
        options.mode = stamp == QLatin1String("text") ? PdfWatermarkMode::Text
                       : stamp == QLatin1String("seal") ? PdfWatermarkMode::Seal
                                                        : PdfWatermarkMode::TextAndSeal;
        options.text = QStringLiteral("仅供本项目投标使用");
        options.color = QColor(0, 0, 200);
        options.fontFamily = QStringLiteral("SimHei");
        options.sealPath = sealPicture();
        options.position = SealPosition::BottomRight;
        options.crossPage = stamp.startsWith(QLatin1String("strips"));
        options.crossPageOnly = stamp == QLatin1String("strips only");
        options.incremental = incremental;
        options.allowSigned = !incremental;
        return StampPdfFile(options).outputPath;
    };
    const QString incremental = write(true);
    const QString rewritten = write(false);

    verifyIncremental(signedPath, incremental, m_ca->nssDir());
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!pdfsigReport(rewritten, m_ca->nssDir()).contains(QStringLiteral("Signature is Valid.")),
             "the full rewrite is what breaks the signature");

    bool stamped = false;
    for (int page = 1; page <= 3; ++page) {
        const QImage shown = PdfFixtures::render(incremental, page, 50);
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, PdfFixtures::render(rewritten, page, 50));
        stamped = stamped || shown != PdfFixtures::render(signedPath, page, 50);
    }
    QVERIFY2(stamped, "the stamp must show");

    // Placed seals on page 1 alone change page 1 alone: the other pages stay the signed revision's.
    if (stamp == QLatin1String("placed")) {
        // From the signed file's last line end on, so that each object starts after a line end.
        const QByteArray update = bytesOf(incremental).mid(bytesOf(signedPath).size() - 1);
        const QList<QByteArray> pages = pageObjects(signedPath);
        QVERIFY(update.contains(QByteArray('\n' + pages.at(0))));
        QVERIFY(!update.contains(QByteArray('\n' + pages.at(1))));
        QVERIFY(!update.contains(QByteArray('\n' + pages.at(2))));
    }
}

void TestIncrementalStamp::refusesWithoutWriting_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("incremental");
    QTest::addColumn<JobError::Kind>("kind");
    QTest::newRow("certified, no changes: incremental") << QStringLiteral("certified") << QStringLiteral("watermark") << true
                                                        << JobError::Kind::ChangesForbidden;
    QTest::newRow("certified, no changes: rewrite") << QStringLiteral("certified") << QStringLiteral("watermark") << false
                                                    << JobError::Kind::ChangesForbidden;
    QTest::newRow("certified, no changes: placed seals, incremental") << QStringLiteral("certified") << QStringLiteral("placed")
                                                                      << true << JobError::Kind::ChangesForbidden;
    QTest::newRow("certified, no changes: placed seals, rewrite") << QStringLiteral("certified") << QStringLiteral("placed")
                                                                  << false << JobError::Kind::ChangesForbidden;
    QTest::newRow("encrypted signed file: incremental") << QStringLiteral("encrypted") << QStringLiteral("watermark") << true
                                                        << JobError::Kind::Encrypted;
    QTest::newRow("encrypted signed file: placed seals, incremental") << QStringLiteral("encrypted") << QStringLiteral("placed")
                                                                      << true << JobError::Kind::Encrypted;
    QTest::newRow("repaired signed file: incremental") << QStringLiteral("repaired") << QStringLiteral("watermark") << true
                                                       << JobError::Kind::Damaged;
}

void TestIncrementalStamp::refusesWithoutWriting()
{
    QFETCH(QString, source);
    QFETCH(QString, job);
    QFETCH(bool, incremental);
    QFETCH(JobError::Kind, kind);
    QTemporaryDir outDir;
    QString pdf = m_dir.filePath(
        QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',').remove(u':') + QStringLiteral(".pdf"));
    PdfFixtures::writePdf(pdf, {PdfFixtures::Page(), PdfFixtures::Page()});
    if (source == QLatin1String("certified")) {
        certifyWithoutChanges(pdf);
    } else if (source == QLatin1String("encrypted")) {
        PdfFixtures::markPdf(pdf, PdfFixtures::Mark::SignedField);
        const QString encrypted = pdf + QStringLiteral(".encrypted.pdf");
        QVERIFY(PdfFixtures::runs(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"),
                                                          QStringLiteral("256"), QStringLiteral("--"), pdf, encrypted}));
        pdf = encrypted;
    } else {
        // Signed, then its last startxref pointed a few bytes off: qpdf reads it by repairing it.
        pdf = signedPdf(QStringLiteral("repaired"), false);
        breakStartXref(pdf);
        if (QTest::currentTestFailed())
            return;
    }
    const QByteArray before = bytesOf(pdf);

    try {
        if (job == QLatin1String("placed")) {
            PlaceSealsOptions options;
            options.pdfPath = pdf;
            options.outputFolder = outDir.path();
            options.seals = {{1, QPointF(100, 100), sealPicture()}};
            options.incremental = incremental;
            SaveStampedPdf(options);
        } else {
            PdfWatermarkOptions options;
            options.pdfPath = pdf;
            options.outputFolder = outDir.path();
            options.text = QStringLiteral("copy");
            options.incremental = incremental;
            options.allowSigned = !incremental;
            StampPdfFile(options);
        }
        QFAIL("stamping must be refused");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(error.path(), pdf);
    }
    QCOMPARE(filesIn(outDir.path()), QStringList());
    QCOMPARE(bytesOf(pdf), before);
}

void TestIncrementalStamp::commandLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("pdf-watermark") << QStringLiteral("pdf-watermark");
    QTest::newRow("pdf-watermark --folder") << QStringLiteral("pdf-watermark --folder");
    QTest::newRow("pdf-place-seals") << QStringLiteral("pdf-place-seals");
}

// --incremental stamps the signed file as an update that keeps the signature; without it the
// watermark is refused with the way out named, and a certified file allowing no changes is
// refused either way, with the exit code of a failed job.
void TestIncrementalStamp::commandLine()
{
    QFETCH(QString, command);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).remove(u'-').remove(u' ');
    QTemporaryDir work;
    const QString signedPath = work.filePath(name + QStringLiteral(".pdf"));
    QVERIFY(QFile::copy(signedPdf(name, false), signedPath));
    const QString certified = m_dir.filePath(name + QStringLiteral("-certified.pdf"));
    PdfFixtures::writePdf(certified, {PdfFixtures::Page()});
    certifyWithoutChanges(certified);
    const QString out = work.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));

    const auto arguments = [&](const QString &pdf, const QStringList &extra) {
        QStringList list{command.section(u' ', 0, 0), QStringLiteral("--out"), out};
        if (command.startsWith(QLatin1String("pdf-place-seals")))
            list += {QStringLiteral("--seal"), sealPicture(), QStringLiteral("--at"), QStringLiteral("1:100:100")};
        list += extra;
        if (command.endsWith(QLatin1String("--folder")))
            list += {QStringLiteral("--folder"), QFileInfo(pdf).absolutePath()};
        else
            list += pdf;
        return list;
    };

    if (command == QLatin1String("pdf-watermark")) {
        const CliRun::Result refused = CliRun::run(arguments(signedPath, {}));
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QLatin1String("--incremental")), qPrintable(refused.err));
        QCOMPARE(filesIn(out), QStringList());
    }

    const CliRun::Result stamped = CliRun::run(arguments(signedPath, {QStringLiteral("--incremental")}));
    QVERIFY2(stamped.exitCode == 0, qPrintable(stamped.err));
    QCOMPARE(stamped.outLines().size(), 1);
    verifyIncremental(signedPath, stamped.outLines().constFirst(), m_ca->nssDir());

    if (command.endsWith(QLatin1String("--folder")))
        return; // the folder holds no certified file
    // Placed seals need no leave to rewrite a signed file.
    const QStringList rewrite = command == QLatin1String("pdf-place-seals") ? QStringList() : QStringList{QStringLiteral("--allow-signed")};
    for (const QStringList &mode : {QStringList{QStringLiteral("--incremental")}, rewrite}) {
        QVERIFY(QDir(out).removeRecursively() && QDir().mkpath(out));
        const CliRun::Result refused = CliRun::run(arguments(certified, mode));
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.lastErrLine().contains(QLatin1String("allows no changes")), qPrintable(refused.err));
        QCOMPARE(filesIn(out), QStringList());
    }
}

QTEST_MAIN(TestIncrementalStamp)
#include "tst_incrementalstamp.moc"
