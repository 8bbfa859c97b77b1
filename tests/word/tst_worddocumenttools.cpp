/*
 * Calls the Word tool functions directly against a headless office opened once in initTestCase and
 * released in cleanupTestCase, so every test shares one office process. Each test writes a
 * generated .docx, lets a tool save a copy, checks that the source bytes did not change, then
 * reopens the copy through readerPages and inspects the exported PDF's words, positions and
 * images. The anonymous helpers pull footer numbers, body lines and header text boxes out of those
 * pages and out of the copy's XML. Progress callbacks are recorded as (done, total) pairs, and
 * failures drives all three tools into JobError for missing and damaged inputs.
 */
#include "connectwordprocessor.h"
#include "deletepicturesjob.h"
#include "docxwriter.h"
#include "headerwatermarkjob.h"
#include "joberror.h"
#include "renumberpagesjob.h"
#include "wordfixtures.h"
#include "wordprocessor.h"
#include "wordtoolfixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The Word document tools against a real headless LibreOffice. Every result is read from the
// saved copy as a reader sees it: opened again, exported to PDF and read back with pdftotext and
// pdfimages, and from the copy's own XML for what a PDF does not show.

using namespace WordToolFixtures;
using WordFixtures::fileBytes;

namespace {

// The words of the page that are whole numbers and lie in its bottom fifth: the footer's.
QList<PdfWord> footerNumbers(const PdfPage &page)
{
    // Built once and shared by all calls; ^ and $ make a word count only when it is made of digits
    // alone.
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    QList<PdfWord> numbers;
    for (const PdfWord &word : page.words) {
        // The box's top grows downward: on an 842-point-high page a word counts when its top is
        // below 673.6.
        if (number.match(word.text).hasMatch() && word.box.top() > page.size.height() * 0.8)
            numbers.append(word);
    }
    return numbers;
}

// Body lines in the fixtures read "Section N page M": each occurrence of Section is joined with
// the three words after it. The loop stops while i + 3 is still in range, so a Section among a
// page's last three words is skipped.
QStringList bodyLines(const PdfPage &page)
{
    QStringList lines;
    for (qsizetype i = 0; i + 3 < page.words.size(); ++i) {
        if (page.words.at(i).text == QLatin1String("Section"))
            lines.append(QStringList{page.words.at(i).text, page.words.at(i + 1).text, page.words.at(i + 2).text,
                                     page.words.at(i + 3).text}.join(QLatin1Char(' ')));
    }
    return lines;
}

// The text boxes of the copy's headers: per header part, the runs of each box's text.
struct HeaderBox
{
    QString part;
    // Tests check alignment, fill and line here, because they lie outside the start tag.
    QString shape;  // the whole wp:anchor element
    // Holds behindDoc and the other anchor attributes.
    QString anchor; // its start tag
    // The wp:extent element, whose cx and cy give the box size in EMU.
    QString extent;
    // The digits of a:xfrm rot, empty when the box has no such attribute.
    QString rotation;
    // The inner XML of the first run's w:rPr inside the box.
    QString runProperties;
    // The text of that same first run.
    QString text;
};

// Scans each listed part with regular expressions rather than an XML parser. The lazy .*? with
// DotMatchesEverythingOption keeps each match to one anchor even across line breaks. Only the
// first run with properties is read, so a box whose text is split over runs yields just its first
// piece.
QList<HeaderBox> headerBoxes(const QString &docx, const QStringList &parts)
{
    QList<HeaderBox> boxes;
    static const QRegularExpression anchor(QStringLiteral("<wp:anchor [^>]*>.*?</wp:anchor>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression startTag(QStringLiteral("^<wp:anchor [^>]*>"));
    static const QRegularExpression extent(QStringLiteral("<wp:extent [^>]*/>"));
    static const QRegularExpression rotation(QStringLiteral("<a:xfrm rot=\"(\\d+)\""));
    // Requires w:rPr directly after <w:r>; a run without properties is not matched.
    static const QRegularExpression run(QStringLiteral("<w:r><w:rPr>(.*?)</w:rPr><w:t[^>]*>([^<]*)</w:t>"));
    for (const QString &part : parts) {
        const QString xml = QString::fromUtf8(WordFixtures::zipEntry(docx, part));
        for (const QRegularExpressionMatch &match : anchor.globalMatch(xml)) {
            const QString shape = match.captured();
            const QRegularExpressionMatch text = run.match(shape);
            boxes.append(HeaderBox{part, shape, startTag.match(shape).captured(), extent.match(shape).captured(),
                                   rotation.match(shape).captured(1), text.captured(1), text.captured(2)});
        }
    }
    return boxes;
}

// Finds the header parts through the targets in document.xml.rels and prepends word/, because the
// targets are relative to that folder.
QStringList headerParts(const QString &docx)
{
    QStringList parts;
    static const QRegularExpression header(QStringLiteral("Target=\"(header\\d+\\.xml)\""));
    for (const QRegularExpressionMatch &match :
         header.globalMatch(QString::fromUtf8(WordFixtures::zipEntry(docx, QStringLiteral("word/_rels/document.xml.rels")))))
        parts.append(QStringLiteral("word/") + match.captured(1));
    return parts;
}

} // namespace

class TestWordDocumentTools : public QObject
{
    Q_OBJECT

private:
    // Every file of the run lives in m_folder.
    QString path(const QString &name) const { return m_folder.filePath(name); }
    // The document opened again and exported as PDF, as a reader of the .docx sees it.
    QList<PdfPage> readerPages(const QString &docx);

    // Holds all sources, copies and exported PDFs.
    QTemporaryDir m_folder;
    // The office profile for the whole run; it must outlive m_office, which cleanupTestCase
    // releases first.
    QTemporaryDir m_profile;
    // The one office every test opens documents in, one after another.
    std::unique_ptr<Word::WordProcessor> m_office;

private slots:
    void initTestCase();
    void cleanupTestCase();

    void cmToPoints();
    void renumberRunsOnAcrossSections();
    void renumberCentresFirstPages();
    void watermarkOnEveryPage_data();
    void watermarkOnEveryPage();
    void deletePictures_data();
    void deletePictures();
    void failures_data();
    void failures();
};

// The PDF goes next to the .docx with .pdf appended; deletePictures and
// renumberRunsOnAcrossSections later read images from it by that name.
QList<PdfPage> TestWordDocumentTools::readerPages(const QString &docx)
{
    const QString pdf = docx + QStringLiteral(".pdf");
    m_office->open(docx)->saveAs(pdf);
    return pdfPages(pdf);
}

void TestWordDocumentTools::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(m_profile.isValid());
    Word::ConnectOptions options;
    // No window, so the tests run without a display.
    options.visible = false;
    options.profileFolder = m_profile.path();
    m_office = Word::ConnectWordProcessor(options);
}

void TestWordDocumentTools::cleanupTestCase()
{
    // Closes the office while its profile folder still exists.
    m_office.reset();
}

// A centimetre is 72 / 2.54 points: 17.21 × 72 / 2.54 ≈ 487.8425. The second value is checked
// within 1e-9 instead of QCOMPARE's fuzzy comparison.
void TestWordDocumentTools::cmToPoints()
{
    QCOMPARE(Word::CmToPoints(17.21), 487.842519807);
    QVERIFY(qAbs(Word::CmToPoints(3.44) - 97.511811048) < 1e-9);
    QCOMPARE(Word::CmToPoints(0), 0.0);
}

// Renumbers a three-section document whose numbers restart in each section and checks that the
// copy counts 1 to 8 straight through, centred, with nothing else left in the footers.
void TestWordDocumentTools::renumberRunsOnAcrossSections()
{
    const QString source = path(QStringLiteral("sections.docx"));
    QVERIFY(writeSectionedDocx(source));
    // As written, the numbers restart in every section and the footers say whose they are.
    const QList<PdfPage> before = readerPages(source);
    // The restarts can add blank pages, so only a lower bound is checked before the tool runs.
    QVERIFY(before.size() >= 8);
    QList<int> numbersBefore;
    for (const PdfPage &page : before) {
        for (const PdfWord &word : footerNumbers(page))
            numbersBefore.append(word.text.toInt());
    }
    // At least three 1s, one per restarting section; the message reports how many numbers were
    // read.
    QVERIFY2(numbersBefore.count(1) >= 3, qPrintable(QStringLiteral("numbers before: %1").arg(numbersBefore.size())));
    const QByteArray sourceBytes = fileBytes(source);

    Word::RenumberPagesOptions options;
    options.documentPath = source;
    options.saveAs = path(QStringLiteral("sections-renumbered.docx"));
    const Word::RenumberPagesResult result = Word::RenumberPagesContinuously(*m_office, options);
    // The tool writes only to saveAs; the source must be byte-for-byte the same.
    QCOMPARE(fileBytes(source), sourceBytes);

    const QList<PdfPage> pages = readerPages(options.saveAs);
    // 3 + 3 + 2 pages: no blank page for a restart on the wrong side any more.
    QCOMPARE(pages.size(), 8);
    QCOMPARE(result.pages, 8);
    QCOMPARE(result.sections, 3);
    const QStringList expectedBody = {QStringLiteral("Section 1 page 1"), QStringLiteral("Section 1 page 2"),
                                      QStringLiteral("Section 1 page 3"),
                                      QStringLiteral("Section 2 page 1"), QStringLiteral("Section 2 page 2"),
                                      QStringLiteral("Section 2 page 3"), QStringLiteral("Section 3 page 1"),
                                      QStringLiteral("Section 3 page 2")};
    for (int i = 0; i < pages.size(); ++i) {
        const PdfPage &page = pages.at(i);
        // Exactly one body line per page, in the original order, so no page was added, lost or
        // moved.
        QCOMPARE(bodyLines(page), QStringList{expectedBody.at(i)});
        const QList<PdfWord> numbers = footerNumbers(page);
        QCOMPARE(numbers.size(), 1);
        // Numbers run on across section breaks: page i shows i + 1.
        QCOMPARE(numbers.first().text, QString::number(i + 1));
        // Centred within 3 points of the page's middle.
        QVERIFY2(qAbs(numbers.first().box.center().x() - page.size.width() / 2) < 3,
                 qPrintable(QStringLiteral("page %1: number centred at %2 of %3").arg(i + 1)
                                .arg(numbers.first().box.center().x()).arg(page.size.width())));
        // No footer text such as Footer or footer may remain; the number stands alone.
        for (const PdfWord &word : page.words)
            QVERIFY2(!word.text.contains(QLatin1String("ooter")), qPrintable(word.text));
    }
    // Landscape pages stay landscape.
    QVERIFY(pages.at(6).size.width() > pages.at(6).size.height());
    // The footer's picture went with the footer's text.
    QVERIFY(WordFixtures::imagesPerPage(options.saveAs + QStringLiteral(".pdf")).isEmpty());
}

// Checks that every page of a document mixing first-page headers and footers, a restart and a
// landscape part ends up with a single centred number counting from 1.
void TestWordDocumentTools::renumberCentresFirstPages()
{
    // Sections with a different first page as tenders have them: a cover whose first page has a
    // header but no footer of its own, a part with a first-page footer, and a landscape part
    // restarting its numbers whose first page has neither. Every paragraph, footers included,
    // has its first line indented by two characters and is justified, as in most Chinese
    // documents.
    DocxWriter::Section cover = WordFixtures::markedSection(1, 1);
    cover.firstHeader = DocxWriter::plain(QStringLiteral("Cover header"));
    cover.footer = DocxWriter::plain(QStringLiteral("Footer one"));
    DocxWriter::Section part = WordFixtures::markedSection(3, 2);
    part.firstFooter = DocxWriter::plain(QStringLiteral("First footer two"));
    part.footer = DocxWriter::plain(QStringLiteral("Footer two"));
    DocxWriter::Section prices = WordFixtures::markedSection(2, 5);
    prices.firstHeader = DocxWriter::plain(QStringLiteral("Price header"));
    prices.landscape = true;
    // This section restarts its numbers at 1; the tool has to remove the restart.
    prices.restartAt = 1;
    const QString source = path(QStringLiteral("first-pages.docx"));
    // The extra paragraph properties go into every paragraph, footers included, so the tool must
    // still centre the number against this indent and justification.
    QVERIFY(DocxWriter::write(source, {cover, part, prices},
                              QStringLiteral("<w:ind w:firstLineChars=\"200\" w:firstLine=\"420\"/><w:jc w:val=\"both\"/>")));

    Word::RenumberPagesOptions options;
    options.documentPath = source;
    options.saveAs = path(QStringLiteral("first-pages-renumbered.docx"));
    QCOMPARE(Word::RenumberPagesContinuously(*m_office, options).pages, 6);

    const QList<PdfPage> pages = readerPages(options.saveAs);
    QCOMPARE(pages.size(), 6);
    // Collects every wrong page instead of stopping at the first, so one failure reports them all.
    QStringList wrong;
    for (int i = 0; i < pages.size(); ++i) {
        const PdfPage &page = pages.at(i);
        const QList<PdfWord> numbers = footerNumbers(page);
        if (numbers.size() != 1 || numbers.first().text != QString::number(i + 1)
            || qAbs(numbers.first().box.center().x() - page.size.width() / 2) > 3)
            wrong << QStringLiteral("page %1: %2 numbers, the first %3 at %4 of %5")
                         .arg(i + 1).arg(numbers.size()).arg(numbers.isEmpty() ? QString() : numbers.first().text)
                         .arg(numbers.isEmpty() ? -1 : numbers.first().box.center().x()).arg(page.size.width());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// The interface language decides the font: HeaderWatermarkFont gives 仿宋 for Chinese and Arial
// otherwise, checked against the font column below.
void TestWordDocumentTools::watermarkOnEveryPage_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("font");
    QTest::newRow("Chinese interface") << true << QStringLiteral("仅供某某项目投标使用") << QStringLiteral("仿宋");
    QTest::newRow("English interface") << false << QStringLiteral("FOR TENDER 2026-17 ONLY") << QStringLiteral("Arial");
}

// Adds the watermark box to the three-section document and checks it on every page of the PDF and
// in the copy's header XML.
void TestWordDocumentTools::watermarkOnEveryPage()
{
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    QFETCH(QString, font);
    const QString source = path(QStringLiteral("watermark-%1.docx").arg(chinese ? "zh" : "en"));
    QVERIFY(writeSectionedDocx(source));
    const QList<PdfPage> before = readerPages(source);
    const QByteArray sourceBytes = fileBytes(source);

    QList<QPair<int, int>> steps;
    Word::HeaderWatermarkOptions options;
    options.documentPath = source;
    options.text = text;
    options.fontName = Word::HeaderWatermarkFont(chinese);
    QCOMPARE(options.fontName, font);
    options.saveAs = path(QStringLiteral("watermarked-%1.docx").arg(chinese ? "zh" : "en"));
    const Word::HeaderWatermarkResult result
        = Word::AddHeaderWatermark(*m_office, options, [&](int done, int total) { steps.append({done, total}); });
    QCOMPARE(fileBytes(source), sourceBytes);
    // Progress starts at (0, 3) and steps once per section of the three-section fixture.
    QCOMPARE(steps, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

    const QList<PdfPage> pages = readerPages(options.saveAs);
    // The box must not push any text onto an extra page.
    QCOMPARE(pages.size(), before.size());
    QString squeezed = text;
    // squeezedText drops spaces, so the expected text drops them too.
    squeezed.remove(QLatin1Char(' '));
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY2(squeezedText(pages.at(i)).contains(squeezed), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(squeezedText(pages.at(i)))));
        // The body stays where it was, also where a header had to be turned on for the box.
        const QStringList lines = bodyLines(pages.at(i));
        QCOMPARE(lines, bodyLines(before.at(i)));
        for (const PdfWord &word : pages.at(i).words) {
            if (word.text == QLatin1String("Section")) {
                // The same page before the tool ran; its first Section word's top must lie within
                // 1 point of the new one.
                const auto old = std::find_if(before.at(i).words.cbegin(), before.at(i).words.cend(),
                                              [](const PdfWord &w) { return w.text == QLatin1String("Section"); });
                QVERIFY(qAbs(word.box.top() - old->box.top()) < 1);
            }
        }
    }

    // In the copy's XML: behind the text, centred on the margins, 17.21 × 3.44 cm, turned 315°
    // clockwise, the font under its own name, 26 pt, light grey.
    const QList<HeaderBox> boxes = headerBoxes(options.saveAs, headerParts(options.saveAs));
    // At least one box per section; a section can use more than one header part.
    QVERIFY(result.boxes >= result.sections);
    // Every box found in the header parts was reported by the tool, and no other anchors are
    // there.
    QCOMPARE(boxes.size(), result.boxes);
    for (const HeaderBox &box : boxes) {
        QCOMPARE(box.text, text);
        QVERIFY2(box.anchor.contains(QLatin1String("behindDoc=\"1\"")), qPrintable(box.anchor));
        QVERIFY(box.shape.contains(QLatin1String("<wp:positionH relativeFrom=\"margin\"><wp:align>center</wp:align>")));
        QVERIFY(box.shape.contains(QLatin1String("<wp:positionV relativeFrom=\"margin\"><wp:align>center</wp:align>")));
        QVERIFY(box.shape.contains(QLatin1String("<a:noFill/><a:ln w=\"0\"><a:noFill/></a:ln>")));
        // DrawingML angles are in 60000ths of a degree: 315 × 60000 = 18900000.
        QCOMPARE(box.rotation, QStringLiteral("18900000"));
        static const QRegularExpression size(QStringLiteral("cx=\"(\\d+)\" cy=\"(\\d+)\""));
        const QRegularExpressionMatch extent = size.match(box.extent);
        // 17.21 cm × 360000 EMU per cm = 6195600; the tolerance is 2000 EMU.
        QVERIFY(qAbs(extent.captured(1).toLongLong() - 6195600) < 2000);
        // 3.44 cm × 360000 = 1238400.
        QVERIFY(qAbs(extent.captured(2).toLongLong() - 1238400) < 2000);
        QVERIFY2(box.runProperties.contains(QStringLiteral("w:ascii=\"%1\"").arg(font)), qPrintable(box.runProperties));
        QVERIFY2(box.runProperties.contains(QStringLiteral("w:eastAsia=\"%1\"").arg(font)), qPrintable(box.runProperties));
        // C0C0C0 is the light grey.
        QVERIFY(box.runProperties.contains(QLatin1String("<w:color w:val=\"C0C0C0\"/>")));
        // w:sz counts half-points: 52 means 26 pt.
        QVERIFY(box.runProperties.contains(QLatin1String("<w:sz w:val=\"52\"/>")));
    }
}

// Each row chooses which pictures the fixture gets. total counts objects in the main text, the
// text box included, so a header logo does not raise it.
void TestWordDocumentTools::deletePictures_data()
{
    QTest::addColumn<bool>("floating");
    QTest::addColumn<bool>("inlines");
    QTest::addColumn<bool>("headerLogo");
    QTest::addColumn<int>("total"); // the progress bar's maximum: objects of the main text before deleting

    QTest::newRow("floating, inline and a text box") << true << true << false << 5;
    QTest::newRow("inline only") << false << true << false << 2;
    QTest::newRow("neither") << false << false << false << 0;
    QTest::newRow("letterhead logo stays") << true << true << true << 5;
}

void TestWordDocumentTools::deletePictures()
{
    QFETCH(bool, floating);
    QFETCH(bool, inlines);
    QFETCH(bool, headerLogo);
    QFETCH(int, total);
    // The data tag with each run of non-word characters replaced by '-', used as a file name.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
    const QString source = path(name + QStringLiteral(".docx"));
    QVERIFY(writePicturesDocx(source, PicturesContent{floating, inlines, headerLogo}));
    const QString original = source + QStringLiteral(".pdf");
    m_office->open(source)->saveAs(original);
    // As written, every picture shows: two floating, two inline, the logo on both pages.
    int picturesBefore = 0;
    for (int count : WordFixtures::imagesPerPage(original))
        picturesBefore += count;
    // Two of each kind that was written; the logo counts once per page of the two pages.
    QCOMPARE(picturesBefore, (floating ? 2 : 0) + (inlines ? 2 : 0) + (headerLogo ? 2 : 0));
    const QByteArray sourceBytes = fileBytes(source);

    QList<QPair<int, int>> steps;
    Word::DeletePicturesOptions options;
    options.documentPath = source;
    options.saveAs = path(name + QStringLiteral("-deleted.docx"));
    Word::DeleteAllPictures(*m_office, options, [&](int done, int max) { steps.append({done, max}); });
    QCOMPARE(fileBytes(source), sourceBytes);
    // One report per deleted object plus the starting one; the "neither" row gives a single (0,
    // 0).
    QCOMPARE(steps.size(), total + 1);
    QCOMPARE(steps.first(), qMakePair(0, total));
    QCOMPARE(steps.last(), qMakePair(total, total));

    const QList<PdfPage> pages = readerPages(options.saveAs);
    const QMap<int, int> left = WordFixtures::imagesPerPage(options.saveAs + QStringLiteral(".pdf"));
    const QMap<int, int> logoOnEveryPage{{1, 1}, {2, 1}};
    // Only the header logo may remain, once on each page; the main-text pictures are all gone.
    QCOMPARE(left, headerLogo ? logoOnEveryPage : (QMap<int, int>()));
    QCOMPARE(pages.size(), 2);
    const QString text = squeezedText(pages.at(0)) + squeezedText(pages.at(1));
    // The text box counts as a picture, so its words go whatever the row.
    QVERIFY(!text.contains(QLatin1String("Boxedwords")));
    QVERIFY(text.contains(QLatin1String("Pageonetext")));
    QVERIFY(text.contains(QLatin1String("Pagetwotext")));
    // Each optional phrase appears exactly when its content was written, so deleting kept the text
    // around the pictures.
    QCOMPARE(text.contains(QLatin1String("Underthebox")), floating);
    QCOMPARE(text.contains(QLatin1String("Inacell")), inlines);
    QCOMPARE(text.contains(QLatin1String("Letterhead")), headerLogo);
}

// Two rows per tool: a missing file must fail as NotFound, and bytes that start like a zip but are
// not one must fail as Damaged.
void TestWordDocumentTools::failures_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<JobError::Kind>("kind");
    for (const char *tool : {"renumber", "watermark", "delete pictures"}) {
        QTest::addRow("%s, missing", tool) << QString::fromLatin1(tool) << QByteArray() << JobError::Kind::NotFound;
        QTest::addRow("%s, damaged", tool) << QString::fromLatin1(tool) << QByteArray("PK\x03\x04 broken zip")
                                           << JobError::Kind::Damaged;
    }
}

