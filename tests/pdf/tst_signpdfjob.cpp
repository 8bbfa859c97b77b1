/*
 * Calls SignPdf directly and checks each result with outside tools. qpdf checks the structure,
 * pdfsig with the test CA's NSS database checks validity and trust, and a CMS print checks the
 * signed attributes. Each slot builds a source with sourcePdf and must call sealPicture first,
 * because options() points sealPath at the seal.png it writes. Signing is expected to append an
 * incremental update, so the source bytes stay a prefix of the output. Refused jobs must throw a
 * JobError of the expected kind and leave their output folder empty.
 */
#include "joberror.h"
#include "pdffixtures.h"
#include "signingfixtures.h"
#include "signpdfjob.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace SigningFixtures;

// Signing PDFs with a certificate, checked by independent verifiers: pdfsig (poppler and NSS)
// with a database that trusts the test CA, qpdf --check, and openssl's view of the CMS.
class TestSignPdfJob : public QObject
{
    Q_OBJECT

private slots:
    // Builds the test CA once. Every slot signs with its certificates through m_ca.
    void initTestCase();
    void signsAsIncrementalUpdate_data();
    void signsAsIncrementalUpdate();
    void laterSignatureKeepsEarlierValid();
    void signsAFileSignedByAnotherTool();
    void changedByteIsReported();
    void sealIsTheVisibleAppearance();
    void refusesWithoutWriting_data();
    void refusesWithoutWriting();

private:
    QString sourcePdf(const QString &name, bool xrefStream, int rotate = 0);
    QString sealPicture();
    SignPdfOptions options(const QString &pdf, const QString &out) const;

    QTemporaryDir m_dir;
    std::unique_ptr<TestCa> m_ca;
};

void TestSignPdfJob::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_ca = std::make_unique<TestCa>();
    QVERIFY2(m_ca->isValid(), "the test CA could not be made with openssl and certutil");
}

// Two pages; xrefStream: rewritten by qpdf with object streams and a cross-reference stream.
QString TestSignPdfJob::sourcePdf(const QString &name, bool xrefStream, int rotate)
{
    // The plain file is always written. With xrefStream it also becomes qpdf's input for the
    // rewritten copy.
    const QString plain = m_dir.filePath(name + QStringLiteral("-plain.pdf"));
    PdfFixtures::Page page;
    page.rotate = rotate;
    PdfFixtures::writePdf(plain, {page, page});
    if (!xrefStream)
        return plain;
    const QString streams = m_dir.filePath(name + QStringLiteral(".pdf"));
    PdfFixtures::runs(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), plain, streams});
    return streams;
}

// A red disc on a transparent square, 300 dpi: 118 px is 10 mm.
QString TestSignPdfJob::sealPicture()
{
    // Writes seal.png, the file options() names as sealPath. Without this call first, SignPdf
    // would have no seal picture to read.
    return SigningFixtures::redDiscSeal(m_dir.filePath(QStringLiteral("seal.png")), 118);
}

SignPdfOptions TestSignPdfJob::options(const QString &pdf, const QString &out) const
{
    // The defaults every slot starts from. Each slot changes only the field its case is about.
    SignPdfOptions options;
    options.pdfPath = pdf;
    options.outputPath = out;
    options.certificatePath = m_ca->p12();
    options.password = kPassword;
    options.sealPath = m_dir.filePath(QStringLiteral("seal.png"));
    // Page 2 of the two-page sources. Setting page 3 in refusesWithoutWriting is what makes
    // PagesMissing.
    options.page = 2;
    // The offset counts down and right from the top-left corner of the page as shown.
    // sealIsTheVisibleAppearance checks this in pixels at 72 dpi.
    options.offset = QPointF(400, 600);
    options.reason = QStringLiteral("投标文件签章");
    options.location = QStringLiteral("北京");
    return options;
}

void TestSignPdfJob::signsAsIncrementalUpdate_data()
{
    QTest::addColumn<bool>("xrefStream");
    QTest::addColumn<bool>("legacyP12");
    QTest::newRow("classic cross-reference table") << false << false;
    QTest::newRow("cross-reference stream") << true << false;
    QTest::newRow("legacy RC2/3DES PKCS#12") << false << true;
}

