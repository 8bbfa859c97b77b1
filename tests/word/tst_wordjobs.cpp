/*
 * Runs the Word jobs against a real office: seals on every page, signatures after a keyword, the
 * keyword page report, inserting pictures, and renumbering, header watermarks and picture deletion
 * when they fail. Test documents are built in a temporary folder, either as flat text documents
 * the office converts to .docx or as .docx sections written directly. Seal pictures are
 * solid-colour PNGs. Results are checked twice: in the saved package's drawing anchors, and in a
 * PDF export of the saved file reopened, rendered or parsed page by page. Failure cases check the
 * JobError's kind, subject and path, that no output file is left, and that the office can still be
 * used.
 */
#include "connectwordprocessor.h"
#include "deletepicturesjob.h"
#include "filehelpers.h"
#include "headerwatermarkjob.h"
#include "officelocks.h"
#include "renumberpagesjob.h"
#include "insertimagesjob.h"
#include "joberror.h"
#include "keywordpagesjob.h"
#include "pagesandpictures.h"
#include "passwordprotected.h"
#include "runapart.h"
#include "sealjob.h"
#include "signaturejob.h"
#include "wordfixtures.h"
#include "wordprocessor.h"
#include "wordtoolfixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <csignal>

// The Word jobs against a real headless LibreOffice, started once for the whole program with a
// private profile in a temporary folder named as the command line names its own.

using namespace WordFixtures;
using Kind = JobError::Kind;

// One hidden office serves every test and is started in initTestCase, so the converting helpers
// below need initTestCase to have passed. Only the rollback test starts a second, shown office.
class TestWordJobs : public QObject
{
    Q_OBJECT

private:
    // Every generated file lives in m_folder, so names must differ between tests and data rows or
    // a later test overwrites an earlier one's file.
    QString path(const QString &name) const { return m_folder.filePath(name); }
    // A .docx made by the office from a flat ODF text document.
    QString docx(const QString &name, const Page &page, const QStringList &paragraphs, const QString &header = QString());
    // Like docx, but takes a ready body of paragraph and table markup plus header lines, for
    // layouts the paragraph list cannot express.
    QString docxWithBody(const QString &name, const Page &page, const QString &body, const QStringList &headerLines = {});
    // Writes the content as a .fodt next to the target and has the hidden office save it as .docx.
    // Returns an empty string only if the .fodt cannot be written.
    QString fromFlatOdt(const QString &name, const QByteArray &flatOdt);
    // A .docx of the sections as Word writes them.
    QString sectionedDocx(const QString &name, const QList<DocxWriter::Section> &sections);
    // A solid picture of the given pixel size. A positive dotsPerInch is recorded in the file.
    // Zero keeps Qt's default resolution.
    QString picture(const QString &name, QSize size, QColor colour, int dotsPerInch = 0);
    // The saved document opened again and exported as PDF, as a reader of the .docx sees it.
    QString reopenedAsPdf(const QString &docxPath);

    // Removed with its contents when the test object is destroyed, after cleanupTestCase has ended
    // both offices.
    QTemporaryDir m_folder;
    // The XXXXXX is replaced by QTemporaryDir with random characters. The fixed prefix marks the
    // folder as one of the program's own temporary profiles, which the lock-file checks rely on.
    QTemporaryDir m_profile{QDir::temp().filePath(QLatin1String(OfficeLocks::kTemporaryProfilePrefix) + QStringLiteral("XXXXXX"))};
    // Created by initTestCase. Reset first in cleanupTestCase so the office ends while its profile
    // folder still exists.
    std::unique_ptr<Word::WordProcessor> m_office;
    // An office that shows its documents, as the window's does, started by the first test that
    // needs it; ended at the end, since nothing ends an office that shows documents.
    Word::WordProcessor &shownOffice();
    // A separate profile, so the shown office and the hidden one never share a profile or its lock
    // files.
    QTemporaryDir m_shownProfile{QDir::temp().filePath(QLatin1String(OfficeLocks::kTemporaryProfilePrefix) + QStringLiteral("XXXXXX"))};
    std::unique_ptr<Word::WordProcessor> m_shown;

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Each *_data slot fills the rows that QTest runs the slot of the same name with, once per
    // row.
    void sealOnEveryPage_data();
    void sealOnEveryPage();
    void sealOnLandscapePage();
    void sealRotation();
    void sealOwnSizeIsPixelsAsPoints();
    void sealHalfPointMargins();
    void sealOnEveryPageOfLongDocument();
    void sealOnEveryPrintedPage_data();
    void sealOnEveryPrintedPage();
    void pagesAreCountedAsPrinted();
    void keywordsInTableCells();
    void signatureAfterEveryOccurrence_data();
    void signatureAfterEveryOccurrence();
    void signatureKeywordNotFound();
    void keywordPagesReport();
    void insertImagesIntoWord();
    void lockFiles();
    void failedJobsLeaveTheDocumentAsItWas_data();
    void failedJobsLeaveTheDocumentAsItWas();
    void openFailures_data();
    void openFailures();
    void opensAsWordWould();
    void unreadablePicture_data();
    void unreadablePicture();
    void connectFailure();
};

QString TestWordJobs::docx(const QString &name, const Page &page, const QStringList &paragraphs, const QString &header)
{
    // flatOdt is given the page geometry and optional header. The expected pages in the tests show
    // each paragraph landing on a page of its own.
    return fromFlatOdt(name, flatOdt(page, paragraphs, header));
}

QString TestWordJobs::docxWithBody(const QString &name, const Page &page, const QString &body, const QStringList &headerLines)
{
    return fromFlatOdt(name, flatOdtWithBody(page, body, headerLines));
}

QString TestWordJobs::fromFlatOdt(const QString &name, const QByteArray &content)
{
    // The .fodt keeps the base name, so the .docx beside it is the only file of that name that the
    // jobs see.
    const QString source = path(name + QStringLiteral(".fodt"));
    QFile file(source);
    // A failed write returns empty, which callers catch with QVERIFY(!source.isEmpty()).
    if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0)
        return {};
    file.close();
    const QString target = path(name + QStringLiteral(".docx"));
    // open returns a unique_ptr that is destroyed at the end of this statement. That closes the
    // document and removes its lock file before any job opens the .docx.
    m_office->open(source)->saveAs(target);
    return target;
}

QString TestWordJobs::sectionedDocx(const QString &name, const QList<DocxWriter::Section> &sections)
{
    const QString target = path(name + QStringLiteral(".docx"));
    // An empty result on a failed write lets callers check with isEmpty, as with the flat-document
    // helpers.
    return DocxWriter::write(target, sections) ? target : QString();
}

QString TestWordJobs::picture(const QString &name, QSize size, QColor colour, int dotsPerInch)
{
    // ARGB32 keeps the fill colour exact, which the pixel checks for the red seal box depend on.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // QImage stores resolution per metre. For example, 96 dpi / 0.0254 = 3779.5, which qRound
    // makes 3780.
    if (dotsPerInch > 0) {
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    }
    const QString file = path(name);
    // The format comes from the file name's extension. An empty string reports a failed save.
    return image.save(file) ? file : QString();
}

