/*
 * Builds a four-page flat OpenDocument text in memory, converts it to PDF once through a word
 * processor, and checks FindPdfKeywords against the ink the PDF renders. The XML helpers build the
 * body from paragraphs, table cells and keyword spans, and every keyword shares the text style K.
 * initTestCase writes the .fodt file, opens it through ConnectWordProcessor with a private profile
 * folder, and saves the PDF that both slots then search. The first slot checks the full match list
 * and that the returned boxes cover all keyword ink. The second checks how a wrapped match is
 * split into lines.
 */
#include "connectwordprocessor.h"
#include "keywordfixtures.h"
#include "keywordsearch.h"
#include "officelocks.h"
#include "worddocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Keywords in a tender document as LibreOffice exports it to PDF: in justified body text, in
// table cells and wrapped in a narrow cell. Each keyword is set in its own colour, so its ink on
// the rendered page says where it is.

using namespace KeywordFixtures;

namespace {

// The render resolution, and the distance in points by which boxes are grown and by which centres
// may differ.
constexpr double kDpi = 144;
constexpr double kTolerance = 2;
const QString kBidder = QStringLiteral("投标人（盖章）");
const QString kOfficialSeal = QStringLiteral("（公章）");
const QString kRepresentative = QStringLiteral("法定代表人或其委托代理人（签字或盖章）");

// Wraps text in a span of style K, which sets the blue text colour that marks keyword ink.
QString keyword(const QString &text)
{
    return QStringLiteral("<text:span text:style-name=\"K\">%1</text:span>").arg(text);
}

// Style J justifies the text; tenderDocument writes the Break paragraphs directly.
QString paragraph(const QString &xml, const QString &style = QStringLiteral("J"))
{
    return QStringLiteral("<text:p text:style-name=\"%1\">%2</text:p>\n").arg(style, xml);
}

// A string cell holding one paragraph.
QString cell(const QString &xml)
{
    return QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>").arg(xml);
}

// Four pages: body text, a signature table, look-alikes that must not match, a narrow cell.
QByteArray tenderDocument()
{
    // Filler goes before and after the keyword, so the keyword sits inside long justified lines.
    const QString filler = QStringLiteral("我方已详细阅读招标文件的全部内容，愿意按照招标文件的要求提供服务，并承担相应的责任。").repeated(3);
    QString body;
    body += paragraph(filler + keyword(kBidder) + QStringLiteral("：某某建设有限公司") + filler);
    body += paragraph(filler + QStringLiteral("单位名称") + keyword(kOfficialSeal) + QStringLiteral("日期：2024年6月16日"));
    // Each Break paragraph starts a new page, which gives pages 2, 3 and 4.
    body += QStringLiteral("<text:p text:style-name=\"Break\">投标函附录</text:p>\n");
    // A two-column wide table holding, in order, the bidder, a plain cell, the representative and
    // the official seal, so page 2 carries three keywords.
    body += QStringLiteral("<table:table table:style-name=\"Wide\"><table:table-column table:number-columns-repeated=\"2\"/>"
                           "<table:table-row>%1%2</table:table-row><table:table-row>%3%4</table:table-row></table:table>\n")
                .arg(cell(keyword(kBidder)), cell(QStringLiteral("某某建设有限公司")), cell(keyword(kRepresentative)),
                     cell(keyword(kOfficialSeal)));
    body += QStringLiteral("<text:p text:style-name=\"Break\">半角括号与相近的字</text:p>\n");
    // Ordinary text with no K span: the half-width and near-miss forms must give no match and no
    // keyword ink on page 3.
    body += paragraph(QStringLiteral("投标人(盖章)：半角括号不是关键字；投标人（签章）与公章也不是。"));
    body += QStringLiteral("<text:p text:style-name=\"Break\">窄表格</text:p>\n");
    // A single column 2.2 cm wide, into which the bidder keyword is expected to wrap.
    body += QStringLiteral("<table:table table:style-name=\"Narrow\"><table:table-column table:style-name=\"NarrowColumn\"/>"
                           "<table:table-row>%1</table:table-row></table:table>\n")
                .arg(cell(keyword(kBidder)));
    // The root declares the namespaces that the styles and body use; the body goes in at %1.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
               "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">\n"
               "<office:styles><style:style style:name=\"Standard\" style:family=\"paragraph\"/></office:styles>\n"
               "<office:automatic-styles>\n"
               "<style:style style:name=\"J\" style:family=\"paragraph\"><style:paragraph-properties fo:text-align=\"justify\"/></style:style>\n"
               "<style:style style:name=\"Break\" style:family=\"paragraph\"><style:paragraph-properties fo:break-before=\"page\"/></style:style>\n"
               "<style:style style:name=\"K\" style:family=\"text\"><style:text-properties fo:color=\"#0000ff\"/></style:style>\n"
               "<style:style style:name=\"Wide\" style:family=\"table\"><style:table-properties style:width=\"14cm\" table:align=\"left\"/></style:style>\n"
               "<style:style style:name=\"Narrow\" style:family=\"table\"><style:table-properties style:width=\"2.2cm\" table:align=\"left\"/></style:style>\n"
               "<style:style style:name=\"NarrowColumn\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"2.2cm\"/></style:style>\n"
               "</office:automatic-styles>\n"
               "<office:body><office:text>\n%1</office:text></office:body></office:document>\n")
        .arg(body)
        .toUtf8();
}

