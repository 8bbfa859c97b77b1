// The question before stamping a digitally signed PDF from the PDF page, answered each of its
// three ways in both languages, on a PDF signed here with the program's own signing job and a
// test CA: an incremental update keeps the signature valid, a rewrite stamps as before and breaks
// it, cancel writes nothing.

#include "jobs/signedpdfquestion.h"
#include "pdffixtures.h"
#include "pdfpage/pdfpage.h"
#include "runservices.h"
#include "signingfixtures.h"
#include "signpdfjob.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace SigningFixtures;

// Builds one signed PDF in initTestCase and reuses it for every data row of threeAnswers. Each row
// copies that PDF into its own temporary directory, so the row's outputs can be counted alone. It
// then drives PdfPage through RunServices, whose captured fields supply the scripted choice answer
// and record the questions, choice lists and notices the page raised. The checks that follow
// compare the exact wording and the stamped files.
class TestSignedPdfRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_ca = std::make_unique<TestCa>();
        // The CA is built with external tools, and later steps need its .p12 and NSS directory, so
        // the suite stops here if it could not be made.
        QVERIFY2(m_ca->isValid(), "the test CA could not be made with openssl and certutil");
        const QString plain = m_dir.filePath(QStringLiteral("bid-plain.pdf"));
        PdfFixtures::writePdf(plain, {PdfFixtures::Page(), PdfFixtures::Page()});
        QImage seal(120, 120, QImage::Format_ARGB32);
        seal.fill(Qt::transparent);
        QPainter(&seal).fillRect(10, 10, 100, 100, Qt::red);
        QVERIFY(seal.save(m_dir.filePath(QStringLiteral("seal.png"))));
        SignPdfOptions signing;
        signing.pdfPath = plain;
        signing.outputPath = m_dir.filePath(QStringLiteral("signed.pdf"));
        signing.certificatePath = m_ca->p12();
        signing.password = kPassword;
        signing.sealPath = m_dir.filePath(QStringLiteral("seal.png"));
        SignPdf(signing);
        // Keeping the signed path lets every row copy the same signed bytes instead of signing
        // again.
        m_signed = signing.outputPath;
        QVERIFY(m_english.load(QStringLiteral(":/i18n/signedpdf_en.qm")));
    }

    void threeAnswers_data()
    {
        QTest::addColumn<bool>("chinese");
        // The answer is an index into the choice list checked below: 0 is incremental update, 1 is
        // rewrite, 2 is cancel.
        QTest::addColumn<int>("answer");
        QTest::newRow("zh, incremental update") << true << 0;
        QTest::newRow("zh, rewrite") << true << 1;
        QTest::newRow("zh, cancel") << true << 2;
        QTest::newRow("en, incremental update") << false << 0;
        QTest::newRow("en, rewrite") << false << 1;
        QTest::newRow("en, cancel") << false << 2;
    }

    void threeAnswers()
    {
        QFETCH(bool, chinese);
        QFETCH(int, answer);
        // Only English rows install the translator, and it is removed right after the click,
        // before any comparison.
        if (!chinese)
            QCoreApplication::installTranslator(&m_english);
        QTemporaryDir work;
        const QString source = work.filePath(QStringLiteral("bid.pdf"));
        QVERIFY(QFile::copy(m_signed, source));
        RunServices services(work.filePath(QStringLiteral("setup.ini")));
        services.chinese = chinese;
        services.captured.choiceAnswer = answer;
        PdfPage page(services);
        page.applyStartLanguage(chinese ? 1 : 2);
        page.choosePdf(source);
        // Nothing waits after this click, so everything compared below must already be recorded
        // when it returns.
        QTest::mouseClick(page.startButton, Qt::LeftButton);
        QCoreApplication::removeTranslator(&m_english);

        const QString question = chinese ? QStringLiteral("此PDF文件已有数字签名。请选择加水印的方式：\n"
                                                          "增量更新：水印追加在原文件内容之后，原有签名对签名时的版本仍然有效；"
                                                          "PDF阅读器会把水印列为签名之后所做的修改。\n"
                                                          "重写文件：加水印后签名将失效。")
                                         : QStringLiteral("This PDF file is digitally signed. How should the watermark be added?\n"
                                                          "Incremental update: the watermark is appended after the file's original "
                                                          "content; the signature stays valid for the signed version, and PDF readers "
                                                          "will list the watermark as a change made after signing.\n"
                                                          "Rewrite the file: adding a watermark will invalidate the signature.");
        QCOMPARE(services.captured.questions, QStringList{question});
        QCOMPARE(services.captured.choices.size(), 1);
        QCOMPARE(services.captured.choices.first(),
                 chinese ? QStringList({QStringLiteral("增量更新"), QStringLiteral("重写文件"), QStringLiteral("取消")})
                         : QStringList({QStringLiteral("Incremental update"), QStringLiteral("Rewrite file"), QStringLiteral("Cancel")}));

        // The bid_*.pdf pattern counts only outputs named after the source, because bid.pdf itself
        // has no underscore.
        const QStringList outputs = QDir(work.path()).entryList({QStringLiteral("bid_*.pdf")}, QDir::Files);
        if (answer == 2) {
            QCOMPARE(outputs, QStringList());
            QCOMPARE(services.captured.notices, QStringList());
            return;
        }
        QCOMPARE(services.captured.notices, QStringList{chinese ? QStringLiteral("成功！") : QStringLiteral("Success! ")});
        QCOMPARE(outputs.size(), 1);
        const QString output = work.filePath(outputs.first());
        QFile signedFile(source), stamped(output);
        QVERIFY(signedFile.open(QIODevice::ReadOnly) && stamped.open(QIODevice::ReadOnly));
        // An incremental update appends after the original bytes, so only answer 0 gives a stamped
        // file whose first bytes are the whole signed file; a rewrite differs from the start.
        const bool prefix = stamped.readAll().startsWith(signedFile.readAll());
        QCOMPARE(prefix, answer == 0);
        // pdfsig checks the output against the test CA's NSS database, so a valid signature can be
        // reported only if the signer chains to that CA.
        const QString report = pdfsigReport(output, m_ca->nssDir());
        QCOMPARE(report.contains(QStringLiteral("Signature is Valid.")), answer == 0);
        // Both stamping answers must change the rendered first page, which shows the watermark was
        // really drawn and not just the file copied.
        QVERIFY(PdfFixtures::render(output, 1, 36) != PdfFixtures::render(source, 1, 36));
    }

private:
    // Holds the plain, seal and signed fixtures for the whole run.
    QTemporaryDir m_dir;
    std::unique_ptr<TestCa> m_ca;
    QString m_signed;
    // Loaded once in initTestCase and installed only for the English rows.
    QTranslator m_english;
};

QTEST_MAIN(TestSignedPdfRun)
#include "tst_signedpdfrun.moc"