void TestSignPdfJob::signsAsIncrementalUpdate()
{
    QFETCH(bool, xrefStream);
    QFETCH(bool, legacyP12);
    sealPicture();
    // The data tag becomes a file name with spaces turned into hyphens and slashes dropped.
    // Example: "legacy RC2/3DES PKCS#12" gives legacy-RC23DES-PKCS#12.
    const QString source = sourcePdf(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u'/'), xrefStream);
    const QString out = source + QStringLiteral(".signed.pdf");
    SignPdfOptions job = options(source, out);
    if (legacyP12)
        job.certificatePath = m_ca->legacyP12();
    // Read before signing, so both the prefix check and the unchanged-source check compare against
    // the original bytes.
    const QByteArray before = bytesOf(source);

    const SignPdfResult result = SignPdf(job);
    QCOMPARE(result.outputPath, out);
    QCOMPARE(result.signerName, QStringLiteral("Tender Signer signer"));

    const QByteArray after = bytesOf(out);
    QVERIFY(after.size() > before.size());
    // The original bytes are kept as a prefix: the signature is appended as an update rather than
    // rewriting the file.
    QVERIFY2(after.startsWith(before), "the original bytes must stay a prefix of the signed file");
    // The source file itself must be untouched after signing.
    QCOMPARE(bytesOf(source), before);
    // The update's cross-reference section has the original's form.
    QCOMPARE(after.indexOf("/Type /XRef", before.size()) > 0, xrefStream);

    QString check;
    QVERIFY2(qpdfChecks(out, &check), qPrintable(check));
    // qpdf may pass a file yet still warn. Any warning fails the row too.
    QVERIFY2(!check.contains(QStringLiteral("WARNING")), qPrintable(check));

    const QString report = pdfsigReport(out, m_ca->nssDir());
    QVERIFY2(report.contains(QStringLiteral("Signature is Valid.")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Certificate is Trusted.")), qPrintable(report));
    // This signature covers the whole file as written.
    QVERIFY2(report.contains(QStringLiteral("Total document signed")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Signature Type: ETSI.CAdES.detached")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Signing Hash Algorithm: SHA-256")), qPrintable(report));

    const QString cms = cmsPrint(out, 0);
    QVERIFY2(cms.contains(QStringLiteral("contentType (1.2.840.113549.1.9.3)")), qPrintable(cms));
    QVERIFY2(cms.contains(QStringLiteral("messageDigest (1.2.840.113549.1.9.4)")), qPrintable(cms));
    QVERIFY2(cms.contains(QStringLiteral("1.2.840.113549.1.9.16.2.47")), qPrintable(cms)); // signing-certificate-v2
    // The signed attributes must not include a signingTime attribute.
    QVERIFY2(!cms.contains(QStringLiteral("signingTime")), qPrintable(cms));
    QVERIFY2(cms.contains(QStringLiteral("CN=Marvessa Test CA")), "the chain travels with the signature");
}

void TestSignPdfJob::laterSignatureKeepsEarlierValid()
{
    sealPicture();
    const QString source = sourcePdf(QStringLiteral("twice"), true);
    const QString once = m_dir.filePath(QStringLiteral("once.pdf"));
    const QString twice = m_dir.filePath(QStringLiteral("twice-signed.pdf"));
    // First signature: page 2 at the default offset, with the main certificate. Its output is the
    // input of the second signing.
    SignPdf(options(source, once));
    // Another signer: pdfsig 22.12 checks one certificate only once per run and reports a
    // second signature by the same certificate as "Unknown issue", also for poppler's own.
    SignPdfOptions second = options(once, twice);
    second.certificatePath = m_ca->secondP12();
    second.page = 1;
    // The second seal goes on page 1 by position rather than by offset.
    second.position = SealPosition::BottomRight;
    SignPdf(second);

    QVERIFY(bytesOf(twice).startsWith(bytesOf(once)));
    QVERIFY(qpdfChecks(twice));
    const QString report = pdfsigReport(twice, m_ca->nssDir());
    // Exactly two of each, so neither signature may be reported invalid or untrusted.
    QCOMPARE(report.count(QStringLiteral("Signature is Valid.")), 2);
    QCOMPARE(report.count(QStringLiteral("Certificate is Trusted.")), 2);
    // Only the last signature covers the whole file; the first covers its revision.
    const qsizetype second_ = report.indexOf(QStringLiteral("Signature #2"));
    QVERIFY2(second_ > 0, qPrintable(report));
    QVERIFY2(!report.left(second_).contains(QStringLiteral("Total document signed")), qPrintable(report));
    QVERIFY2(report.mid(second_).contains(QStringLiteral("Total document signed")), qPrintable(report));
    // Two fields with their own names, UTF-16BE hex strings.
    const QByteArray bytes = bytesOf(twice);
    for (const char *name : {"Signature1", "Signature2"}) {
        // Field names are expected as UTF-16BE hex with the FEFF byte-order mark. Example: "S" is
        // 0x53, written as 0053, so "Signature1" starts FEFF0053.
        QByteArray hex = "FEFF";
        for (const char *c = name; *c; ++c)
            hex += QByteArray::number(int(*c), 16).rightJustified(4, '0').toUpper();
        QVERIFY2(bytes.contains(QByteArray("/T <" + hex + ">")), name);
    }
}

