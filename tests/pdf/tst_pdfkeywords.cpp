#include "joberror.h"
#include "keywordfixtures.h"
#include "keywordseal.h"
#include "keywordsearch.h"
#include "pdfkeywordreport.h"
#include "pdftextlayer.h"
#include "placesealsjob.h"

#include <QTemporaryDir>
#include <QTest>

// Keywords in the text layer of PDFs drawn for the purpose: where the search finds them is
// checked against where their ink is on the rendered page, on turned and cropped pages too.

using namespace KeywordFixtures;

namespace {

constexpr double kDpi = 144;
constexpr double kTolerance = 2; // points
const QString kBidder = QStringLiteral("投标人（盖章）");
const QString kOfficialSeal = QStringLiteral("（公章）");

QList<Page> fixturePages()
{
    QList<Page> pages(9);
    pages[0].texts = {{kBidder, {100, 200}, kKeywordInk},
                      {QStringLiteral("半角 (盖章) 不算"), {100, 300}},
                      {QStringLiteral("Seal here, seal there"), {100, 400}}};
    pages[1].rotate = 90;
    pages[1].texts = {{kBidder, {300, 500}, kKeywordInk}};
    pages[2].cropBox = QRectF(QPointF(50, 100), QPointF(500, 700));
    pages[2].texts = {{kOfficialSeal, {120, 400}, kKeywordInk}};
    pages[3].cropBox = QRectF(QPointF(60, 150), QPointF(420, 760));
    pages[3].rotate = 270;
    pages[3].texts = {{kBidder, {150, 300}, kKeywordInk}};
    pages[4].size = QSizeF(842, 595);
    pages[4].rotate = 180;
    pages[4].texts = {{kOfficialSeal, {200, 500}, kKeywordInk}};
    pages[5].scan = true;
    pages[6].scan = true;
    // Noto CJK's map gives the Kangxi radical ⼈ for 人 in what QPdfWriter embeds.
    pages[7].texts = {{kBidder, {100, 100}, kKeywordInk, QStringLiteral("Noto Sans CJK SC")}};
    pages[8].texts = {{QStringLiteral("投标人(盖章) 与 (盖章)"), {100, 150}}};
    return pages;
}

QRectF grown(const QRectF &box, double by)
{
    return box.adjusted(-by, -by, by, by);
}

double distance(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).length();
}

} // namespace

