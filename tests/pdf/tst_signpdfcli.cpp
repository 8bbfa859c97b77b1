/*
 * Runs the built command-line signer as a script would and checks what it leaves behind. A signed
 * output must pass pdfsig against the test CA's database and qpdf's check. Its signature widgets
 * must sit on the expected page, and the seal's ink must land where the keyword options put it.
 * Refused jobs must end with the expected exit code and last error line, print nothing on standard
 * output and write no PDF. initTestCase builds every input once in m_dir, and the slots reuse
 * them.
 */
#include "clirun.h"
#include "keywordfixtures.h"
#include "pdffixtures.h"
#include "signingfixtures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>
#include <QLineF>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace SigningFixtures;

namespace {

// The resolution at which both the source and the signed file are rendered to measure ink. It is
// passed to inkBox together with each image.
constexpr double kDpi = 144;
const QString kBidder = QStringLiteral("投标人（盖章）");

// The signature widgets' /Rect on each page (user space), page by page from 1.
QList<QList<QRectF>> widgetRects(const QString &pdf)
{
    // Each call parses the file afresh, so the rects always describe the file as written.
    QPDF qpdf;
    qpdf.processFile(QFile::encodeName(pdf).constData());
    QList<QList<QRectF>> rects;
    // Every page gets an entry, even one without annotations, so rects.at(page - 1) is always the
    // list for that page.
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(qpdf).getAllPages()) {
        QList<QRectF> onPage;
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        // The isArray test runs on every pass. A page whose /Annots is missing or not an array
        // gives an empty list rather than a failed call.
        for (int i = 0; annots.isArray() && i < annots.getArrayNItems(); ++i) {
            QPDFObjectHandle annot = annots.getArrayItem(i);
            // Only annotations that carry /FT /Sig directly are counted. A widget that takes its
            // field type from a parent would not be.
            if (annot.getKey("/FT").isName() && annot.getKey("/FT").getName() == "/Sig") {
                const QPDFObjectHandle::Rectangle r = annot.getKey("/Rect").getArrayAsRectangle();
                // normalized() makes the rectangle valid even when the corners are stored in the
                // other order. Example: llx 300, urx 200 still gives left 200 and width 100.
                onPage.append(QRectF(QPointF(r.llx, r.lly), QPointF(r.urx, r.ury)).normalized());
            }
        }
        rects.append(onPage);
    }
    return rects;
}


} // namespace

// marvessa-cli pdf-sign as a script would run it: the built binary, no display, the password in a
// file of its own or on standard input.
class TestSignPdfCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestCa> m_ca;
    QString m_pdf;
    QString m_seal;
    QString m_passwordFile;
    QString m_keywordPdf; // the keyword on pages 2 and 3, none on page 1
    QString m_turnedPdf;  // the keyword on a page turned by /Rotate 90
    QString m_scanPdf;    // pictures only
    QString m_keywordSeal;

    // The input PDF must come last, after the placement options inserted in the middle.
    // refusesWithAClearMessage depends on this when it inserts its changes at index 1, just after
    // "pdf-sign".
    QStringList signArguments(const QStringList &place, const QString &out) const
    {
        return QStringList{QStringLiteral("pdf-sign"), QStringLiteral("--p12"), m_ca->p12(), QStringLiteral("--password-file"),
                           m_passwordFile, QStringLiteral("--seal"), m_seal}
               + place + QStringList{QStringLiteral("--reason"), QStringLiteral("投标"), QStringLiteral("--out"), out, m_pdf};
    }