QString TestWordJobs::reopenedAsPdf(const QString &docxPath)
{
    // QString::replace changes every ".docx" in the path, not only the extension. That is fine for
    // names built by path().
    QString pdf = docxPath;
    pdf.replace(QLatin1String(".docx"), QLatin1String(".pdf"));
    // Saving under a .pdf name exports the document as the office lays it out from the saved file,
    // not as the job's own layout left it.
    m_office->open(docxPath)->saveAs(pdf);
    return pdf;
}

void TestWordJobs::initTestCase()
{
    // Both temporary folders must exist before the office is given one as its profile.
    QVERIFY(m_folder.isValid());
    QVERIFY(m_profile.isValid());
    Word::ConnectOptions options;
    // Hidden, so every job here runs the way it does when started from the command line rather
    // than the window.
    options.visible = false;
    options.profileFolder = m_profile.path();
    m_office = Word::ConnectWordProcessor(options);
    // Confirms the office honoured the option before any test relies on it.
    QVERIFY(!m_office->isVisible());
}

void TestWordJobs::cleanupTestCase()
{
    // The hidden office is ended through its own object. The shown one may survive the reset, so
    // it is looked up by profile below.
    m_office.reset();
    m_shown.reset();
    // Finds a process still running with the shown profile and kills it. Otherwise it would
    // outlive the test program and keep m_shownProfile in use.
    if (const std::optional<OfficeLocks::RunningOffice> shown = OfficeLocks::OfficeRunningWithProfile(m_shownProfile.path()))
        ::kill(static_cast<pid_t>(shown->pid), SIGKILL);
}

Word::WordProcessor &TestWordJobs::shownOffice()
{
    // Started only on the first call, so the tests that never use it do not pay for a second
    // office.
    if (!m_shown) {
        // Shown on a display of the office's own that needs no window system.
        qputenv("SAL_USE_VCLPLUGIN", "svp");
        // The same options as initTestCase apart from visibility and profile, so a difference
        // between the two offices comes only from showing documents.
        Word::ConnectOptions options;
        options.visible = true;
        options.profileFolder = m_shownProfile.path();
        m_shown = Word::ConnectWordProcessor(options);
    }
    return *m_shown;
}

void TestWordJobs::sealOnEveryPage_data()
{
    // The expected offsets are in points from the text area's top-left corner. The test adds the
    // margins to get page coordinates.
    QTest::addColumn<SealPosition>("position");
    QTest::addColumn<int>("headerLines");
    QTest::addColumn<double>("left"); // expected, from the text area's corner, in points
    QTest::addColumn<double>("top");

    // A4 595 × 842, margins 90/54 left/right and 72/60 top/bottom: text area 451 × 710; seal 100 × 60.
    QTest::newRow("top left") << SealPosition::TopLeft << 0 << 0.0 << 0.0;
    // Worked example: 451 − 100 = 351 across. Centre is 351 / 2 = 175.5 across and (710 − 60) / 2
    // = 325 down. Bottom is 710 − 60 = 650 down.
    QTest::newRow("top right") << SealPosition::TopRight << 0 << 351.0 << 0.0;
    QTest::newRow("centre") << SealPosition::Centre << 0 << 175.5 << 325.0;
    QTest::newRow("bottom left") << SealPosition::BottomLeft << 0 << 0.0 << 650.0;
    QTest::newRow("bottom right") << SealPosition::BottomRight << 0 << 351.0 << 650.0;
    // A one-line header fits inside the 72-point top margin, so the expected offsets stay those of
    // a page without one.
    QTest::newRow("top left under a header") << SealPosition::TopLeft << 1 << 0.0 << 0.0;
    QTest::newRow("bottom right with a header") << SealPosition::BottomRight << 1 << 351.0 << 650.0;
    // A letterhead taller than the top margin pushes the body down in Writer; the seal stays
    // where the margins put it, as in Word.
    QTest::newRow("top left, tall header") << SealPosition::TopLeft << 8 << 0.0 << 0.0;
    // Eight header lines are enough to overflow the top margin. Expecting the same offsets as
    // without a header pins the seal to the margins.
    QTest::newRow("centre, tall header") << SealPosition::Centre << 8 << 175.5 << 325.0;
    QTest::newRow("bottom right, tall header") << SealPosition::BottomRight << 8 << 351.0 << 650.0;
}