class TestPdfKeywords : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_pdf;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("bid.pdf"));
        write(m_pdf, fixturePages());
        QVERIFY(QFile::exists(m_pdf));
    }

    // Every occurrence is found on its page with the box its ink has, whatever the page's turn
    // and crop box, and no ink of a keyword is left without a match.
    void everyOccurrenceWhereItsInkIs()
    {
        const KeywordSearchResult result = FindPdfKeywords({m_pdf, kBidder + QLatin1Char('|') + kOfficialSeal});
        QCOMPARE(result.pageCount, 9);
        QList<std::pair<QString, int>> found;
        for (const KeywordMatch &match : result.matches)
            found.append({match.keyword, match.page});
        const QList<std::pair<QString, int>> expected = {
            {kBidder, 1}, {kBidder, 2}, {kBidder, 4}, {kBidder, 8}, {kOfficialSeal, 3}, {kOfficialSeal, 5}};
        QCOMPARE(found, expected);
        for (const KeywordMatch &match : result.matches) {
            const QImage page = render(m_pdf, match.page, kDpi);
            const QRectF ink = inkBox(page, kDpi, kKeywordInk);
            QVERIFY2(!ink.isNull(), qPrintable(QString::number(match.page)));
            QVERIFY2(distance(match.box().center(), ink.center()) <= kTolerance,
                     qPrintable(QStringLiteral("page %1: box %2,%3 %4×%5, ink %6,%7 %8×%9")
                                    .arg(match.page)
                                    .arg(match.box().x()).arg(match.box().y()).arg(match.box().width()).arg(match.box().height())
                                    .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
            QCOMPARE(inkCount(page, kDpi, kKeywordInk, grown(match.box(), kTolerance)), inkCount(page, kDpi, kKeywordInk));
            QCOMPARE(match.pageSize, QSizeF(page.size()) * 72 / kDpi);
        }
    }

    // Matching is literal: full-width and half-width brackets, letter case and empty keywords.
    void literalMatching_data()
    {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("full-width brackets") << QStringLiteral("（盖章）") << QList<int>{1, 2, 4, 8};
        QTest::newRow("half-width brackets") << QStringLiteral("(盖章)") << QList<int>{1, 9, 9};
        QTest::newRow("case kept") << QStringLiteral("Seal") << QList<int>{1};
        QTest::newRow("lower case") << QStringLiteral("seal") << QList<int>{1};
        QTest::newRow("no such case") << QStringLiteral("SEAL") << QList<int>{};
        QTest::newRow("empty keywords find nothing") << QStringLiteral("||（公章）|") << QList<int>{3, 5};
        QTest::newRow("blanks are part of a keyword") << QStringLiteral(" 投标人") << QList<int>{};
        QTest::newRow("keywords in typed order") << QStringLiteral("（公章）|投标人") << QList<int>{3, 5, 1, 2, 4, 8, 9};
    }

    void literalMatching()
    {
        QFETCH(QString, keywords);
        QFETCH(QList<int>, pages);
        QList<int> found;
        for (const KeywordMatch &match : FindPdfKeywords({m_pdf, keywords}).matches)
            found.append(match.page);
        QCOMPARE(found, pages);
    }

    void pagesWithoutText()
    {
        const KeywordSearchResult result = FindPdfKeywords({m_pdf, kBidder});
        QCOMPARE(result.pagesWithoutText, (QList<int>{6, 7}));
    }

    // The report in the Word report's words: once per keyword and page.
    void reportLines()
    {
        KeywordSearchResult result = FindPdfKeywords({m_pdf, QStringLiteral("(盖章)|（公章）")});
        QCOMPARE(PdfKeywordReport::lines(result),
                 (QStringList{QStringLiteral("关键字 \"(盖章)\" 出现在第 1 页"), QStringLiteral("关键字 \"(盖章)\" 出现在第 9 页"),
                              QStringLiteral("关键字 \"（公章）\" 出现在第 3 页"), QStringLiteral("关键字 \"（公章）\" 出现在第 5 页")}));
        QCOMPARE(PdfKeywordReport::pageRanges(result.pagesWithoutText, QStringLiteral("、")), QStringLiteral("6–7"));
        QCOMPARE(PdfKeywordReport::pageRanges({2, 5, 6, 7, 9}, QStringLiteral("、")), QStringLiteral("2、5–7、9"));
        QCOMPARE(PdfKeywordReport::pageRanges({}, QStringLiteral(", ")), QString());
    }

    // Find: each next occurrence in reading order, round to the first after the last.
    void findNext()
    {
        PdfTextLayer layer(m_pdf);
        QList<int> pages;
        KeywordMatch match = FindNextPdfKeyword(layer, QStringLiteral("（盖章）"));
        for (int i = 0; i < 5 && match.page > 0; ++i) {
            pages.append(match.page);
            match = FindNextPdfKeyword(layer, QStringLiteral("（盖章）"), &match);
        }
        QCOMPARE(pages, (QList<int>{1, 2, 4, 8, 1}));
        QCOMPARE(FindNextPdfKeyword(layer, QStringLiteral("(盖章)"), &match).page, 9);
        QCOMPARE(FindNextPdfKeyword(layer, QStringLiteral("不在文中")).page, 0);
        QCOMPARE(FindNextPdfKeyword(layer, QString()).page, 0);
    }

    // Seals at keywords as saved: centred on the keyword's ink, at its end, moved by an offset,
    // and kept inside the page.
    void sealsWhereTheKeywordsAre_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QPointF>("offsetMm");
        QTest::newRow("centred") << int(KeywordSeal::Anchor::Centre) << QPointF();
        QTest::newRow("at the end") << int(KeywordSeal::Anchor::End) << QPointF();
        QTest::newRow("moved from the centre") << int(KeywordSeal::Anchor::Centre) << QPointF(10, -5);
    }

    void sealsWhereTheKeywordsAre()
    {
        QFETCH(int, anchor);
        QFETCH(QPointF, offsetMm);
        const QSize sealSize(40, 30);
        const QString seal = writeSeal(m_dir.filePath(QStringLiteral("seal.png")), sealSize.width(), sealSize.height());
        const KeywordSeal::Placement placement{KeywordSeal::Anchor(anchor), offsetMm};
        const KeywordSearchResult result = FindPdfKeywords({m_pdf, kBidder + QLatin1Char('|') + kOfficialSeal});
        PlaceSealsOptions options;
        options.pdfPath = m_pdf;
        options.outputFolder = m_dir.filePath(QStringLiteral("out-") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(options.outputFolder));
        for (const KeywordMatch &match : result.matches)
            options.seals.append({match.page, KeywordSeal::topLeft(match, sealSize, placement), seal});
        const QString stamped = SaveStampedPdf(options).outputPath;

        const QPointF shift = offsetMm * 72 / 25.4;
        for (const KeywordMatch &match : result.matches) {
            const QRectF keyword = inkBox(render(m_pdf, match.page, kDpi), kDpi, kKeywordInk);
            const QRectF sealInk = inkBox(render(stamped, match.page, kDpi), kDpi, kSealInk);
            QVERIFY(!sealInk.isNull());
            QVERIFY2(qAbs(sealInk.width() - sealSize.width()) <= 1 && qAbs(sealInk.height() - sealSize.height()) <= 1,
                     qPrintable(QStringLiteral("page %1: seal %2×%3").arg(match.page).arg(sealInk.width()).arg(sealInk.height())));
            const QPointF wanted = placement.anchor == KeywordSeal::Anchor::End
                                       ? QPointF(keyword.right() + sealSize.width() / 2.0, keyword.center().y())
                                       : keyword.center() + shift;
            QVERIFY2(distance(sealInk.center(), wanted) <= kTolerance,
                     qPrintable(QStringLiteral("page %1: seal centre %2,%3, wanted %4,%5")
                                    .arg(match.page).arg(sealInk.center().x()).arg(sealInk.center().y())
                                    .arg(wanted.x()).arg(wanted.y())));
        }
    }

    void sealKeepsInsideThePage_data()
    {
        QTest::addColumn<QPointF>("offsetMm");
        QTest::addColumn<QSizeF>("seal");
        QTest::addColumn<QPointF>("topLeft");
        // Page 1 is 595 × 842 points.
        QTest::newRow("beyond the left edge") << QPointF(-100, 0) << QSizeF(40, 30) << QPointF(0, -1);
        QTest::newRow("beyond the right edge") << QPointF(300, 0) << QSizeF(40, 30) << QPointF(555, -1);
        QTest::newRow("above the top") << QPointF(0, -100) << QSizeF(40, 30) << QPointF(-1, 0);
        QTest::newRow("below the bottom") << QPointF(0, 400) << QSizeF(40, 30) << QPointF(-1, 812);
        QTest::newRow("larger than the page") << QPointF() << QSizeF(700, 900) << QPointF(0, 0);
    }

    void sealKeepsInsideThePage()
    {
        QFETCH(QPointF, offsetMm);
        QFETCH(QSizeF, seal);
        QFETCH(QPointF, topLeft);
        const KeywordMatch match = FindPdfKeywords({m_pdf, kBidder}).matches.constFirst();
        const QPointF placed = KeywordSeal::topLeft(match, seal, {KeywordSeal::Anchor::Centre, offsetMm});
        // -1: the coordinate that is not pushed back stays where the offset put it.
        const QPointF free = match.box().center() + offsetMm * 72 / 25.4 - QPointF(seal.width() / 2, seal.height() / 2);
        QCOMPARE(placed.x(), topLeft.x() < 0 ? free.x() : topLeft.x());
        QCOMPARE(placed.y(), topLeft.y() < 0 ? free.y() : topLeft.y());
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("kind");
        QTest::newRow("missing") << QStringLiteral("missing.pdf") << QByteArray() << int(JobError::Kind::NotFound);
        QTest::newRow("not a PDF") << QStringLiteral("text.pdf") << QByteArray("just text\n") << int(JobError::Kind::Damaged);
    }

    void unreadableFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        const QString path = m_dir.filePath(name);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            FindPdfKeywords({path, kBidder});
            QFAIL("no error");
        } catch (const JobError &error) {
            QCOMPARE(int(error.kind()), kind);
            QCOMPARE(error.path(), path);
        }
    }
};

QTEST_MAIN(TestPdfKeywords)
#include "tst_pdfkeywords.moc"
