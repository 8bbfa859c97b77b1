#include "connectwordprocessor.h"
#include "insertimagesjob.h"
#include "joberror.h"
#include "keywordpagesjob.h"
#include "pagesandpictures.h"
#include "sealjob.h"
#include "signaturejob.h"
#include "wordfixtures.h"
#include "wordprocessor.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The Word jobs against a real headless LibreOffice, started once for the whole program with a
// private profile in a temporary folder.

using namespace WordFixtures;
using Kind = JobError::Kind;

class TestWordJobs : public QObject
{
    Q_OBJECT

private:
    QString path(const QString &name) const { return m_folder.filePath(name); }
    // A .docx made by the office from a flat ODF text document.
    QString docx(const QString &name, const Page &page, const QStringList &paragraphs, const QString &header = QString());
    QString picture(const QString &name, QSize size, QColor colour, int dotsPerInch = 0);
    // The saved document opened again and exported as PDF, as a reader of the .docx sees it.
    QString reopenedAsPdf(const QString &docxPath);

    QTemporaryDir m_folder;
    QTemporaryDir m_profile;
    std::unique_ptr<Word::WordProcessor> m_office;

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sealOnEveryPage_data();
    void sealOnEveryPage();
    void sealOnLandscapePage();
    void sealRotation();
    void sealOwnSizeIsPixelsAsPoints();
    void signatureAfterEveryOccurrence_data();
    void signatureAfterEveryOccurrence();
    void signatureKeywordNotFound();
    void keywordPagesReport();
    void insertImagesIntoWord();
    void openFailures_data();
    void openFailures();
    void unreadablePicture_data();
    void unreadablePicture();
    void connectFailure();
};

QString TestWordJobs::docx(const QString &name, const Page &page, const QStringList &paragraphs, const QString &header)
{
    const QString source = path(name + QStringLiteral(".fodt"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(flatOdt(page, paragraphs, header)) < 0)
        return {};
    file.close();
    const QString target = path(name + QStringLiteral(".docx"));
    m_office->open(source)->saveAs(target);
    return target;
}

QString TestWordJobs::picture(const QString &name, QSize size, QColor colour, int dotsPerInch)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    if (dotsPerInch > 0) {
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    }
    const QString file = path(name);
    return image.save(file) ? file : QString();
}

QString TestWordJobs::reopenedAsPdf(const QString &docxPath)
{
    QString pdf = docxPath;
    pdf.replace(QLatin1String(".docx"), QLatin1String(".pdf"));
    m_office->open(docxPath)->saveAs(pdf);
    return pdf;
}

void TestWordJobs::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(m_profile.isValid());
    Word::ConnectOptions options;
    options.visible = false;
    options.profileFolder = m_profile.path();
    m_office = Word::ConnectWordProcessor(options);
    QVERIFY(!m_office->isVisible());
}

void TestWordJobs::cleanupTestCase()
{
    m_office.reset();
}

void TestWordJobs::sealOnEveryPage_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("header");
    QTest::addColumn<double>("left"); // expected, from the text area's corner, in points
    QTest::addColumn<double>("top");

    // A4 595 × 842, margins 90/54 left/right and 72/60 top/bottom: text area 451 × 710; seal 100 × 60.
    QTest::newRow("top left") << 1 << false << 0.0 << 0.0;
    QTest::newRow("top right") << 2 << false << 351.0 << 0.0;
    QTest::newRow("centre") << 3 << false << 175.5 << 325.0;
    QTest::newRow("bottom left") << 4 << false << 0.0 << 650.0;
    QTest::newRow("bottom right") << 5 << false << 351.0 << 650.0;
    QTest::newRow("top left under a header") << 1 << true << 0.0 << 0.0;
    QTest::newRow("bottom right with a header") << 5 << true << 351.0 << 650.0;
}