void TestWordJobs::sealOnEveryPage()
{
    QFETCH(SealPosition, position);
    QFETCH(int, headerLines);
    QFETCH(double, left);
    QFETCH(double, top);

    // Different margins on all four sides, so a left/right or top/bottom mix-up changes the
    // result.
    Page page;
    page.left = 90;
    page.right = 54;
    page.top = 72;
    page.bottom = 60;
    QStringList header;
    // Header lines are numbered so each one is a distinct paragraph.
    for (int line = 1; line <= headerLines; ++line)
        header << QStringLiteral("Letterhead line %1").arg(line);
    // The position and header count make the name unique per data row, since all rows share
    // m_folder.
    const QString name = QStringLiteral("seal%1-%2").arg(static_cast<int>(position)).arg(headerLines);
    // The second argument of paragraph is true for "two" and "three", and the counts below expect
    // three pages, one per paragraph.
    const QString source = docxWithBody(name, page,
                                        paragraph(QStringLiteral("one")) + paragraph(QStringLiteral("two"), true)
                                            + paragraph(QStringLiteral("three"), true),
                                        header);
    QVERIFY(!source.isEmpty());

    Word::SealJobOptions options;
    options.documentPath = source;
    // Made at 40 × 40 but placed at customSize 100 × 60, so the checked size comes from the option
    // and not from the picture.
    options.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    options.customSize = QSizeF(100, 60);
    options.position = position;
    // Without this, the rotation would be random and the rotation check below would fail.
    options.randomRotation = false;
    options.saveAs = path(name + QStringLiteral("-stamped.docx"));
    QList<QPair<int, int>> steps;
    // Progress steps are recorded so the first report (0 of 3) and the last (3 of 3) can be
    // checked.
    const Word::SealJobResult result
        = Word::SealEveryPage(*m_office, options, [&](int done, int total) { steps.append({done, total}); });

    QCOMPARE(result.count, 3);
    QCOMPARE(steps.first(), qMakePair(0, 3));
    QCOMPARE(steps.last(), qMakePair(3, 3));

    // anchors reads the drawing anchors from the saved package. Offsets and sizes are in EMU.
    const QList<Anchor> found = anchors(options.saveAs);
    QCOMPARE(found.size(), 3);
    for (const Anchor &anchor : found) {
        // From the page's corner, the margins added: Writer's margin area moves with a header.
        QCOMPARE(anchor.horizontalFrom, QStringLiteral("page"));
        QCOMPARE(anchor.verticalFrom, QStringLiteral("page"));
        // 400 EMU tolerance is one 1/100 mm step (360 EMU) plus a little, enough for the office's
        // rounding to hundredths of a millimetre.
        QVERIFY(qAbs(anchor.horizontalOffset - (90 + left) * kEmuPerPoint) <= 400); // 1/100 mm steps
        QVERIFY(qAbs(anchor.verticalOffset - (72 + top) * kEmuPerPoint) <= 400);
        QVERIFY(qAbs(anchor.width - 100 * kEmuPerPoint) <= 400);
        QVERIFY(qAbs(anchor.height - 60 * kEmuPerPoint) <= 400);
        QCOMPARE(anchor.rotation, 0);
    }

    // Laid out again from the saved file: one seal on each page, where the table puts it.
    const QString pdf = reopenedAsPdf(options.saveAs);
    // The map goes from page number to picture count, so a missing page or a page with two seals
    // both show up here.
    QCOMPARE(imagesPerPage(pdf), (QMap<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    for (int p = 1; p <= 3; ++p) {
        // redBox finds the red pixels of the rendered page. Its coordinates are compared with
        // points, so the page is rendered at one pixel per point.
        const QRect box = redBox(renderPage(pdf, p));
        // ±2 pixels allows for anti-aliasing at the edges of the rendered seal.
        QVERIFY2(qAbs(box.left() - (90 + left)) <= 2 && qAbs(box.top() - (72 + top)) <= 2,
                 qPrintable(QStringLiteral("page %1: seal at %2,%3").arg(p).arg(box.left()).arg(box.top())));
        QVERIFY(qAbs(box.width() - 100) <= 2 && qAbs(box.height() - 60) <= 2);
    }
}

void TestWordJobs::sealOnLandscapePage()
{
    // A landscape page is as wide as it lies; the margins stay where they are.
    Page page;
    // Width and height are given already swapped to match the orientation, so the set-up read back
    // must show 842 × 595.
    page.width = 842;
    page.height = 595;
    page.landscape = true;
    page.left = 50;
    page.right = 70;
    page.top = 40;
    page.bottom = 60;
    const QString source = docx(QStringLiteral("landscape"), page, {QStringLiteral("a"), QStringLiteral("b")});
    {
        // The block scope closes the document again before the job opens the same file.
        const Word::PageSetup setup = m_office->open(source)->require<Word::PagesAndPictures>().pageSetup(1);
        QVERIFY(qAbs(setup.pageWidth - 842) < 0.5 && qAbs(setup.pageHeight - 595) < 0.5);
        QVERIFY(qAbs(setup.topMargin - 40) < 0.5 && qAbs(setup.leftMargin - 50) < 0.5);
    }

    Word::SealJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    options.customSize = QSizeF(100, 60);
    options.position = SealPosition::BottomRight;
    options.randomRotation = false;
    options.saveAs = path(QStringLiteral("landscape-stamped.docx"));
    QCOMPARE(Word::SealEveryPage(*m_office, options).count, 2);

    const QString pdf = reopenedAsPdf(options.saveAs);
    for (int p = 1; p <= 2; ++p) {
        const QImage rendered = renderPage(pdf, p);
        // The height is allowed one pixel of rounding. The width must be exact, confirming the
        // rendered page lies wide.
        QVERIFY(rendered.width() == 842 && qAbs(rendered.height() - 595) <= 1);
        const QRect box = redBox(rendered);
        // QRect::right and bottom are inclusive, hence the + 1. The seal must end at 842 − 70 =
        // 772 across and 595 − 60 = 535 down, the inner edges of the right and bottom margins.
        QVERIFY2(qAbs(box.right() + 1 - (842 - 70)) <= 2 && qAbs(box.bottom() + 1 - (595 - 60)) <= 2,
                 qPrintable(QStringLiteral("seal ends at %1,%2").arg(box.right()).arg(box.bottom())));
    }
}

void TestWordJobs::sealRotation()
{
    const QString source = docx(QStringLiteral("rotation"), Page(),
                                {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    const QString seal = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);

    // Word turns clockwise; the saved file says so in 1/60000 degree.
    {
        const std::unique_ptr<Word::WordDocument> document = m_office->open(source);
        // The last value, 30, is the turn in degrees on page 1. The size and offset only need to
        // be valid.
        document->require<Word::PagesAndPictures>().addFloatingPictureOnPage(1, {seal, QSizeF(80, 40), QPointF(10, 10), 30});
        document->saveAs(path(QStringLiteral("rotated30.docx")));
    }
    const QList<Anchor> turned = anchors(path(QStringLiteral("rotated30.docx")));
    QCOMPARE(turned.size(), 1);
    // 30 degrees stored as 30 × 60000 = 1,800,000.
    QCOMPARE(turned.first().rotation, 30 * 60000);

    Word::SealJobOptions options;
    options.documentPath = source;
    options.picturePath = seal;
    // Square, so a rotated seal covers the same area whatever its angle.
    options.customSize = QSizeF(60, 60);
    options.randomRotation = true;
    options.saveAs = path(QStringLiteral("rotation-random.docx"));
    QCOMPARE(Word::SealEveryPage(*m_office, options).count, 4);
    QSet<qint64> angles;
    const QList<Anchor> random = anchors(options.saveAs);
    QCOMPARE(random.size(), 4);
    for (const Anchor &anchor : random) {
        // 360 × 60000 = 21,600,000 is a full turn and must not appear. A whole-degree angle leaves
        // no remainder modulo 60000.
        QVERIFY(anchor.rotation >= 0 && anchor.rotation < 360 * 60000);
        QCOMPARE(anchor.rotation % 60000, 0);
        angles.insert(anchor.rotation);
    }
    // With four seals, a single shared angle would mean the random angle is drawn once per job
    // instead of once per seal.
    QVERIFY2(angles.size() > 1, "every seal gets its own angle");
}

void TestWordJobs::sealOwnSizeIsPixelsAsPoints()
{
    const QString source = docx(QStringLiteral("ownsize"), Page(), {QStringLiteral("only page")});
    Word::SealJobOptions options;
    options.documentPath = source;
    // Recorded as 300 dpi, yet 150 × 120 points are expected below: the job ignores the resolution
    // and reads pixels as points.
    options.picturePath = picture(QStringLiteral("seal150.png"), QSize(150, 120), Qt::red, 300);
    options.randomRotation = false;
    options.saveAs = path(QStringLiteral("ownsize-stamped.docx"));
    QCOMPARE(Word::SealEveryPage(*m_office, options).count, 1);
    const QList<Anchor> found = anchors(options.saveAs);
    QCOMPARE(found.size(), 1);
    QVERIFY(qAbs(found.first().width - 150 * kEmuPerPoint) <= 400);
    QVERIFY(qAbs(found.first().height - 120 * kEmuPerPoint) <= 400);
    // A picture wider than the text area in the centre starts left of it by half the excess.
    options.customSize = QSizeF(551, 100);
    options.position = SealPosition::Centre;
    options.saveAs = path(QStringLiteral("wide-stamped.docx"));
    Word::SealEveryPage(*m_office, options);
    // customSize is set here, so the size used is 551 × 100 and not the picture's own size.
    QVERIFY(qAbs(anchors(options.saveAs).first().horizontalOffset - (72 - 50) * kEmuPerPoint) <= 400);
}

void TestWordJobs::sealHalfPointMargins()
{
    // Margins of 90.5 and 72.5 points are whole points 90 and 72 (ties to even): the bottom-right
    // seal of 150 × 150 starts 265 / 548 points into the text area of A4.
    Page page;
    // Every margin ends in .5, so each one hits the rounding tie.
    page.left = page.right = 90.5;
    page.top = page.bottom = 72.5;
    const QString source = docx(QStringLiteral("halfpoints"), page, {QStringLiteral("only page")});
    Word::SealJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    options.customSize = QSizeF(150, 150);
    options.position = SealPosition::BottomRight;
    options.randomRotation = false;
    options.saveAs = path(QStringLiteral("halfpoints-stamped.docx"));
    QCOMPARE(Word::SealEveryPage(*m_office, options).count, 1);
    const QList<Anchor> found = anchors(options.saveAs);
    QCOMPARE(found.size(), 1);
    // The offsets add the exact 90.5 and 72.5 margins. The position inside the text area uses the
    // rounded ones: 595 − 180 − 150 = 265 and 842 − 144 − 150 = 548.
    QVERIFY2(qAbs(found.first().horizontalOffset - (90.5 + 265) * kEmuPerPoint) <= 400
                 && qAbs(found.first().verticalOffset - (72.5 + 548) * kEmuPerPoint) <= 400,
             qPrintable(QStringLiteral("%1, %2 pt").arg(found.first().horizontalOffset / double(kEmuPerPoint))
                            .arg(found.first().verticalOffset / double(kEmuPerPoint))));
    const QList<QList<QRectF>> boxes = pictureBoxes(reopenedAsPdf(options.saveAs));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().size(), 1);
    // 90.5 + 265 = 355.5 and 72.5 + 548 = 620.5 points, as laid out from the saved file.
    QVERIFY(qAbs(boxes.first().first().left() - 355.5) <= 0.5 && qAbs(boxes.first().first().top() - 620.5) <= 0.5);
}

void TestWordJobs::sealOnEveryPageOfLongDocument()
{
    // SKIP_IF_RUN_APART may skip this slow case.
    SKIP_IF_RUN_APART();
    // A bid of about 280 pages: long paragraphs with a table every 37 of them, rows that break
    // across pages. Stamping must not move page breaks under the seals: the document as laid
    // out from the saved file has exactly one seal on every page, and the count says how many.
    QString body;
    const QString words = QStringLiteral("The tenderer undertakes to deliver the goods listed in the schedule within the "
                                         "period stated, at the prices quoted, and accepts the conditions of contract. ");
    // Paragraph i repeats the sentence 1 + i % 3 times (1 to 3), so paragraph lengths vary and
    // page breaks fall at different points inside paragraphs.
    for (int i = 1; i <= 3000; ++i) {
        body += paragraph(QStringLiteral("%1. ").arg(i) + words.repeated(1 + i % 3));
        // 3000 / 37 gives 81 tables of six rows. Rows 3 and 6 have an empty middle cell because
        // row % 3 is 0 there.
        if (i % 37 == 0) {
            QList<QStringList> rows;
            for (int row = 1; row <= 6; ++row)
                rows.append({QStringLiteral("Item %1.%2").arg(i).arg(row), words.repeated(row % 3),
                             QStringLiteral("%1 units").arg(row * 10)});
            body += table(rows);
        }
    }
    const QString source = docxWithBody(QStringLiteral("long"), Page(), body);
    QVERIFY(!source.isEmpty());

    Word::SealJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    options.customSize = QSizeF(120, 120);
    options.position = SealPosition::BottomRight;
    options.randomRotation = false;
    options.saveAs = path(QStringLiteral("long-stamped.docx"));
    int lastTotal = 0;
    // Only the last progress total is kept. It must match the pages of the export.
    const Word::SealJobResult result
        = Word::SealEveryPage(*m_office, options, [&](int, int total) { lastTotal = total; });

    const QList<QList<QRectF>> pages = pictureBoxes(reopenedAsPdf(options.saveAs));
    // A lower bound rather than an exact count: the test checks that the seal count matches the
    // export, not what the page count is.
    QVERIFY2(pages.size() > 250, qPrintable(QString::number(pages.size())));
    QCOMPARE(result.count, pages.size());
    QCOMPARE(lastTotal, pages.size());
    // A4, margins 72: the bottom-right seal of 120 × 120 spans 403…523 × 650…770 on every page.
    QStringList wrong;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QList<QRectF> &seals = pages.at(p);
        if (seals.size() != 1 || qAbs(seals.first().left() - 403) > 1 || qAbs(seals.first().top() - 650) > 1)
            wrong << QStringLiteral("page %1: %2 seals").arg(p + 1).arg(seals.size());
    }
    // Only the first ten faults are reported, to keep the failure message readable for a document
    // of hundreds of pages.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QStringLiteral("; "))));
}

void TestWordJobs::sealOnEveryPrintedPage_data()
{
    QTest::addColumn<bool>("landscape"); // else: numbers restart on what would be an even page
    QTest::addColumn<SealPosition>("position");
    QTest::newRow("numbers restarted") << false << SealPosition::BottomRight;
    QTest::newRow("landscape, top left") << true << SealPosition::TopLeft;
    QTest::newRow("landscape, top right") << true << SealPosition::TopRight;
    QTest::newRow("landscape, centre") << true << SealPosition::Centre;
    QTest::newRow("landscape, bottom left") << true << SealPosition::BottomLeft;
    QTest::newRow("landscape, bottom right") << true << SealPosition::BottomRight;
}

void TestWordJobs::sealOnEveryPrintedPage()
{
    // Two sections as tenders have them. Either the second restarts its numbers at 1 right after
    // the five pages of the first, where Writer lays out a blank page of its own that print and
    // PDF leave out; or the second is a landscape price table with margins of its own.
    QFETCH(bool, landscape);
    QFETCH(SealPosition, position);
    // markedSection is given a page count and the first mark. pageMarks later reads the marks back
    // in export order.
    DocxWriter::Section first = markedSection(landscape ? 10 : 5, 1);
    DocxWriter::Section second = markedSection(landscape ? 10 : 5, landscape ? 11 : 6);
    if (landscape) {
        second.landscape = true;
        // In twentieths of a point these are the 36, 54, 45 and 63 point margins the check expects
        // for the wide pages.
        second.left = 720;
        second.right = 1080;
        second.top = 900;
        second.bottom = 1260;
    } else {
        // The restart makes the first page of the second section an odd page 1 directly after page
        // 5, which is what creates the extra blank page in the office's own layout.
        second.restartAt = 1;
    }
    // bool and enum are written as numbers so that every data row gets its own file name.
    const QString name = QStringLiteral("printed-%1-%2").arg(landscape).arg(static_cast<int>(position));
    const QString source = sectionedDocx(name, {first, second});
    QVERIFY(!source.isEmpty());

    Word::SealJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    options.customSize = QSizeF(100, 60);
    options.position = position;
    options.randomRotation = false;
    options.saveAs = path(name + QStringLiteral("-stamped.docx"));
    const Word::SealJobResult result = Word::SealEveryPage(*m_office, options);

    // The export is the document as printed: every page in order, each with one seal where its
    // own page set-up puts it.
    const QString pdf = reopenedAsPdf(options.saveAs);
    const QList<int> marks = pageMarks(pdf);
    // 20 pages when landscape. Otherwise 10 (5 + 5), because the blank page is not part of the
    // export.
    QCOMPARE(marks.size(), 20 / (landscape ? 1 : 2));
    // Marks 1, 2, 3, … in order show that no page is missing, repeated or reordered.
    for (int p = 0; p < marks.size(); ++p)
        QCOMPARE(marks.at(p), p + 1);
    // The job must count printed pages, not the office's internal pages that include the blank
    // one.
    QCOMPARE(result.count, marks.size());
    const QList<WordToolFixtures::PdfPage> pages = WordToolFixtures::pdfPages(pdf);
    const QList<QList<QRectF>> seals = pictureBoxes(pdf);
    QCOMPARE(seals.size(), marks.size());
    QStringList wrong;
    for (int p = 0; p < seals.size(); ++p) {
        const QSizeF size = pages.at(p).size;
        const bool wide = size.width() > size.height();
        // Only pages 11–20, the second section, lie wide, and only in the landscape rows.
        QCOMPARE(wide, landscape && p >= 10);
        // Margins in points: 72 all round, or the landscape section's own.
        const double left = wide ? 36 : 72, right = wide ? 54 : 72, top = wide ? 45 : 72, bottom = wide ? 63 : 72;
        // Page sizes are rounded to whole points first. For a portrait A4 page this gives 595 −
        // 144 − 100 = 351 across and 842 − 144 − 60 = 638 down.
        const double across = qRound(size.width()) - left - right - 100;
        const double down = qRound(size.height()) - top - bottom - 60;
        const QPointF expected = QPointF(left, top) + [&]() -> QPointF {
            switch (position) {
            case SealPosition::TopLeft: return {0, 0};
            case SealPosition::TopRight: return {across, 0};
            case SealPosition::Centre: return {across / 2, down / 2};
            case SealPosition::BottomLeft: return {0, down};
            case SealPosition::BottomRight: return {across, down};
            }
            return {};
        }();
        const QList<QRectF> &onPage = seals.at(p);
        // 1.5 points of tolerance. Every wrong page is collected, so a failure shows the whole
        // pattern and not just the first page.
        if (onPage.size() != 1 || qAbs(onPage.first().left() - expected.x()) > 1.5
            || qAbs(onPage.first().top() - expected.y()) > 1.5)
            wrong << QStringLiteral("page %1: %2 seals, the first at %3,%4 instead of %5,%6")
                         .arg(p + 1).arg(onPage.size())
                         .arg(onPage.isEmpty() ? -1 : onPage.first().left()).arg(onPage.isEmpty() ? -1 : onPage.first().top())
                         .arg(expected.x()).arg(expected.y());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestWordJobs::pagesAreCountedAsPrinted()
{
    // A one-page cover, then the body numbered from 1: Writer lays out a blank second page that
    // the printed document does not have. Pages are reported as the PDF export has them.
    DocxWriter::Section body = markedSection(9, 2);
    // The body starts at mark 2 and is renumbered from 1 after a one-page cover. This is the case
    // where the office's own layout adds a blank second page.
    body.restartAt = 1;
    const QString source = sectionedDocx(QStringLiteral("cover"), {markedSection(1, 1), body});
    const QString pdf = path(QStringLiteral("cover.pdf"));
    m_office->open(source)->saveAs(pdf);
    const QList<int> marks = pageMarks(pdf);
    // Ten pages marked 1–10: the export has no blank page.
    QCOMPARE(marks, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    Word::KeywordPagesOptions report;
    report.documentPath = source;
    report.keywords = QStringLiteral("Mark002|keyword");
    // The report lists keywords in the order given and pages in ascending order. marks.indexOf(m)
    // + 1 turns a mark into the export's page number.
    QStringList expected{QStringLiteral("关键字 \"Mark002\" 出现在第 %1 页").arg(marks.indexOf(2) + 1)};
    for (int mark = 1; mark <= 10; ++mark)
        expected << QStringLiteral("关键字 \"keyword\" 出现在第 %1 页").arg(marks.indexOf(mark) + 1);
    QCOMPARE(Word::FindKeywordPages(*m_office, report).lines, expected);

    Word::SignatureJobOptions signature;
    signature.documentPath = source;
    // 96 dpi on purpose, so the signature's size follows from its pixels in the usual way.
    signature.picturePath = picture(QStringLiteral("sig.png"), QSize(120, 50), Qt::blue, 96);
    signature.keyword = QStringLiteral("keyword");
    signature.saveAs = path(QStringLiteral("cover-signed.docx"));
    const QList<int> signedPages = Word::InsertSignatures(*m_office, signature).pages;
    const QString signedPdf = reopenedAsPdf(signature.saveAs);
    const QList<QList<QRectF>> pictures = pictureBoxes(signedPdf);
    // Signing must not change the page layout, so the signed export has the same marks.
    QCOMPARE(pageMarks(signedPdf), marks);
    QCOMPARE(signedPages.size(), 10);
    for (int i = 0; i < signedPages.size(); ++i) {
        // The i-th signature follows the keyword of mark i + 1, on the page the report says.
        QCOMPARE(signedPages.at(i), marks.indexOf(i + 1) + 1);
        // Each signed page must hold exactly one picture, not a second copy of the signature.
        QCOMPARE(pictures.at(signedPages.at(i) - 1).size(), 1);
    }
}

void TestWordJobs::keywordsInTableCells()
{
    // Signature lines of bids stand in tables; a table of the body is main text.
    const QString body = paragraph(QStringLiteral("Cover page"))
                         + paragraph(QStringLiteral("Bid form"), true)
                         + table({{QStringLiteral("投标人（盖章）"), QStringLiteral("")},
                                  {QStringLiteral("法定代表人签名处"), QStringLiteral("日期")}})
                         + paragraph(QStringLiteral("Annex"), true)
                         + table({{QStringLiteral("x"), QStringLiteral("again 投标人（盖章）")}});
    const QString source = docxWithBody(QStringLiteral("tables"), Page(), body,
                                        {QStringLiteral("header 投标人（盖章） is not main text")});

    Word::SignatureJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("sig.png"), QSize(120, 50), Qt::blue, 96);
    options.keyword = QStringLiteral("投标人（盖章）");
    options.saveAs = path(QStringLiteral("tables-signed.docx"));
    // One signature per page: page 2 for the first table's cell and page 3 for the annex. The
    // header occurrence gets none.
    QCOMPARE(Word::InsertSignatures(*m_office, options).pages, (QList<int>{2, 3}));
    const QList<QList<QRectF>> pages = pictureBoxes(reopenedAsPdf(options.saveAs));
    QCOMPARE(pages.size(), 3);
    // pictureBoxes lists every page, so the cover must show up as empty.
    QCOMPARE(pages.at(0).size(), 0);
    QCOMPARE(pages.at(1).size(), 1);
    QCOMPARE(pages.at(2).size(), 1);

    Word::KeywordPagesOptions report;
    report.documentPath = source;
    // Two keywords in one query. The lines follow the query's order: the first keyword, then each
    // page of the second.
    report.keywords = QStringLiteral("法定代表人签名处|投标人（盖章）");
    QCOMPARE(Word::FindKeywordPages(*m_office, report).lines,
             (QStringList{QStringLiteral("关键字 \"法定代表人签名处\" 出现在第 2 页"),
                          QStringLiteral("关键字 \"投标人（盖章）\" 出现在第 2 页"),
                          QStringLiteral("关键字 \"投标人（盖章）\" 出现在第 3 页")}));
}

void TestWordJobs::signatureAfterEveryOccurrence_data()
{
    QTest::addColumn<bool>("originalSize");
    QTest::addColumn<QSize>("pixels"); // the picture, recording 96 dpi
    QTest::addColumn<QSizeF>("size");  // points
    // At 96 dpi a pixel is 0.75 point, so 120 × 50 pixels are 90 × 37.5 points at the picture's
    // own size.
    QTest::newRow("own size") << true << QSize(120, 50) << QSizeF(90, 37.5);
    // Width 100, then height 41, the proportions kept: the height wins.
    QTest::newRow("small") << false << QSize(120, 50) << QSizeF(98.4, 41);
    // A square picture meets the height limit first, giving 41 × 41.
    QTest::newRow("small, seal as wide as high") << false << QSize(200, 200) << QSizeF(41, 41);
}

void TestWordJobs::signatureAfterEveryOccurrence()
{
    QFETCH(bool, originalSize);
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, size);
    Page page;
    // Turns the header on so the header text below really exists and has to be skipped.
    page.header = true;
    // Name and saved path carry both data columns, so the rows do not overwrite each other.
    const QString source = docx(QStringLiteral("signature%1-%2").arg(originalSize).arg(pixels.width()), page,
                                {QStringLiteral("Sign here: 签字 and 签字 again"), QStringLiteral("nothing"),
                                 QStringLiteral("last 签字")},
                                QStringLiteral("header 签字 is not main text"));
    Word::SignatureJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("sig%1.png").arg(pixels.width()), pixels, Qt::blue, 96);
    options.keyword = QStringLiteral("签字");
    options.originalSize = originalSize;
    options.saveAs = path(QStringLiteral("signed%1-%2.docx").arg(originalSize).arg(pixels.width()));
    const Word::SignatureJobResult result = Word::InsertSignatures(*m_office, options);
    // Page 1 twice for the two occurrences in its first paragraph, then page 3. Page 2 has no
    // keyword.
    QCOMPARE(result.pages, (QList<int>{1, 1, 3}));

    const QList<Anchor> found = anchors(options.saveAs);
    QCOMPARE(found.size(), 3);
    for (const Anchor &anchor : found) {
        // Anchored to the character and line of the occurrence, so the signature moves with the
        // text.
        QCOMPARE(anchor.horizontalFrom, QStringLiteral("character"));
        QCOMPARE(anchor.verticalFrom, QStringLiteral("line"));
        // Within a few 1/100 mm of the resolution's rounding.
        QVERIFY2(qAbs(anchor.width - size.width() * kEmuPerPoint) <= 1000
                     && qAbs(anchor.height - size.height() * kEmuPerPoint) <= 1000,
                 qPrintable(QStringLiteral("%1 x %2 EMU").arg(anchor.width).arg(anchor.height)));
    }
    // Laid out again: two signatures on page 1, none on page 2, one on page 3.
    QCOMPARE(imagesPerPage(reopenedAsPdf(options.saveAs)), (QMap<int, int>{{1, 2}, {3, 1}}));
}

void TestWordJobs::signatureKeywordNotFound()
{
    const QString source = docx(QStringLiteral("nokeyword"), Page(), {QStringLiteral("plain text")});
    Word::SignatureJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("sig.png"), QSize(120, 50), Qt::blue);
    // Neither "absent" nor "word" nor the whole string occurs in "plain text", so however the
    // keyword is split, nothing matches.
    options.keyword = QStringLiteral("absent|word");
    options.saveAs = path(QStringLiteral("nokeyword-signed.docx"));
    QVERIFY(Word::InsertSignatures(*m_office, options).pages.isEmpty());
    // A job that finds nothing must not save the copy.
    QVERIFY(!QFile::exists(options.saveAs));
}

