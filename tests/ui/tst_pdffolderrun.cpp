// The PDF page's folder mode through the window: the folder chooser and drop, the question
// before stamping signed or PDF/A files (and its answer), and one final notice naming each failed
// file, in both languages, on a folder of a bid made here with qpdf.

#include "capturingnotices.h"
#include "jobs/signedpdfquestion.h"
#include "pdffixtures.h"
#include "pdfpage/pdfpage.h"
#include "runservices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace PdfFixtures;

class TestPdfFolderRun : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *m_dir = nullptr;
    RunServices *m_services = nullptr;
    PdfPage *m_page = nullptr;
    QString m_bid;

    // A bid folder: two good PDFs, a damaged one, one with an open password, a signed one and a
    // lock file left by a word processor.
    void writeBid()
    {
        m_bid = m_dir->filePath(QStringLiteral("bid"));
        QDir().mkpath(m_bid);
        writePdf(m_bid + QStringLiteral("/commercial.pdf"), QList<Page>(2));
        writePdf(m_bid + QStringLiteral("/Technical.PDF"), QList<Page>(1));
        QFile damaged(m_bid + QStringLiteral("/damaged.pdf"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("%PDF-1.4\nnot really\n");
        damaged.close();
        writePdf(m_bid + QStringLiteral("/password.pdf"), QList<Page>(1));
        QVERIFY(runs(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"), QStringLiteral("256"),
                                              QStringLiteral("--"), m_bid + QStringLiteral("/password.pdf"), QStringLiteral("--replace-input")}));
        writePdf(m_bid + QStringLiteral("/signed.pdf"), QList<Page>(1));
        markPdf(m_bid + QStringLiteral("/signed.pdf"), Mark::SignedField);
        QFile lock(m_bid + QStringLiteral("/~$report.pdf"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
    }

    QStringList outputs() const
    {
        return QDir(m_bid).entryList({QStringLiteral("*_2*")}, QDir::Files, QDir::Name);
    }

    void press() { QTest::mouseClick(m_page->startButton, Qt::LeftButton); }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        writeBid();
        m_services = new RunServices(m_dir->filePath(QStringLiteral("setup.ini")));
        m_page = new PdfPage(*m_services);
        m_page->applyStartLanguage(1);
        m_page->pdfFolderButton->click();
        m_page->dropFile(m_bid);
    }

    void cleanup()
    {
        delete m_page;
        m_page = nullptr;
        delete m_services;
        m_services = nullptr;
        delete m_dir;
    }

    // The folder mode takes a folder: a dropped folder fills the field and, as output folder,
    // itself; a PDF dropped in this mode changes nothing.
    void theFieldTakesAFolder()
    {
        QCOMPARE(m_page->pdfPathEdit->text(), m_bid);
        QCOMPARE(m_page->outputFolderEdit->text(), m_bid + u'/');
        m_page->dropFile(m_bid + QStringLiteral("/commercial.pdf"));
        QCOMPARE(m_page->pdfPathEdit->text(), m_bid);
        m_page->pdfPathEdit->clear();
        press();
        QCOMPARE(m_services->captured.balloons.size(), 1);
        QCOMPARE(m_services->captured.balloons.first().text, QStringLiteral("请选择PDF文件所在的文件夹。"));
    }

    void everyFileIsStampedOrNamed_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<int>("choice"); // of the signed files: incremental update, rewrite, skip
        QTest::newRow("zh, signed stamped as an incremental update") << true << 0;
        QTest::newRow("en, signed rewritten") << false << 1;
        QTest::newRow("zh, signed left alone") << true << 2;
        QTest::newRow("en, signed left alone") << false << 2;
    }

    // Into the bid's own folder: the question names the signed file once, the answer decides
    // whether and how it is stamped, the good files are, and one notice names each failed file.
    void everyFileIsStampedOrNamed()
    {
        QFETCH(bool, chinese);
        QFETCH(int, choice);
        const bool answer = choice != 2;
        m_services->chinese = chinese;
        m_services->captured.choiceAnswer = choice;
        press();

        CapturingNotices &shown = m_services->captured;
        const QString signedPdf = m_bid + QStringLiteral("/signed.pdf");
        QCOMPARE(shown.questions, QStringList{SignedPdfQuestion(SignedPdfStamp::Watermark, {signedPdf}, chinese, true)});
        QVERIFY(shown.questions.first().endsWith(u'\n' + signedPdf));
        QCOMPARE(shown.choices, QList<QStringList>{SignedPdfAnswers(chinese, true)});
        const QString signedOutput = m_bid + u'/' + outputs().filter(QStringLiteral("signed_")).value(0);
        QFile signedSource(signedPdf), stampedSigned(signedOutput);
        QCOMPARE(signedSource.open(QIODevice::ReadOnly) && stampedSigned.open(QIODevice::ReadOnly)
                     && stampedSigned.readAll().startsWith(signedSource.readAll()),
                 choice == 0);

        QStringList stamped = outputs();
        for (QString &name : stamped)
            name = name.section(u'_', 0, 0);
        QCOMPARE(stamped, answer ? QStringList({QStringLiteral("Technical"), QStringLiteral("commercial"), QStringLiteral("signed")})
                                 : QStringList({QStringLiteral("Technical"), QStringLiteral("commercial")}));

        QCOMPARE(shown.notices.size(), 1);
        const QString damaged = chinese ? QStringLiteral("无法打开PDF文件 %1/damaged.pdf：文件已损坏或不是PDF文件。").arg(m_bid)
                                        : QStringLiteral("Cannot open the PDF file %1/damaged.pdf: it is damaged or not a PDF file.").arg(m_bid);
        const QString password = chinese ? QStringLiteral("PDF文件 %1/password.pdf 设有打开密码，无法处理。").arg(m_bid)
                                         : QStringLiteral("Cannot open the PDF file %1/password.pdf: it is protected by a password.").arg(m_bid);
        QStringList expected;
        if (answer) {
            expected = {chinese ? QStringLiteral("已加水印 3 个文件。") : QStringLiteral("3 files watermarked.")};
        } else {
            expected = {chinese ? QStringLiteral("已加水印 2 个文件。") : QStringLiteral("2 files watermarked."),
                        chinese ? QStringLiteral("跳过 1 个文件：") : QStringLiteral("1 file skipped:"),
                        m_bid + (chinese ? QStringLiteral("/signed.pdf：已有数字签名，按您的选择未加水印")
                                         : QStringLiteral("/signed.pdf: digitally signed; not watermarked, as you chose"))};
        }
        expected += {chinese ? QStringLiteral("2 个文件未能加水印：") : QStringLiteral("2 files could not be watermarked:"), damaged, password};
        QCOMPARE(shown.notices.first().split(u'\n'), expected);
        // The window is at rest when the notice shows: no progress bar, no busy indicator.
        QCOMPARE(m_services->barsAtBox.last(), std::make_pair(false, false));
        QCOMPARE(m_services->busyCalls.last(), 0);
        QCOMPARE(m_services->recordingShell.opened.size(), 1);
        QVERIFY(m_page->startButton->isEnabled());
    }

    // Cancel while the folder is stamped: the files counted as done stay, whole; a file stamped
    // after the cancel is not left; the notice counts the files.
    void cancelKeepsTheFilesDone_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("notice"); // %1: files done
        QTest::newRow("Chinese") << true << QStringLiteral("已完成 %1 / 16 个文件，已取消");
        QTest::newRow("English") << false << QStringLiteral("%1 of 16 files done, cancelled");
    }
    void cancelKeepsTheFilesDone()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, notice);
        const QString folder = m_dir->filePath(QStringLiteral("many"));
        QVERIFY(QDir().mkpath(folder));
        QStringList sources;
        for (int file = 1; file <= 16; ++file) {
            sources.append(QStringLiteral("part%1.pdf").arg(file, 2, 10, QLatin1Char('0')));
            writePdf(folder + u'/' + sources.last(), QList<Page>(60));
        }
        m_page->dropFile(folder);
        m_services->chinese = chinese;
        connect(&m_services->gauge, &QProgressBar::valueChanged, this, [&](int value) {
            if (value >= 1 && m_services->cancel.isEnabled())
                m_services->cancel.click();
        });
        press();

        QStringList stamped = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &source : std::as_const(sources))
            QVERIFY(stamped.removeOne(source));
        QVERIFY2(!stamped.isEmpty() && stamped.size() < 16, qPrintable(stamped.join(u' ')));
        for (const QString &output : std::as_const(stamped)) {
            QVERIFY2(output.startsWith(QLatin1String("part")) && output.endsWith(QLatin1String(".pdf")), qPrintable(output));
            QCOMPARE(run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), folder + u'/' + output}).trimmed(), QByteArray("60"));
        }
        QCOMPARE(m_services->captured.notices, QStringList{notice.arg(stamped.size())});
        QVERIFY(m_services->cancel.isHidden());
        QVERIFY(m_page->startButton->isEnabled());
    }

    // A folder of good files ends with the usual success notice and the count, and no question.
    void goodFolderSucceeds()
    {
        for (const QString &name : {QStringLiteral("damaged.pdf"), QStringLiteral("password.pdf"), QStringLiteral("signed.pdf")})
            QVERIFY(QFile::remove(m_bid + u'/' + name));
        press();
        QVERIFY(m_services->captured.questions.isEmpty());
        QCOMPARE(m_services->captured.notices, QStringList{QStringLiteral("成功！已加水印 2 个文件。")});
        QCOMPARE(outputs().size(), 2);
    }

    void earlierOutputsAreLeftOutAndNamed_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("Chinese") << true;
        QTest::newRow("English") << false;
    }

    // The folder stamped into itself a second time: only the sources are stamped again, and the
    // notice names each earlier output it left out.
    void earlierOutputsAreLeftOutAndNamed()
    {
        QFETCH(bool, chinese);
        for (const QString &name : {QStringLiteral("damaged.pdf"), QStringLiteral("password.pdf"), QStringLiteral("signed.pdf")})
            QVERIFY(QFile::remove(m_bid + u'/' + name));
        m_services->chinese = chinese;
        press();
        const QStringList first = outputs();
        QCOMPARE(first.size(), 2);
        press();
        QCOMPARE(outputs().size(), 4);

        QCOMPARE(m_services->captured.notices.size(), 2);
        const QString reason = chinese ? QStringLiteral("：本程序先前生成的文件") : QStringLiteral(": an earlier output of this program");
        QCOMPARE(m_services->captured.notices.last().split(u'\n'),
                 (QStringList{chinese ? QStringLiteral("成功！已加水印 2 个文件。") : QStringLiteral("Success! 2 files watermarked."),
                              chinese ? QStringLiteral("跳过 2 个文件：") : QStringLiteral("2 files skipped:"),
                              m_bid + u'/' + first.at(0) + reason, m_bid + u'/' + first.at(1) + reason}));
        // Each new output was made from its source: three rows a page, not six. The rows are
        // turned, which breaks pdftotext's lines; "项" comes once in each row.
        for (const QString &name : outputs()) {
            const QString text = QString::fromUtf8(run(QStringLiteral("pdftotext"), {m_bid + u'/' + name, QStringLiteral("-")}));
            const int pages = name.startsWith(QLatin1String("commercial")) ? 2 : 1;
            QCOMPARE(text.count(u'项'), 3 * pages);
        }
    }

    // One signed PDF: the question without a list; "Cancel" writes nothing and shows nothing more.
    void singleSignedFile()
    {
        m_page->singlePdfButton->click();
        m_page->choosePdf(m_bid + QStringLiteral("/signed.pdf"));
        m_services->captured.choiceAnswer = 2;
        press();
        QCOMPARE(m_services->captured.questions, QStringList{SignedPdfQuestion(SignedPdfStamp::Watermark, {}, true, false)});
        QVERIFY(m_services->captured.notices.isEmpty());
        QVERIFY(outputs().isEmpty());

        m_services->captured.choiceAnswer = 1;
        press();
        QCOMPARE(m_services->captured.notices, QStringList{QStringLiteral("成功！")});
        QCOMPARE(outputs().size(), 1);
    }
};

QTEST_MAIN(TestPdfFolderRun)
#include "tst_pdffolderrun.moc"