// A bid that poppler signed first: its signature field, form and cross-reference section are
// not ours, and its signature still verifies after ours.
void TestSignPdfJob::signsAFileSignedByAnotherTool()
{
    sealPicture();
    const QString source = sourcePdf(QStringLiteral("poppler"), false);
    const QString signedByPoppler = m_dir.filePath(QStringLiteral("poppler-signed.pdf"));
    // poppler signs first, so our signature is appended after a field, form and cross-reference
    // section written by another program.
    QVERIFY(m_ca->signWithPoppler(source, signedByPoppler));
    const QString out = m_dir.filePath(QStringLiteral("poppler-then-ours.pdf"));
    SignPdfOptions job = options(signedByPoppler, out);
    job.certificatePath = m_ca->secondP12(); // another certificate: see laterSignatureKeepsEarlierValid
    SignPdf(job);

    QVERIFY(bytesOf(out).startsWith(bytesOf(signedByPoppler)));
    QVERIFY(qpdfChecks(out));
    const QString report = pdfsigReport(out, m_ca->nssDir());
    QCOMPARE(report.count(QStringLiteral("Signature is Valid.")), 2);
    QCOMPARE(report.count(QStringLiteral("Certificate is Trusted.")), 2);
    // The field poppler's signature carries must still be listed after our update.
    QVERIFY2(report.contains(QStringLiteral("Signature Field Name: Earlier")), qPrintable(report));
    QVERIFY2(report.mid(report.indexOf(QStringLiteral("Signature #2"))).contains(QStringLiteral("Total document signed")),
             qPrintable(report));
}

void TestSignPdfJob::changedByteIsReported()
{
    sealPicture();
    const QString source = sourcePdf(QStringLiteral("changed"), false);
    const QString out = m_dir.filePath(QStringLiteral("changed-signed.pdf"));
    SignPdf(options(source, out));
    // A page's width, inside the signed range, one point narrower.
    QByteArray bytes = bytesOf(out);
    // Matches the first "/MediaBox [0 0 595" and captures the last digit. Changing it to 4 makes
    // the width 594, one point less, inside the bytes the signature covers.
    const QRegularExpressionMatch width =
        QRegularExpression(QStringLiteral("/MediaBox *\\[ *0 +0 +59(5)")).match(QString::fromLatin1(bytes));
    QVERIFY(width.hasMatch());
    // fromLatin1 maps each byte to one character, so the captured index in the string is the
    // byte's index in bytes.
    bytes[width.capturedStart(1)] = '4';
    QFile file(out);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const QString report = pdfsigReport(out, m_ca->nssDir());
    QVERIFY2(!report.contains(QStringLiteral("Signature is Valid.")), qPrintable(report));
    // The change must show up as a digest mismatch rather than a failure of another kind.
    QVERIFY2(report.contains(QStringLiteral("Digest Mismatch")), qPrintable(report));
}

// The page as poppler shows it, at 72 dpi. QtPdf 6.4 draws no widget annotation of a form, not
// even those poppler's own signing makes, so it cannot judge the appearance.
QImage renderWithPoppler(const QString &pdfPath, int page, const QString &folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("rendered"));
    // One page at 72 dpi, so one pixel is one point. On any failure the function returns a null
    // image, which the caller's isNull check catches.
    if (!PdfFixtures::runs(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                                        QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                        QStringLiteral("-singlefile"), QStringLiteral("-png"), pdfPath, prefix}))
        return {};
    // -singlefile writes prefix.png without a page number. Converting to RGB32 makes pixelColor
    // compare as opaque colours.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The widget shows the seal at its size in millimetres, upright also on a page turned by /Rotate,