void TestWordJobs::keywordPagesReport()
{
    // Each paragraph lands on its own page, and the keywords appear in mixed case.
    const QString source = docx(QStringLiteral("report"), Page(),
                                {QStringLiteral("Beta first, alpha"), QStringLiteral("ALPHA twice alpha"),
                                 QStringLiteral("beta up 100%1, A%2B")});
    Word::KeywordPagesOptions options;
    options.documentPath = source;
    // The empty keyword between the two bars adds no line, and the missing "gamma" adds none
    // either.
    options.keywords = QStringLiteral("alpha|beta||gamma");
    const Word::KeywordPagesResult result = Word::FindKeywordPages(*m_office, options);
    // Matching ignores case but the line shows the keyword as typed. Page 2 is listed twice
    // because "alpha" occurs twice there.
    QCOMPARE(result.lines, (QStringList{
                               QStringLiteral("关键字 \"alpha\" 出现在第 1 页"),
                               QStringLiteral("关键字 \"alpha\" 出现在第 2 页"),
                               QStringLiteral("关键字 \"alpha\" 出现在第 2 页"),
                               QStringLiteral("关键字 \"beta\" 出现在第 1 页"),
                               QStringLiteral("关键字 \"beta\" 出现在第 3 页"),
                           }));
    options.keywords = QStringLiteral("nowhere");
    QVERIFY(Word::FindKeywordPages(*m_office, options).lines.isEmpty());
    // Keywords are printed as typed, whatever they hold.
    options.keywords = QStringLiteral("100%1|A%2B");
    QCOMPARE(Word::FindKeywordPages(*m_office, options).lines,
             (QStringList{QStringLiteral("关键字 \"100%1\" 出现在第 3 页"), QStringLiteral("关键字 \"A%2B\" 出现在第 3 页")}));
}