void TestWordDocumentTools::failures()
{
    QFETCH(QString, tool);
    QFETCH(QByteArray, content);
    QFETCH(JobError::Kind, kind);
    // The data tag with spaces turned into '-', so each row gets its own file.
    const QString document = path(QStringLiteral("bad-%1.docx").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    if (!content.isEmpty()) {
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QString out = document + QStringLiteral("-out.docx");
    // Each tool gets its options as a braced list in member order: document, then watermark text
    // and font where needed, then the output path.
    const std::function<void()> run = [&] {
        if (tool == QLatin1String("renumber"))
            Word::RenumberPagesContinuously(*m_office, {document, out});
        else if (tool == QLatin1String("watermark"))
            Word::AddHeaderWatermark(*m_office, {document, QStringLiteral("W"), QStringLiteral("Arial"), out});
        else
            Word::DeleteAllPictures(*m_office, {document, out});
    };
    try {
        run();
        // Reached only if the tool returns without throwing.
        QFAIL("the tool should have failed");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), kind);
        // The error must name the Word document and carry the input path, not the output path.
        QCOMPARE(error.subject(), JobError::Subject::WordDocument);
        QCOMPARE(error.path(), document);
    }
    // No output may be left behind after a failure.
    QVERIFY(!QFile::exists(out));
    // A damaged input keeps its bytes; the tool does not write over it.
    QCOMPARE(fileBytes(document), content);
}

QTEST_GUILESS_MAIN(TestWordDocumentTools)
#include "tst_worddocumenttools.moc"