// and the page shows through around the disc.
void TestSignPdfJob::sealIsTheVisibleAppearance()
{
    sealPicture();
    // Once upright and once on pages turned by /Rotate 90. The same pixel checks must hold for
    // both, which shows the seal is placed and drawn as shown.
    for (int rotate : {0, 90}) {
        const QString source = sourcePdf(QStringLiteral("look%1").arg(rotate), false, rotate);
        const QString out = m_dir.filePath(QStringLiteral("look%1-signed.pdf").arg(rotate));
        SignPdfOptions job = options(source, out);
        job.offset = QPointF(100, 200);
        SignPdf(job);
        const QImage page = renderWithPoppler(out, 2, m_dir.path());
        QVERIFY(!page.isNull());
        // 10 mm = 28.35 pt from (100, 200) below the top-left corner as shown.
        const QColor centre = page.pixelColor(100 + 14, 200 + 14);
        QVERIFY2(centre.red() > 200 && centre.green() < 60, qPrintable(centre.name()));
        // Just inside the seal's top-left corner, outside the disc, the square is transparent and
        // the white page must show.
        QCOMPARE(page.pixelColor(100 + 1, 200 + 1), QColor(Qt::white));
        // 33 is past the 28.35-point edge below and, in the next line, to the right, so both
        // pixels lie outside the seal.
        QCOMPARE(page.pixelColor(100 + 14, 200 + 33), QColor(Qt::white));
        QCOMPARE(page.pixelColor(100 + 33, 200 + 14), QColor(Qt::white));
    }
}

void TestSignPdfJob::refusesWithoutWriting_data()
{
    QTest::addColumn<QString>("case_");
    QTest::addColumn<JobError::Kind>("kind");
    QTest::newRow("wrong password") << QStringLiteral("password") << JobError::Kind::WrongPassword;
    QTest::newRow("expired certificate") << QStringLiteral("expired") << JobError::Kind::CertificateNotValidNow;
    QTest::newRow("no private key") << QStringLiteral("keyless") << JobError::Kind::NoSigningKey;
    QTest::newRow("encrypted PDF") << QStringLiteral("encrypted") << JobError::Kind::Encrypted;
    QTest::newRow("certified, no changes") << QStringLiteral("certified") << JobError::Kind::ChangesForbidden;
    QTest::newRow("page out of range") << QStringLiteral("page") << JobError::Kind::PagesMissing;
    QTest::newRow("damaged cross-reference") << QStringLiteral("damaged") << JobError::Kind::Damaged;
}

void TestSignPdfJob::refusesWithoutWriting()
{
    QFETCH(QString, case_);
    QFETCH(JobError::Kind, kind);
    sealPicture();
    // Every case signs its own copy, so breaking or certifying one source leaves the others alone.
    QString source = sourcePdf(QStringLiteral("refused-") + case_, false);
    QTemporaryDir outDir;
    SignPdfOptions job = options(source, outDir.filePath(QStringLiteral("out.pdf")));
    if (case_ == QLatin1String("password"))
        job.password = "wrong";
    else if (case_ == QLatin1String("expired"))
        job.certificatePath = m_ca->expiredP12();
    else if (case_ == QLatin1String("keyless"))
        job.certificatePath = m_ca->keylessP12();
    else if (case_ == QLatin1String("page"))
        job.page = 3;
    else if (case_ == QLatin1String("damaged"))
        breakStartXref(source);
    else if (case_ == QLatin1String("certified"))
        certifyWithoutChanges(source);
    // The encrypted case signs a copy encrypted by qpdf at 256 bits with owner password "owner".
    // The plain source stays as it is.
    if (case_ == QLatin1String("encrypted")) {
        job.pdfPath = source + QStringLiteral(".encrypted.pdf");
        QVERIFY(PdfFixtures::runs(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"),
                                                          QStringLiteral("256"), QStringLiteral("--"), source, job.pdfPath}));
    }

    // SignPdf must throw a JobError of the row's kind. Returning fails through QFAIL, and an
    // exception of any other type leaves the slot and fails the row.
    try {
        SignPdf(job);
        QFAIL("signing must fail");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), kind);
    }
    // Hidden files count too, so a leftover temporary file in outDir would also fail the row.
    QCOMPARE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(TestSignPdfJob)
#include "tst_signpdfjob.moc"
