/*
 * Runs the command-line tool against one generated four-page PDF and checks what it does by
 * rendering pages and finding coloured ink. initTestCase builds the shared source and seal once.
 * sealsAtKeywords stamps copies with different placement options, and failures checks that bad
 * input leaves no output and an unchanged source. keywordPages checks the per-page report. Every
 * case reads the same m_pdf, so no slot may change it.
 */
#include "clirun.h"
#include "keywordfixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// marvessa-cli pdf-place-seals --keyword and pdf-keyword-pages as a script runs them.

using namespace KeywordFixtures;

namespace {

// Pages 1 to 3 are rendered at this resolution, and inkBox is given the same value, so boxes from
// the source and the output renders can be compared.
constexpr double kDpi = 144;
const QString kBidder = QStringLiteral("投标人（盖章）");

// SHA-256 of the whole file, or an empty array when the file cannot be opened; failures compares
// it before and after each run.
QByteArray digest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

class TestPdfKeywordsCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_pdf;
    QString m_seal;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Page 1 is upright and page 2 is rotated 90 degrees. Page 3 has a crop box away from the
        // origin and carries the other keyword. Page 4 is a scan, so placement is checked through
        // rotation and a shifted crop box, and a page with no text is also covered.
        QList<Page> pages(4);
        pages[0].texts = {{kBidder, {300, 700}, kKeywordInk}};
        pages[1].rotate = 90;
        pages[1].texts = {{kBidder, {500, 120}, kKeywordInk}};
        pages[2].cropBox = QRectF(QPointF(40, 80), QPointF(520, 780));
        pages[2].texts = {{QStringLiteral("（公章）"), {200, 300}, kKeywordInk}};
        pages[3].scan = true;
        m_pdf = m_dir.filePath(QStringLiteral("bid.pdf"));
        write(m_pdf, pages);
        // The QVERIFY below treats an empty returned path as a failure to write the seal.
        m_seal = writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 50, 40);
        QVERIFY(!m_seal.isEmpty());
    }

    // A seal on each keyword, written to the file named by --out and nowhere else.
    void sealsAtKeywords_data()
    {
        QTest::addColumn<QStringList>("placement");
        QTest::addColumn<QPointF>("shift"); // seal centre from keyword centre, points; x NaN: at the end
        // An empty placement list keeps the tool's default, which must give the same result as an
        // explicit centre anchor.
        QTest::newRow("centred") << QStringList() << QPointF();
        QTest::newRow("centred, said so") << QStringList{QStringLiteral("--keyword-at"), QStringLiteral("centre")} << QPointF();
        // The offset option is taken in millimetres and converted to points here: 10 mm is about
        // 28.35 pt to the right, and -5.5 mm is about -15.59 pt.
        QTest::newRow("offset") << QStringList{QStringLiteral("--keyword-offset"), QStringLiteral("10:-5.5")}
                                << QPointF(10, -5.5) * 72 / 25.4;
        // A NaN x selects the end-anchor branch below; y 0 keeps the seal on the keyword's centre
        // line.
        QTest::newRow("at the end") << QStringList{QStringLiteral("--keyword-at"), QStringLiteral("end")}
                                    << QPointF(qQNaN(), 0);
    }

    void sealsAtKeywords()
    {
        QFETCH(QStringList, placement);
        QFETCH(QPointF, shift);
        // Each row writes its own output, named after the data tag, so rows never overwrite one
        // another.
        const QString out = m_dir.filePath(QStringLiteral("stamped-%1.pdf").arg(QTest::currentDataTag()));
        // Both keywords go in one argument joined by a bar, so a single run must stamp pages 1 and
        // 2 on the first keyword and page 3 on the second.
        const CliRun::Result outcome = CliRun::run(QStringList{QStringLiteral("pdf-place-seals"), QStringLiteral("--seal"), m_seal,
                                                               QStringLiteral("--keyword"), kBidder + QStringLiteral("|（公章）")}
                                                   + placement + QStringList{QStringLiteral("--out"), out, m_pdf});
        QCOMPARE(outcome.exitCode, 0);
        // Standard output must be exactly one line: the output path.
        QCOMPARE(outcome.outLines(), QStringList{out});
        for (int page = 1; page <= 3; ++page) {
            // The keyword box comes from the unstamped source and the seal box from the output,
            // each found by its own ink colour.
            const QRectF keyword = inkBox(render(m_pdf, page, kDpi), kDpi, kKeywordInk);
            const QRectF seal = inkBox(render(out, page, kDpi), kDpi, kSealInk);
            // For the end anchor the seal centre is wanted 25 points past the keyword's right
            // edge. For example, a keyword ending at x 200 wants the seal centred at x 225, on the
            // keyword's vertical centre.
            const QPointF wanted = qIsNaN(shift.x()) ? QPointF(keyword.right() + 25, keyword.center().y())
                                                     : keyword.center() + shift;
            // Centres may be up to 2 points apart, and both points are reported on failure.
            QVERIFY2(QLineF(seal.center(), wanted).length() <= 2,
                     qPrintable(QStringLiteral("page %1: seal at %2,%3, wanted %4,%5")
                                    .arg(page).arg(seal.center().x()).arg(seal.center().y()).arg(wanted.x()).arg(wanted.y())));
        }
        // Page 4 has no keyword, so no seal ink may appear on it; a plain 72 dpi render is enough
        // to check for emptiness.
        QVERIFY(inkBox(render(out, 4, 72), 72, kSealInk).isNull());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // A relative name; failures rewrites every argument ending in .pdf into the temporary
        // folder.
        const QString out = QStringLiteral("never.pdf");
        // Rows that parse but fail while running expect exit code 1. Rows with malformed or
        // conflicting options expect 2.
        QTest::newRow("no keyword occurs") << QStringList{QStringLiteral("--keyword"), QStringLiteral("（签字）"), QStringLiteral("--out"), out} << 1;
        QTest::newRow("half-width is not full-width") << QStringList{QStringLiteral("--keyword"), QStringLiteral("(公章)"), QStringLiteral("--out"), out} << 1;
        // After the rewrite this output path equals the source path, and the run must refuse it
        // without touching the source.
        QTest::newRow("the source as output") << QStringList{QStringLiteral("--keyword"), kBidder, QStringLiteral("--out"), QStringLiteral("bid.pdf")} << 1;
        QTest::newRow("unknown anchor") << QStringList{QStringLiteral("--keyword"), kBidder, QStringLiteral("--keyword-at"), QStringLiteral("middle"), QStringLiteral("--out"), out} << 2;
        QTest::newRow("offset not X:Y") << QStringList{QStringLiteral("--keyword"), kBidder, QStringLiteral("--keyword-offset"), QStringLiteral("10"), QStringLiteral("--out"), out} << 2;
        // An anchor option without --keyword is an argument error, even when --centre is also
        // given.
        QTest::newRow("anchor without keyword") << QStringList{QStringLiteral("--keyword-at"), QStringLiteral("end"), QStringLiteral("--centre"), QStringLiteral("--out"), out} << 2;
    }

    // Nothing is written and the source stays as it was.
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        // Rewrites through a reference, so the run below sees paths inside m_dir.
        for (QString &argument : arguments) {
            if (argument.endsWith(QLatin1String(".pdf")))
                argument = m_dir.filePath(argument);
        }
        const QByteArray before = digest(m_pdf);
        const CliRun::Result outcome =
            CliRun::run(QStringList{QStringLiteral("pdf-place-seals"), QStringLiteral("--seal"), m_seal} + arguments + QStringList{m_pdf});
        QCOMPARE(outcome.exitCode, exitCode);
        // The last line on standard error must not be empty, so every failure explains itself.
        QVERIFY(!outcome.lastErrLine().isEmpty());
        // Checked by the fixed name, because the rewritten argument list is not kept past this
        // slot.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.pdf"))));
        QCOMPARE(digest(m_pdf), before);
    }

    void keywordPages()
    {
        // The half-width form is also asked for and must produce no line, while the scanned page
        // gets its own line.
        const CliRun::Result outcome = CliRun::run({QStringLiteral("pdf-keyword-pages"), QStringLiteral("--keywords"),
                                                    kBidder + QStringLiteral("|（公章）|(公章)"), m_pdf});
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.outLines(), (QStringList{QStringLiteral("关键字 \"投标人（盖章）\" 出现在第 1 页"),
                                                  QStringLiteral("关键字 \"投标人（盖章）\" 出现在第 2 页"),
                                                  QStringLiteral("关键字 \"（公章）\" 出现在第 3 页"),
                                                  QStringLiteral("第 4 页没有文字层（扫描件）")}));
        // Without --keywords the command is an argument error.
        QCOMPARE(CliRun::run({QStringLiteral("pdf-keyword-pages"), m_pdf}).exitCode, 2);
    }
};

QTEST_MAIN(TestPdfKeywordsCli)
#include "tst_pdfkeywordscli.moc"