void TestWordJobs::sealOnEveryPage()
{
    QFETCH(int, position);
    QFETCH(bool, header);
    QFETCH(double, left);
    QFETCH(double, top);

    Page page;
    page.left = 90;
    page.right = 54;
    page.top = 72;
    page.bottom = 60;
    page.header = header;
    const QString name = QStringLiteral("seal%1%2").arg(position).arg(header);
    const QString source = docx(name, page, {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")},
                                QStringLiteral("Header"));
    QVERIFY(!source.isEmpty());

    Word::SealJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    options.customSize = QSizeF(100, 60);
    options.position = position;
    options.randomRotation = false;
    options.saveAs = path(name + QStringLiteral("-stamped.docx"));
    QList<QPair<int, int>> steps;
    const Word::SealJobResult result
        = Word::InsertPicOk(*m_office, options, [&](int done, int total) { steps.append({done, total}); });

    QCOMPARE(result.count, 3);
    QCOMPARE(steps.first(), qMakePair(0, 3));
    QCOMPARE(steps.last(), qMakePair(3, 3));

    const QList<Anchor> found = anchors(options.saveAs);
    QCOMPARE(found.size(), 3);
    for (const Anchor &anchor : found) {
        QCOMPARE(anchor.horizontalFrom, QStringLiteral("margin"));
        QCOMPARE(anchor.verticalFrom, QStringLiteral("margin"));
        QVERIFY(qAbs(anchor.horizontalOffset - left * kEmuPerPoint) <= 400); // 1/100 mm steps
        QVERIFY(qAbs(anchor.verticalOffset - top * kEmuPerPoint) <= 400);
        QVERIFY(qAbs(anchor.width - 100 * kEmuPerPoint) <= 400);
        QVERIFY(qAbs(anchor.height - 60 * kEmuPerPoint) <= 400);
        QCOMPARE(anchor.rotation, 0);
    }

    // Laid out again from the saved file: one seal on each page, where the table puts it.
    const QString pdf = reopenedAsPdf(options.saveAs);
    QCOMPARE(imagesPerPage(pdf), (QMap<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    for (int p = 1; p <= 3; ++p) {
        const QRect box = redBox(renderPage(pdf, p));
        QVERIFY2(qAbs(box.left() - (90 + left)) <= 2 && qAbs(box.top() - (72 + top)) <= 2,
                 qPrintable(QStringLiteral("page %1: seal at %2,%3").arg(p).arg(box.left()).arg(box.top())));
        QVERIFY(qAbs(box.width() - 100) <= 2 && qAbs(box.height() - 60) <= 2);
    }
}

void TestWordJobs::sealOnLandscapePage()
{
    // A landscape page is as wide as it lies; the margins stay where they are.
    Page page;
    page.width = 842;
    page.height = 595;
    page.landscape = true;
    page.left = 50;
    page.right = 70;
    page.top = 40;
    page.bottom = 60;
    const QString source = docx(QStringLiteral("landscape"), page, {QStringLiteral("a"), QStringLiteral("b")});
    {
        const Word::PageSetup setup = m_office->open(source)->require<Word::PagesAndPictures>().firstPageSetup();
        QVERIFY(qAbs(setup.pageWidth - 842) < 0.5 && qAbs(setup.pageHeight - 595) < 0.5);
        QVERIFY(qAbs(setup.topMargin - 40) < 0.5 && qAbs(setup.leftMargin - 50) < 0.5);
    }

    Word::SealJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    options.customSize = QSizeF(100, 60);
    options.position = Word::BottomRight;
    options.randomRotation = false;
    options.saveAs = path(QStringLiteral("landscape-stamped.docx"));
    QCOMPARE(Word::InsertPicOk(*m_office, options).count, 2);

    const QString pdf = reopenedAsPdf(options.saveAs);
    for (int p = 1; p <= 2; ++p) {
        const QImage rendered = renderPage(pdf, p);
        QVERIFY(rendered.width() == 842 && qAbs(rendered.height() - 595) <= 1);
        const QRect box = redBox(rendered);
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
        document->require<Word::PagesAndPictures>().addFloatingPictureOnPage(1, {seal, QSizeF(80, 40), QPointF(10, 10), 30});
        document->saveAs(path(QStringLiteral("rotated30.docx")));
    }
    const QList<Anchor> turned = anchors(path(QStringLiteral("rotated30.docx")));
    QCOMPARE(turned.size(), 1);
    QCOMPARE(turned.first().rotation, 30 * 60000);

    Word::SealJobOptions options;
    options.documentPath = source;
    options.picturePath = seal;
    options.customSize = QSizeF(60, 60);
    options.randomRotation = true;
    options.saveAs = path(QStringLiteral("rotation-random.docx"));
    QCOMPARE(Word::InsertPicOk(*m_office, options).count, 4);
    QSet<qint64> angles;
    const QList<Anchor> random = anchors(options.saveAs);
    QCOMPARE(random.size(), 4);
    for (const Anchor &anchor : random) {
        QVERIFY(anchor.rotation >= 0 && anchor.rotation < 360 * 60000);
        QCOMPARE(anchor.rotation % 60000, 0);
        angles.insert(anchor.rotation);
    }
    QVERIFY2(angles.size() > 1, "every seal gets its own angle");
}

void TestWordJobs::sealOwnSizeIsPixelsAsPoints()
{
    const QString source = docx(QStringLiteral("ownsize"), Page(), {QStringLiteral("only page")});
    Word::SealJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("seal150.png"), QSize(150, 120), Qt::red, 300);
    options.randomRotation = false;
    options.saveAs = path(QStringLiteral("ownsize-stamped.docx"));
    QCOMPARE(Word::InsertPicOk(*m_office, options).count, 1);
    const QList<Anchor> found = anchors(options.saveAs);
    QCOMPARE(found.size(), 1);
    QVERIFY(qAbs(found.first().width - 150 * kEmuPerPoint) <= 400);
    QVERIFY(qAbs(found.first().height - 120 * kEmuPerPoint) <= 400);
    // A picture wider than the text area in the centre starts left of it by half the excess.
    options.customSize = QSizeF(551, 100);
    options.position = Word::Center;
    options.saveAs = path(QStringLiteral("wide-stamped.docx"));
    Word::InsertPicOk(*m_office, options);
    QVERIFY(qAbs(anchors(options.saveAs).first().horizontalOffset + 50 * kEmuPerPoint) <= 400);
}

void TestWordJobs::signatureAfterEveryOccurrence_data()
{
    QTest::addColumn<bool>("originalSize");
    QTest::addColumn<QSizeF>("size"); // points
    // 120 × 50 pixels recording 96 dpi: 90 × 37.5 points.
    QTest::newRow("own size") << true << QSizeF(90, 37.5);
    QTest::newRow("small") << false << QSizeF(100, 41);
}

void TestWordJobs::signatureAfterEveryOccurrence()
{
    QFETCH(bool, originalSize);
    QFETCH(QSizeF, size);
    Page page;
    page.header = true;
    const QString source = docx(QStringLiteral("signature%1").arg(originalSize), page,
                                {QStringLiteral("Sign here: 签字 and 签字 again"), QStringLiteral("nothing"),
                                 QStringLiteral("last 签字")},
                                QStringLiteral("header 签字 is not main text"));
    Word::SignatureJobOptions options;
    options.documentPath = source;
    options.picturePath = picture(QStringLiteral("sig.png"), QSize(120, 50), Qt::blue, 96);
    options.keyword = QStringLiteral("签字");
    options.originalSize = originalSize;
    options.saveAs = path(QStringLiteral("signed%1.docx").arg(originalSize));
    const Word::SignatureJobResult result = Word::instQm(*m_office, options);
    QCOMPARE(result.pages, (QList<int>{1, 1, 3}));

    const QList<Anchor> found = anchors(options.saveAs);
    QCOMPARE(found.size(), 3);
    for (const Anchor &anchor : found) {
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
    options.keyword = QStringLiteral("absent|word");
    options.saveAs = path(QStringLiteral("nokeyword-signed.docx"));
    QVERIFY(Word::instQm(*m_office, options).pages.isEmpty());
    QVERIFY(!QFile::exists(options.saveAs));
}

void TestWordJobs::keywordPagesReport()
{
    const QString source = docx(QStringLiteral("report"), Page(),
                                {QStringLiteral("Beta first, alpha"), QStringLiteral("ALPHA twice alpha"),
                                 QStringLiteral("beta")});
    Word::KeywordPagesOptions options;
    options.documentPath = source;
    options.keywords = QStringLiteral("alpha|beta||gamma");
    const Word::KeywordPagesResult result = Word::cxyema(*m_office, options);
    QCOMPARE(result.lines, (QStringList{
                               QStringLiteral("关键字 \"alpha\" 出现在第 1 页"),
                               QStringLiteral("关键字 \"alpha\" 出现在第 2 页"),
                               QStringLiteral("关键字 \"alpha\" 出现在第 2 页"),
                               QStringLiteral("关键字 \"beta\" 出现在第 1 页"),
                               QStringLiteral("关键字 \"beta\" 出现在第 3 页"),
                           }));
    options.keywords = QStringLiteral("nowhere");
    QVERIFY(Word::cxyema(*m_office, options).lines.isEmpty());
}

void TestWordJobs::insertImagesIntoWord()
{
    const QStringList pictures = {picture(QStringLiteral("p1.png"), QSize(200, 100), Qt::red, 96),
                                  picture(QStringLiteral("p2.png"), QSize(2480, 3508), Qt::green, 150),
                                  picture(QStringLiteral("p3.png"), QSize(100, 100), Qt::blue, 96)};
    const QString out = path(QStringLiteral("pictures.docx"));
    int last = -1;
    Word::InsertImagesIntoWord(*m_office, pictures, [&](int done, int) { last = done; }, out);
    QCOMPARE(last, 3);
    QCOMPARE(inlineCount(out), 3);
    const QByteArray xml = zipEntry(out, QStringLiteral("word/document.xml"));
    // The large page picture is scaled to the text area of the new document's page.
    QVERIFY(xml.contains("<wp:extent cx=\"1905000\" cy=\"952500\"/>")); // 150 × 75 points
    QCOMPARE(imagesPerPage(reopenedAsPdf(out)).size(), 3);
}

void TestWordJobs::openFailures_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("kind"); // what the window words in its own language
    QTest::newRow("missing") << QByteArray() << false << int(Kind::NotFound);
    QTest::newRow("not a package") << QByteArray("just some text\n") << false
                                   << int(Kind::CannotOpen);
    QTest::newRow("damaged package") << QByteArray("PK\x03\x04 broken zip") << false
                                     << int(Kind::Damaged);
    QTest::newRow("open elsewhere") << QByteArray("*") << true
                                    << int(Kind::InUse);
}

void TestWordJobs::openFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, locked);
    QFETCH(int, kind);
    const QString name = QStringLiteral("bad-%1.docx").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QString document = path(name);
    if (locked) {
        document = docx(QStringLiteral("locked"), Page(), {QStringLiteral("x")});
        QFile lock(path(QStringLiteral(".~lock.locked.docx#")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
    } else if (!content.isEmpty()) {
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QByteArray before = QFile::exists(document) ? zipEntry(document, QStringLiteral("word/document.xml")) : QByteArray();

    Word::SealJobOptions options;
    options.documentPath = document;
    options.picturePath = picture(QStringLiteral("red.png"), QSize(40, 40), Qt::red);
    options.saveAs = path(name + QStringLiteral("-out.docx"));
    try {
        Word::InsertPicOk(*m_office, options);
        QFAIL("the job should have failed");
    } catch (const JobError &error) {
        QVERIFY(error.message().contains(document));
        QCOMPARE(int(error.kind()), kind);
        QCOMPARE(error.subject(), JobError::Subject::WordDocument);
        QCOMPARE(error.path(), document);
    }
    QVERIFY(!QFile::exists(options.saveAs));
    if (locked)
        QCOMPARE(zipEntry(document, QStringLiteral("word/document.xml")), before);
    // The office is still usable afterwards.
    QCOMPARE(m_office->open(docx(QStringLiteral("after-failure"), Page(), {QStringLiteral("x")}))
                 ->require<Word::PagesAndPictures>().pageCount(),
             1);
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
    broken.write("\x89PNG not really");
    broken.close();

    Word::SealJobOptions seal;
    seal.documentPath = source;
    seal.picturePath = broken.fileName();
    if (!ownSize)
        seal.customSize = QSizeF(50, 50);
    seal.saveAs = path(QStringLiteral("badpicture-out.docx"));
    try {
        Word::InsertPicOk(*m_office, seal);
        QFAIL("the job should have failed");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), Kind::PictureUnreadable);
        QCOMPARE(error.path(), broken.fileName());
    }
    QVERIFY(!QFile::exists(seal.saveAs));

    Word::SignatureJobOptions signature;
    signature.documentPath = docx(QStringLiteral("forbadsignature"), Page(), {QStringLiteral("key")});
    signature.picturePath = broken.fileName();
    signature.keyword = QStringLiteral("key");
    signature.originalSize = ownSize;
    signature.saveAs = seal.saveAs;
    try {
        Word::instQm(*m_office, signature);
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
    options.profileFolder = QStringLiteral("/proc/no-such-folder/profile");
    try {
        Word::ConnectWordProcessor(options);
        QFAIL("connecting should have failed");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), Kind::OfficeUnavailable);
    }
}

QTEST_GUILESS_MAIN(TestWordJobs)
#include "tst_wordjobs.moc"