void TestWordJobs::insertImagesIntoWord()
{
    // p2 is a full-page scan size at 150 dpi, far larger than a page. p1 and p3 are small at 96
    // dpi.
    const QStringList pictures = {picture(QStringLiteral("p1.png"), QSize(200, 100), Qt::red, 96),
                                  picture(QStringLiteral("p2.png"), QSize(2480, 3508), Qt::green, 150),
                                  picture(QStringLiteral("p3.png"), QSize(100, 100), Qt::blue, 96)};
    const QString out = path(QStringLiteral("pictures.docx"));
    int last = -1;
    // The callback keeps only the last count reported. The total is ignored.
    Word::InsertImagesIntoWord(*m_office, pictures, [&](int done, int) { last = done; }, out);
    QCOMPARE(last, 3);
    QCOMPARE(inlineCount(out), 3);
    const QByteArray xml = zipEntry(out, QStringLiteral("word/document.xml"));
    // The large page picture is scaled to the text area of the new document's page.
    QVERIFY(xml.contains("<wp:extent cx=\"1905000\" cy=\"952500\"/>")); // 150 × 75 points
    // Three pages with pictures: one page for each picture.
    QCOMPARE(imagesPerPage(reopenedAsPdf(out)).size(), 3);
}

void TestWordJobs::lockFiles()
{
    const QString source = docx(QStringLiteral("locks"), Page(), {QStringLiteral("keyword one"), QStringLiteral("two")});
    // The office's lock-file name for locks.docx in the same folder.
    const QString lock = path(QStringLiteral(".~lock.locks.docx#"));
    // Writes a lock line naming the profile and the time it was written. A failed QVERIFY here
    // returns only from the lambda, but the test is still marked failed.
    const auto writeLock = [&](const QString &profile, const QDateTime &when) {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("Someone,someone,host,%1,%2/user;\n")
                       .arg(when.toString(QStringLiteral("dd.MM.yyyy HH:mm")), QUrl::fromLocalFile(profile).toString())
                       .toUtf8());
    };
    // Read, a document gets no lock file; edited, it does while it is open.
    {
        // Opening only for reading must not announce the document as open elsewhere.
        const std::unique_ptr<Word::WordDocument> reading = m_office->open(source, Word::OpenFor::Reading);
        QVERIFY(!QFile::exists(lock));
    }
    {
        const std::unique_ptr<Word::WordDocument> editing = m_office->open(source);
        QVERIFY(QFile::exists(lock));
    }
    // Closing the edited document when its unique_ptr is destroyed removes the lock again.
    QVERIFY(!QFile::exists(lock));

    // Another office has it open: a job that edits it refuses, naming the lock file to remove
    // if that office has ended; the page report reads it all the same.
    writeLock(QStringLiteral("/home/someone/.config/libreoffice/4"), QDateTime::currentDateTime());
    // The lock's exact bytes are kept to prove that no job rewrites or deletes another office's
    // lock.
    const QByteArray foreign = fileBytes(lock);
    Word::SealJobOptions seal;
    seal.documentPath = source;
    seal.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    seal.saveAs = path(QStringLiteral("locks-stamped.docx"));
    try {
        Word::SealEveryPage(*m_office, seal);
        QFAIL("the job should have failed");
    } catch (const JobError &error) {
        // The message names the lock file so that the user can remove it if the other office has
        // ended.
        QCOMPARE(error.kind(), Kind::InUse);
        QVERIFY2(error.message().contains(lock), qPrintable(error.message()));
    }
    Word::KeywordPagesOptions report;
    report.documentPath = source;
    report.keywords = QStringLiteral("keyword");
    QCOMPARE(Word::FindKeywordPages(*m_office, report).lines, QStringList{QStringLiteral("关键字 \"keyword\" 出现在第 1 页")});
    // The report only reads, so it works despite the lock and leaves the lock untouched.
    QCOMPARE(fileBytes(lock), foreign);

    // Our own office of that profile runs and may have written it: every job leaves it alone.
    const QString running = m_profile.path();
    // The lock names the profile of the office that is running now, written after it started, so
    // it counts as a real lock.
    writeLock(running, QDateTime::currentDateTime());
    QVERIFY(FileHelpers::IsFileInUse(source));
    QVERIFY(QFile::exists(lock));
    // Written before that office started, by an office of that profile that has ended: stale.
    writeLock(running, QDateTime::currentDateTime().addSecs(-7200));
    QVERIFY(!FileHelpers::IsFileInUse(source));
    QVERIFY(!QFile::exists(lock));
}