// Grows a rectangle by the same amount on all four sides: a 10 by 5 box grown by 2 becomes 14 by
// 9.
QRectF grown(const QRectF &box, double by)
{
    return box.adjusted(-by, -by, by, by);
}

} // namespace

class TestPdfKeywordsOffice : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Named with OfficeLocks::kTemporaryProfilePrefix, followed by the random suffix that
    // QTemporaryDir fills in for XXXXXX.
    QTemporaryDir m_profile{QDir::temp().filePath(QLatin1String(OfficeLocks::kTemporaryProfilePrefix) + QStringLiteral("XXXXXX"))};
    QString m_pdf;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid() && m_profile.isValid());
        const QString source = m_dir.filePath(QStringLiteral("tender.fodt"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(tenderDocument());
        file.close();
        // Only the profile folder is set; the other connect options keep their defaults.
        Word::ConnectOptions connect;
        connect.profileFolder = m_profile.path();
        const std::unique_ptr<Word::WordProcessor> office = Word::ConnectWordProcessor(connect);
        m_pdf = m_dir.filePath(QStringLiteral("tender.pdf"));
        // Opened for reading and saved under a .pdf name; the file's existence is the only check
        // on the conversion.
        office->open(source, Word::OpenFor::Reading)->saveAs(m_pdf);
        QVERIFY(QFile::exists(m_pdf));
    }

    void everyOccurrenceWithItsPage()
    {
        // The three keywords go in one bar-joined string.
        const KeywordSearchResult result =
            FindPdfKeywords({m_pdf, QStringList{kBidder, kOfficialSeal, kRepresentative}.join(QLatin1Char('|'))});
        // Four pages, none of them lacking a text layer.
        QCOMPARE(result.pageCount, 4);
        QVERIFY(result.pagesWithoutText.isEmpty());
        QList<std::pair<QString, int>> found;
        for (const KeywordMatch &match : result.matches)
            found.append({match.keyword, match.page});
        // Order matters: matches are grouped by keyword in the order given, then sorted by page,
        // and the look-alikes on page 3 add none.
        const QList<std::pair<QString, int>> expected = {{kBidder, 1}, {kBidder, 2}, {kBidder, 4}, {kOfficialSeal, 1},
                                                         {kOfficialSeal, 2}, {kRepresentative, 2}};
        QCOMPARE(found, expected);

        // Each box holds its keyword's ink, centred on it; together they hold all of it.
        for (int page = 1; page <= result.pageCount; ++page) {
            const QImage picture = render(m_pdf, page, kDpi);
            int covered = 0;
            for (const KeywordMatch &match : result.matches) {
                // Only matches on the current page are compared with this page's render.
                if (match.page != page)
                    continue;
                for (const QRectF &line : match.lines) {
                    // Ink is searched only inside the grown box, so other keywords on the same
                    // page cannot pull the centre away.
                    const QRectF ink = inkBox(picture, kDpi, kKeywordInk, grown(line, kTolerance));
                    QVERIFY2(QLineF(ink.center(), line.center()).length() <= kTolerance,
                             qPrintable(QStringLiteral("%1 on page %2").arg(match.keyword).arg(page)));
                    covered += inkCount(picture, kDpi, kKeywordInk, grown(line, kTolerance));
                }
            }
            // The ink inside all boxes must add up to all the keyword ink on the page; on page 3
            // both are zero.
            QCOMPARE(covered, inkCount(picture, kDpi, kKeywordInk));
        }
    }

    // In the narrow cell the keyword wraps: the text layer puts a line break into it, and it is
    // found across that break, one box per line.
    void wrappedInANarrowCell()
    {
        const KeywordSearchResult result = FindPdfKeywords({m_pdf, kBidder});
        // The narrow cell is on the last page, and matches are ordered by page, so its match comes
        // last.
        const KeywordMatch &wrapped = result.matches.constLast();
        QCOMPARE(wrapped.page, 4);
        QCOMPARE(wrapped.lines.size(), 2);
        // The second box must lie below the first, with at most 1 point of overlap.
        QVERIFY(wrapped.lines.at(1).top() > wrapped.lines.at(0).bottom() - 1);
    }
};

QTEST_GUILESS_MAIN(TestPdfKeywordsOffice)
#include "tst_pdfkeywordsoffice.moc"
