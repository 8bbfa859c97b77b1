/*
 * Marks small blank PDFs in one way each and checks two things: that InspectPdfProtection reports
 * the right flags, and that StampPdfFile refuses marked files until allowSigned is set. m_serial
 * numbers every generated PDF and output folder. Because markPdf changes the file it is given,
 * this keeps each row on fresh files.
 */
#include "joberror.h"
#include "pdffixtures.h"
#include "pdfprotection.h"
#include "pdfwatermarkjob.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace PdfFixtures;

// Needed so QTest data columns can hold these types.
Q_DECLARE_METATYPE(PdfFixtures::Mark)
Q_DECLARE_METATYPE(JobError::Kind)

// Which PDFs stamping would break (signed, certified, PDF/A), found on small files made with
// qpdf, and no false alarm on look-alikes or on the program's own outputs.
class TestPdfProtection : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Shared across slots and rows, and incremented before use, so the first file is p1.pdf.
    int m_serial = 0;

    QString plainPdf()
    {
        const QString path = m_dir.filePath(QStringLiteral("p%1.pdf").arg(++m_serial));
        // Two pages with no content.
        writePdf(path, QList<Page>(2));
        return path;
    }

    static PdfWatermarkOptions textOptions(const QString &pdf, const QString &out)
    {
        PdfWatermarkOptions options;
        options.pdfPath = pdf;
        options.outputFolder = out;
        // No mode is set here; ownOutputsRaiseNoAlarm sets one.
        options.text = QStringLiteral("仅用来XXXX项目投标使用");
        return options;
    }

private slots:
    void marksAreFound_data()
    {
        QTest::addColumn<Mark>("mark");
        QTest::addColumn<bool>("signedField");
        QTest::addColumn<bool>("permissions");
        QTest::addColumn<bool>("pdfA");
        QTest::newRow("signature") << Mark::SignedField << true << false << false;
        // A signature held by a kid field counts as signed, just as one on the field itself.
        QTest::newRow("signature on a kid field") << Mark::InheritedSignature << true << false << false;
        // A signature field with no value does not count as signed.
        QTest::newRow("empty signature field") << Mark::UnsignedField << false << false << false;
        // Certification sets only the permissions flag, not signedField.
        QTest::newRow("DocMDP certification") << Mark::DocMdp << false << true << false;
        QTest::newRow("PDF/A metadata") << Mark::PdfA << false << false << true;
        // XMP metadata alone is not PDF/A.
        QTest::newRow("metadata without PDF/A") << Mark::PlainXmp << false << false << false;
    }

    void marksAreFound()
    {
        QFETCH(Mark, mark);
        QFETCH(bool, signedField);
        QFETCH(bool, permissions);
        QFETCH(bool, pdfA);
        const QString pdf = plainPdf();
        markPdf(pdf, mark);
        const PdfProtection found = InspectPdfProtection(pdf);
        QCOMPARE(found.signedField, signedField);
        QCOMPARE(found.permissions, permissions);
        QCOMPARE(found.pdfA, pdfA);
    }

    // Refused unless the user agreed: nothing is written for a refused file.
    void stampingRefusesUnlessAllowed_data()
    {
        QTest::addColumn<Mark>("mark");
        QTest::addColumn<JobError::Kind>("kind");
        QTest::newRow("signature") << Mark::SignedField << JobError::Kind::Signed;
        QTest::newRow("DocMDP certification") << Mark::DocMdp << JobError::Kind::Signed;
        QTest::newRow("PDF/A") << Mark::PdfA << JobError::Kind::PdfA;
    }

    void stampingRefusesUnlessAllowed()
    {
        QFETCH(Mark, mark);
        QFETCH(JobError::Kind, kind);
        const QString out = m_dir.filePath(QStringLiteral("out%1").arg(++m_serial));
        QDir().mkpath(out);
        const QString pdf = plainPdf();
        markPdf(pdf, mark);
        PdfWatermarkOptions options = textOptions(pdf, out);
        try {
            // Must throw; reaching the next line fails the row.
            StampPdfFile(options);
            QFAIL("a protected file was stamped");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), kind);
            // The error names the input file.
            QCOMPARE(error.path(), pdf);
        }
        // The refusal happens before anything reaches the output folder.
        QCOMPARE(QDir(out).entryList(QDir::Files), QStringList());
        // The same flag lets all three marks through, PDF/A included.
        options.allowSigned = true;
        QVERIFY(QFile::exists(StampPdfFile(options).outputPath));
    }

    // The program's own outputs, of every mode, carry no mark: stamping them again needs no
    // question.
    void ownOutputsRaiseNoAlarm()
    {
        const QString out = m_dir.filePath(QStringLiteral("own"));
        QDir().mkpath(out);
        PdfWatermarkOptions options = textOptions(plainPdf(), out);
        options.mode = PdfWatermarkMode::TextAndSeal;
        // TextAndSeal with crossPage set and a two-colour seal, so the check covers more than a
        // text-only output.
        options.sealPath = writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 120, 120, 96, {Qt::red, Qt::blue});
        options.crossPage = true;
        const QString once = StampPdfFile(options).outputPath;
        QVERIFY(!InspectPdfProtection(once).any());
        // The first output is stamped again, and the second output must also carry no mark.
        options.pdfPath = once;
        const QString twice = StampPdfFile(options).outputPath;
        QVERIFY(!InspectPdfProtection(twice).any());
    }
};

QTEST_MAIN(TestPdfProtection)
#include "tst_pdfprotection.moc"