void TestWordJobs::failedJobsLeaveTheDocumentAsItWas_data()
{
    QTest::addColumn<QString>("job");
    // Six rows cover five jobs. The seal job is run once failing on the write and once cancelled
    // by its progress callback.
    for (const char *job : {"seal", "seal, cancelled", "signature", "renumber", "watermark", "delete pictures"})
        QTest::newRow(job) << QString::fromLatin1(job);
}

void TestWordJobs::failedJobsLeaveTheDocumentAsItWas()
{
    // The window's case: the office shows the document and keeps it open after the job. A job
    // that fails after changing it (here its copy cannot be written, or it is cancelled
    // half-way) takes all its changes back.
    QFETCH(QString, job);
    // Runs of non-word characters become one hyphen, so "seal, cancelled" becomes
    // "failing-seal-cancelled".
    const QString name = QStringLiteral("failing-%1").arg(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
    const QString source = path(name + QStringLiteral(".docx"));
    if (job == QLatin1String("delete pictures"))
        QVERIFY(WordToolFixtures::writePicturesDocx(source, {}));
    else
        QVERIFY(WordToolFixtures::writeSectionedDocx(source));
    // The "before" export is made by the hidden office, so it does not open the document in the
    // shown office.
    const QString before = path(name + QStringLiteral("-before.pdf"));
    m_office->open(source)->saveAs(before);

    Word::WordProcessor &shown = shownOffice();
    // The folder does not exist, so saving the copy fails only after the job has changed the open
    // document.
    const QString unwritable = path(QStringLiteral("no-such-folder/out.docx"));
    const QString seal = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    const std::function<void()> run = [&] {
        if (job.startsWith(QLatin1String("seal"))) {
            Word::SealJobOptions sealing;
            sealing.documentPath = source;
            sealing.picturePath = seal;
            sealing.customSize = QSizeF(80, 80);
            sealing.saveAs = unwritable;
            // Throwing from the progress callback at the third page is how the cancelled row stops
            // the job part-way.
            Word::SealEveryPage(shown, sealing, [&](int done, int) {
                if (done == 3 && job.endsWith(QLatin1String("cancelled")))
                    throw JobError(Kind::Cancelled, JobError::Subject::WordDocument, source);
            });
        } else if (job == QLatin1String("signature")) {
            Word::InsertSignatures(shown, {source, seal, QStringLiteral("page"), true, unwritable});
        } else if (job == QLatin1String("renumber")) {
            Word::RenumberPagesContinuously(shown, {source, unwritable});
        } else if (job == QLatin1String("watermark")) {
            Word::AddHeaderWatermark(shown, {source, QStringLiteral("仅供投标"), QStringLiteral("Arial"), unwritable});
        } else {
            Word::DeleteAllPictures(shown, {source, unwritable});
        }
    };
    try {
        run();
        QFAIL("the job should have failed");
    } catch (const JobError &error) {
        // Either outcome is accepted, because in the cancelled row the cancellation comes before
        // the save.
        QVERIFY2(error.kind() == Kind::CannotWrite || error.kind() == Kind::Cancelled, qPrintable(error.message()));
    }

    // The document the user sees, as its PDF export shows it: as before the job.
    const std::unique_ptr<Word::WordDocument> left = shown.open(source);
    const QString after = path(name + QStringLiteral("-after.pdf"));
    left->saveAs(after);
    // Closed explicitly, since the shown office does not end its documents on its own.
    left->close();
    // Picture counts per page and the text of each page must match the export made before the job.
    QCOMPARE(imagesPerPage(after), imagesPerPage(before));
    const QList<WordToolFixtures::PdfPage> pagesBefore = WordToolFixtures::pdfPages(before);
    const QList<WordToolFixtures::PdfPage> pagesAfter = WordToolFixtures::pdfPages(after);
    QCOMPARE(pagesAfter.size(), pagesBefore.size());
    for (int p = 0; p < pagesBefore.size(); ++p)
        QCOMPARE(WordToolFixtures::squeezedText(pagesAfter.at(p)), WordToolFixtures::squeezedText(pagesBefore.at(p)));
}

void TestWordJobs::openFailures_data()
{
    // The kind is stored as int and compared as int against error.kind().
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("kind"); // what the window words in its own language
    QTest::newRow("missing") << QByteArray() << false << int(Kind::NotFound);
    QTest::newRow("not a package") << QByteArray("just some text\n") << false
                                   << int(Kind::Damaged);
    // Starts with the zip local-file signature but is not a valid zip.
    QTest::newRow("damaged package") << QByteArray("PK\x03\x04 broken zip") << false
                                     << int(Kind::Damaged);
    QTest::newRow("open elsewhere") << QByteArray("*") << true
                                    << int(Kind::InUse);
    // A fixture document that needs a password to open.
    QTest::newRow("password") << WordFixtures::passwordProtectedDocx() << false << int(Kind::NeedsPassword);
}

void TestWordJobs::openFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, locked);
    QFETCH(int, kind);
    // Spaces become hyphens in the file name.
    const QString name = QStringLiteral("bad-%1.docx").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QString document = path(name);
    if (locked) {
        // A real, valid document is made here, so the only reason the job fails is the empty lock
        // file beside it.
        document = docx(QStringLiteral("locked"), Page(), {QStringLiteral("x")});
        QFile lock(path(QStringLiteral(".~lock.locked.docx#")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
    } else if (!content.isEmpty()) {
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Taken only when the file exists. Only the locked row compares it again.
    const QByteArray before = QFile::exists(document) ? zipEntry(document, QStringLiteral("word/document.xml")) : QByteArray();

    Word::SealJobOptions options;
    options.documentPath = document;
    options.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    options.saveAs = path(name + QStringLiteral("-out.docx"));
    try {
        Word::SealEveryPage(*m_office, options);
        QFAIL("the job should have failed");
    } catch (const JobError &error) {
        // The message must name the document and must not contain internal source-file names such
        // as .cxx paths from the office.
        QVERIFY(error.message().contains(document));
        QVERIFY2(!error.message().contains(QStringLiteral(".cxx")), qPrintable(error.message()));
        QCOMPARE(int(error.kind()), kind);
        QCOMPARE(error.subject(), JobError::Subject::WordDocument);
        QCOMPARE(error.path(), document);
    }
    // No copy may be saved for any failure.
    QVERIFY(!QFile::exists(options.saveAs));
    if (locked)
        QCOMPARE(zipEntry(document, QStringLiteral("word/document.xml")), before);
    // The office is still usable afterwards.
    QCOMPARE(m_office->open(docx(QStringLiteral("after-failure"), Page(), {QStringLiteral("x")}))
                 ->require<Word::PagesAndPictures>().pageCount(),
             1);
}

void TestWordJobs::opensAsWordWould()
{
    const QString seal = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    Word::SealJobOptions options;
    options.picturePath = seal;
    options.customSize = QSizeF(50, 50);
    options.randomRotation = false;

    // Another Word format under a .docx name opens by its content.
    options.documentPath = path(QStringLiteral("really-rtf.docx"));
    QFile rtf(options.documentPath);
    QVERIFY(rtf.open(QIODevice::WriteOnly));
    // RTF content under a .docx name. The job has to detect the real format from the bytes, not
    // the extension.
    rtf.write("{\\rtf1\\ansi Signed in RTF\\par}");
    rtf.close();
    options.saveAs = path(QStringLiteral("really-rtf-stamped.docx"));
    QCOMPARE(Word::SealEveryPage(*m_office, options).count, 1);
    QCOMPARE(anchors(options.saveAs).size(), 1);

    // A lock file that a command's office left when it died names a temporary profile of ours
    // that no longer exists: stale, so it is removed instead of refusing the document for good.
    options.documentPath = docx(QStringLiteral("stale"), Page(), {QStringLiteral("x")});
    const QString lock = path(QStringLiteral(".~lock.stale.docx#"));
    QFile stale(lock);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // The profile named is under /tmp with our prefix and does not exist, which marks the lock as
    // stale.
    stale.write(",someone,host,16.12.2026 10:00,file:///tmp/" + QByteArray(Word::kTemporaryProfilePrefix) + "gone/user;\n");
    stale.close();
    options.saveAs = path(QStringLiteral("stale-stamped.docx"));
    // The stale lock is removed and the job stamps the document's one page.
    QCOMPARE(Word::SealEveryPage(*m_office, options).count, 1);

    // The same file open in another job of our own office is open elsewhere, said so.
    const std::unique_ptr<Word::WordDocument> held = m_office->open(options.documentPath);
    options.saveAs = path(QStringLiteral("held-stamped.docx"));
    try {
        // Our own office already editing the file counts as in use, like a lock held by another
        // office.
        Word::SealEveryPage(*m_office, options);
        QFAIL("the job should have failed");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), Kind::InUse);
        QVERIFY2(!error.message().contains(QStringLiteral(".cxx")), qPrintable(error.message()));
    }
    QVERIFY(!QFile::exists(options.saveAs));
}