private slots:
    // Runs once before the slots. Every file and certificate the slots name is made here, so a
    // failed QVERIFY stops the whole run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_ca = std::make_unique<TestCa>();
        QVERIFY(m_ca->isValid());
        m_pdf = m_dir.filePath(QStringLiteral("bid.pdf"));
        // A two-page plain PDF. "--page 2" in signsAtAPointOrAPosition needs that second page.
        PdfFixtures::writePdf(m_pdf, QList<PdfFixtures::Page>(2));
        m_seal = PdfFixtures::writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 120, 120, 300, {Qt::red});
        m_passwordFile = m_dir.filePath(QStringLiteral("password"));
        QFile file(m_passwordFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kPassword + '\n'); // as an editor saves it: the line end is not part of it

        using namespace KeywordFixtures;
        // Page 1 has text but not the keyword, and pages 2 and 3 both have it. The first
        // occurrence in reading order is therefore on page 2, which is the page every keyword.pdf
        // row expects.
        QList<Page> pages(3);
        pages[0].texts = {{QStringLiteral("投标函"), {100, 100}}};
        pages[1].texts = {{kBidder, {300, 700}, kKeywordInk}};
        pages[2].texts = {{kBidder, {100, 200}, kKeywordInk}};
        m_keywordPdf = m_dir.filePath(QStringLiteral("keyword.pdf"));
        write(m_keywordPdf, pages);
        // A single page turned by /Rotate 90. The keyword must be found there and the seal placed
        // as shown, so the "turned page" row expects page 1.
        QList<Page> turned(1);
        turned[0].rotate = 90;
        turned[0].texts = {{kBidder, {500, 120}, kKeywordInk}};
        m_turnedPdf = m_dir.filePath(QStringLiteral("turned.pdf"));
        write(m_turnedPdf, turned);
        // Two picture-only pages without text, which the "scan" refusal expects to be reported as
        // having no text layer.
        QList<Page> scan(2);
        scan[0].scan = scan[1].scan = true;
        m_scanPdf = m_dir.filePath(QStringLiteral("scan.pdf"));
        write(m_scanPdf, scan);
        // Wider than the keyword, so that centred on it, it covers it.
        m_keywordSeal = writeSeal(m_dir.filePath(QStringLiteral("keyword-seal.png")), 120, 60);
        QVERIFY(!m_keywordSeal.isEmpty());
    }

    // The seal at the first occurrence in reading order, placed as pdf-place-seals places its
    // seals at keywords, and a valid signature there.
    void signsAtTheKeyword_data()
    {
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QStringList>("placement");
        QTest::addColumn<int>("page");
        // Example for the "offset" row: 10:-5.5 in millimetres times 72/25.4 gives a shift of
        // about (28.35, -15.59) points.
        QTest::addColumn<QPointF>("shift"); // seal centre from keyword centre, points; x NaN: at the end
        QTest::newRow("centred") << QStringLiteral("keyword.pdf") << QStringList() << 2 << QPointF();
        QTest::newRow("offset") << QStringLiteral("keyword.pdf")
                                << QStringList{QStringLiteral("--keyword-offset"), QStringLiteral("10:-5.5")} << 2
                                << QPointF(10, -5.5) * 72 / 25.4;
        QTest::newRow("at the end") << QStringLiteral("keyword.pdf")
                                    << QStringList{QStringLiteral("--keyword-at"), QStringLiteral("end")} << 2
                                    << QPointF(qQNaN(), 0);
        QTest::newRow("turned page") << QStringLiteral("turned.pdf") << QStringList() << 1 << QPointF();
    }

    void signsAtTheKeyword()
    {
        QFETCH(QString, pdf);
        QFETCH(QStringList, placement);
        QFETCH(int, page);
        QFETCH(QPointF, shift);
        using namespace KeywordFixtures;
        const QString source = m_dir.filePath(pdf);
        // Spaces become hyphens so each row writes its own file, e.g. "at the end" gives
        // keyword-at-the-end.pdf.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        const QString out = m_dir.filePath(QStringLiteral("keyword-%1.pdf").arg(tag));
        const CliRun::Result outcome = CliRun::run(
            QStringList{QStringLiteral("pdf-sign"), QStringLiteral("--p12"), m_ca->p12(), QStringLiteral("--password-file"),
                        m_passwordFile, QStringLiteral("--seal"), m_keywordSeal, QStringLiteral("--keyword"), kBidder}
            + placement + QStringList{QStringLiteral("--out"), out, source});
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        // On success the only line on standard output is the path of the written file.
        QCOMPARE(outcome.outLines(), QStringList{out});
        const QString report = pdfsigReport(out, m_ca->nssDir());
        QVERIFY2(report.contains(QStringLiteral("Signature is Valid.")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Certificate is Trusted.")), qPrintable(report));
        QVERIFY(qpdfChecks(out));

        // One widget, on the page of the first occurrence.
        const QList<QList<QRectF>> rects = widgetRects(out);
        // Exactly one signature widget on the expected page and none on any other page. This
        // proves only the first occurrence was used, not one per occurrence.
        for (int p = 1; p <= rects.size(); ++p)
            QCOMPARE(rects.at(p - 1).size(), p == page ? 1 : 0);

        // The keyword is measured on the unsigned source and the seal on the signed output. The
        // seal's ink therefore cannot be mistaken for the keyword's.
        const QRectF keyword = inkBox(render(source, page, kDpi), kDpi, kKeywordInk);
        QVERIFY(!keyword.isNull());
        // A NaN x in shift means "at the end". Then the wanted centre is 60 to the right of the
        // keyword's right edge, at the keyword's vertical centre. Otherwise it is the keyword's
        // centre plus the shift.
        const QPointF wanted = qIsNaN(shift.x()) ? QPointF(keyword.right() + 60, keyword.center().y()) : keyword.center() + shift;
        const QRectF seal = inkBox(PdfFixtures::renderShown(out, page, kDpi), kDpi, kSealInk);
        // The seal's measured centre may be at most 2 from the wanted point, which allows for
        // rounding in rendering and ink detection.
        QVERIFY2(QLineF(seal.center(), wanted).length() <= 2,
                 qPrintable(QStringLiteral("seal at %1,%2, wanted %3,%4")
                                .arg(seal.center().x()).arg(seal.center().y()).arg(wanted.x()).arg(wanted.y())));
        // Only the centred rows (a null shift) can expect the seal to cover the keyword
        // completely.
        if (shift.isNull()) {
            QVERIFY(seal.contains(keyword));
            // On an unturned page of 842 points, the widget's /Rect in user space is the shown
            // box with y turned upwards.
            if (pdf == QLatin1String("keyword.pdf")) {
                const QRectF rect = rects.at(page - 1).constFirst();
                // Example: a /Rect from y 700 to 760 in user space shows from 842 - 760 = 82 down
                // to 142.
                const QRectF shown(rect.left(), 842 - rect.bottom(), rect.width(), rect.height());
                QVERIFY2(shown.contains(keyword), qPrintable(QStringLiteral("widget %1,%2 %3×%4")
                                                                 .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
            }
        }
    }

    // A keyword that cannot be found: the job fails (exit code 1, as pdf-place-seals does), with
    // a sentence that says why, and nothing is written.
    void refusesAKeywordItCannotFind_data()
    {
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("message");
        QTest::newRow("not in the text") << QStringLiteral("keyword.pdf") << QStringLiteral("（签字）")
                                         << QStringLiteral("Keyword not found in");
        QTest::newRow("half-width is not full-width") << QStringLiteral("keyword.pdf") << QStringLiteral("投标人(盖章)")
                                                      << QStringLiteral("Keyword not found in");
        QTest::newRow("scan") << QStringLiteral("scan.pdf") << kBidder << QStringLiteral("has no text layer");
    }

    void refusesAKeywordItCannotFind()
    {
        QFETCH(QString, pdf);
        QFETCH(QString, keyword);
        QFETCH(QString, message);
        // A fresh directory for each row, so an empty listing at the end shows that this job wrote
        // nothing.
        QTemporaryDir outDir;
        const CliRun::Result outcome = CliRun::run(
            {QStringLiteral("pdf-sign"), QStringLiteral("--p12"), m_ca->p12(), QStringLiteral("--password-file"), m_passwordFile,
             QStringLiteral("--seal"), m_keywordSeal, QStringLiteral("--keyword"), keyword, QStringLiteral("--out"),
             outDir.filePath(QStringLiteral("out.pdf")), m_dir.filePath(pdf)});
        // Exit code 1 is a job failure, as opposed to 2 for wrong options in
        // refusesWithAClearMessage.
        QCOMPARE(outcome.exitCode, 1);
        // Only the last line of standard error is matched, so earlier lines may carry other text.
        QVERIFY2(outcome.lastErrLine().contains(message), qPrintable(outcome.err));
        QVERIFY(outcome.out.isEmpty());
        QCOMPARE(QDir(outDir.path()).entryList(QDir::Files), QStringList());
    }

    void signsAtAPointOrAPosition_data()
    {
        QTest::addColumn<QStringList>("place");
        QTest::newRow("page and point") << QStringList{QStringLiteral("--page"), QStringLiteral("2"), QStringLiteral("--at"),
                                                       QStringLiteral("400:650")};
        QTest::newRow("position") << QStringList{QStringLiteral("--position"), QStringLiteral("bottom-right")};
    }

    // Signs without a keyword, by an explicit page and point or by a named position. The output
    // must still verify and pass qpdf's check.
    void signsAtAPointOrAPosition()
    {
        QFETCH(QStringList, place);
        // The data tag with spaces turned into hyphens names the output, e.g. page-and-point.pdf.
        const QString out = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + QStringLiteral(".pdf"));
        const CliRun::Result outcome = CliRun::run(signArguments(place, out));
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.outLines(), QStringList{out});
        const QString report = pdfsigReport(out, m_ca->nssDir());
        QVERIFY2(report.contains(QStringLiteral("Signature is Valid.")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Certificate is Trusted.")), qPrintable(report));
        QVERIFY(qpdfChecks(out));
    }

    // "-" reads the password from standard input, so it need not be written to a file at all.
    void readsThePasswordFromStandardInput()
    {
        const QString out = m_dir.filePath(QStringLiteral("stdin.pdf"));
        QStringList arguments = signArguments({QStringLiteral("--position"), QStringLiteral("center")}, out);
        // Only the value after --password-file is replaced by "-". Every other argument stays as
        // signArguments built it.
        arguments[arguments.indexOf(m_passwordFile)] = QStringLiteral("-");
        QProcess process;
        process.setProcessEnvironment(CliRun::withoutDisplay());
        process.start(CliRun::program(), arguments);
        QVERIFY(process.waitForStarted());
        // Written with a trailing line end, as a shell pipe would send it. The line end must not
        // become part of the password.
        process.write(kPassword + '\n');
        // Closing the write channel gives the program end of input, so a read that waits for more
        // ends.
        process.closeWriteChannel();
        // Up to two minutes for the whole signing run.
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(pdfsigReport(out, m_ca->nssDir()).contains(QStringLiteral("Signature is Valid.")));
    }

    void refusesWithAClearMessage_data()
    {
        // The options inserted just after "pdf-sign". The "wrong password" row is the exception,
        // and its list only marks it.
        QTest::addColumn<QStringList>("change"); // option and value replaced, or added
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << QStringList{QStringLiteral("--p12"), QStringLiteral("wrong-password")} << 1
                                        << QStringLiteral("The password does not open the certificate file");
        QTest::newRow("keyword and page") << QStringList{QStringLiteral("--keyword"), QStringLiteral("投标人"),
                                                         QStringLiteral("--page"), QStringLiteral("2")}
                                          << 2 << QStringLiteral("--page goes with --at or --position");
        QTest::newRow("keyword and position") << QStringList{QStringLiteral("--keyword"), QStringLiteral("投标人"),
                                                             QStringLiteral("--position"), QStringLiteral("center")}
                                              << 2 << QStringLiteral("give one of --page N --at X:Y");
        QTest::newRow("keyword placement without keyword")
            << QStringList{QStringLiteral("--keyword-at"), QStringLiteral("end"), QStringLiteral("--position"), QStringLiteral("center")}
            << 2 << QStringLiteral("--keyword-at and --keyword-offset need --keyword");
        QTest::newRow("point without page") << QStringList{QStringLiteral("--at"), QStringLiteral("10:10")} << 2
                                            << QStringLiteral("--at needs --page N");
        QTest::newRow("no place") << QStringList{} << 2 << QStringLiteral("give one of --page N --at X:Y");
    }

    void refusesWithAClearMessage()
    {
        QFETCH(QStringList, change);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir outDir;
        QStringList arguments = signArguments({}, outDir.filePath(QStringLiteral("out.pdf")));
        // The wrong-password row checks the password alone. It writes a file holding another
        // password in place of the real one and adds "--position center", so the placement is
        // valid and only the certificate can fail.
        if (change.value(1) == QLatin1String("wrong-password")) {
            const QString wrong = outDir.filePath(QStringLiteral("wrong"));
            QFile file(wrong);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not it\n");
            file.close();
            arguments[arguments.indexOf(m_passwordFile)] = wrong;
            arguments.insert(1, QStringLiteral("--position"));
            arguments.insert(2, QStringLiteral("center"));
        } else {
            // Each changed option is inserted after the subcommand, in order. For "no place"
            // nothing is inserted, so signArguments({}, …) has no placement at all and the program
            // exits with 2.
            for (qsizetype i = 0; i < change.size(); ++i)
                arguments.insert(1 + i, change.at(i));
        }
        const CliRun::Result outcome = CliRun::run(arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.lastErrLine().contains(message), qPrintable(outcome.err));
        QVERIFY(outcome.out.isEmpty());
        // Only *.pdf names count here. Any PDF in outDir, complete or partial, fails the row.
        QCOMPARE(QDir(outDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestSignPdfCli)
#include "tst_signpdfcli.moc"