void TestWordJobs::unreadablePicture_data()
{
    QTest::addColumn<bool>("ownSize");
    QTest::newRow("own size") << true;
    QTest::newRow("custom size") << false;
}

void TestWordJobs::unreadablePicture()
{
    QFETCH(bool, ownSize);
    const QString source = docx(QStringLiteral("forbadpicture"), Page(), {QStringLiteral("a")});
    QFile broken(path(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Starts with the PNG signature bytes but is otherwise not a PNG. Without its own size, the
    // picture still has to be read.
    broken.write("\x89PNG not really");
    broken.close();

    Word::SealJobOptions seal;
    seal.documentPath = source;
    seal.picturePath = broken.fileName();
    // With a custom size the job does not need the picture's dimensions, yet it must still refuse
    // the unreadable file.
    if (!ownSize)
        seal.customSize = QSizeF(50, 50);
    seal.saveAs = path(QStringLiteral("badpicture-out.docx"));
    try {
        Word::SealEveryPage(*m_office, seal);
        QFAIL("the job should have failed");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), Kind::PictureUnreadable);
        QCOMPARE(error.path(), broken.fileName());
    }
    // The seal job fails before saving anything.
    QVERIFY(!QFile::exists(seal.saveAs));

    Word::SignatureJobOptions signature;
    signature.documentPath = docx(QStringLiteral("forbadsignature"), Page(), {QStringLiteral("key")});
    signature.picturePath = broken.fileName();
    signature.keyword = QStringLiteral("key");
    // The signature job is also tried both at the picture's own size and at the bounded size.
    signature.originalSize = ownSize;
    // Reusing the same output path checks the second job's failure too, since the first left no
    // file there.
    signature.saveAs = seal.saveAs;
    try {
        Word::InsertSignatures(*m_office, signature);
        QFAIL("the job should have failed");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), Kind::PictureUnreadable);
        QCOMPARE(error.path(), broken.fileName());
    }
    QVERIFY(!QFile::exists(seal.saveAs));
}

void TestWordJobs::connectFailure()
{
    Word::ConnectOptions options;
    // New folders cannot be made under /proc, so the office cannot start with this profile.
    options.profileFolder = QStringLiteral("/proc/no-such-folder/profile");
    try {
        Word::ConnectWordProcessor(options);
        QFAIL("connecting should have failed");
    } catch (const JobError &error) {
        // The failure is reported as a JobError and does not leave a half-connected office.
        QCOMPARE(error.kind(), Kind::OfficeUnavailable);
    }
}

// No GUI application is created, so the code that renders test pages must work without a window
// system.
QTEST_GUILESS_MAIN(TestWordJobs)
#include "tst_wordjobs.moc"
