/*
 * Tests functions of the Word jobs that work on plain values and files: writing and locating the
 * report file, splitting typed keywords, placing a seal within a page's text area, and drawing a
 * random number. Each slot calls one function directly and compares the result with fixed
 * expectations, using data rows where several inputs share one check. Report files are written
 * into temporary folders made for each test. The home-folder check only compares a path string.
 */
#include "joberror.h"
#include "keywordpagesjob.h"
#include "keywordreport.h"
#include "randominrange.h"
#include "sealjob.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The parts of the Word jobs that need no office: the report file, the keyword list, the seal
// placement table and the random angle.

class TestWordReport : public QObject
{
    Q_OBJECT

private slots:
    void reportFileBytes_data();
    void reportFileBytes();
    void reportFileUnwritable();
    void reportFileInHomeFolder();
    void splitKeywords_data();
    void splitKeywords();
    void sealPlacement_data();
    void sealPlacement();
    void randomInRange();
};

void TestWordReport::reportFileBytes_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    // Each line ends in CR LF, the last one included.
    QTest::newRow("page numbers") << QStringList{QStringLiteral("1"), QStringLiteral("12")} << QByteArray("1\r\n12\r\n");
    QTest::newRow("report lines") << QStringList{QStringLiteral("关键字 \"甲\" 出现在第 3 页")}
                                  << QByteArray("\xe5\x85\xb3\xe9\x94\xae\xe5\xad\x97 \"\xe7\x94\xb2\" "
                                                "\xe5\x87\xba\xe7\x8e\xb0\xe5\x9c\xa8\xe7\xac\xac 3 \xe9\xa1\xb5\r\n");
    // No lines give an empty file, not a lone line end.
    QTest::newRow("nothing found") << QStringList() << QByteArray();
}

void TestWordReport::reportFileBytes()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("盖章页码.txt"));
    // A longer file already at the path makes the comparison fail unless WriteReportFile truncates
    // it before writing.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older, longer report that must be replaced\r\n");
    old.close();

    Word::WriteReportFile(lines, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes); // UTF-8 without a byte-order mark, CR LF after every line
}

void TestWordReport::reportFileUnwritable()
{
    QTemporaryDir folder;
    // The parent folder is never created, so opening the file must fail.
    const QString path = folder.filePath(QStringLiteral("missing-folder/盖章页码.txt"));
    try {
        Word::WriteReportFile({QStringLiteral("1")}, path);
        QFAIL("writing should have failed");
    } catch (const JobError &error) {
        // The error carries both a readable message and separate kind, subject and path fields,
        // and all of them are checked.
        QVERIFY(error.message().startsWith(QStringLiteral("Cannot write ")));
        QVERIFY(error.message().contains(path));
        QCOMPARE(error.kind(), JobError::Kind::CannotWrite);
        QCOMPARE(error.subject(), JobError::Subject::Report);
        QCOMPARE(error.path(), path);
    }
    // A failed write leaves no file behind.
    QVERIFY(!QFile::exists(path));
}

void TestWordReport::reportFileInHomeFolder()
{
    QCOMPARE(Word::ReportFilePath(), QDir::homePath() + QStringLiteral("/盖章页码.txt"));
}

void TestWordReport::splitKeywords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("keywords");
    QTest::newRow("one") << QStringLiteral("盖章") << QStringList{QStringLiteral("盖章")};
    QTest::newRow("two") << QStringLiteral("A|B") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    // Keywords are split at | only, and the spaces around them are kept as typed.
    QTest::newRow("spaces stay") << QStringLiteral(" A | B") << QStringList{QStringLiteral(" A "), QStringLiteral(" B")};
    // Empty keywords between separators and after the last one are kept too, so three separators
    // give four parts here.
    QTest::newRow("empty ones") << QStringLiteral("A||B|")
                                << QStringList{QStringLiteral("A"), QString(), QStringLiteral("B"), QString()};
}

void TestWordReport::splitKeywords()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, keywords);
    QCOMPARE(Word::SplitKeywords(typed), keywords);
}

void TestWordReport::sealPlacement_data()
{
    QTest::addColumn<SealPosition>("position");
    QTest::addColumn<QPointF>("place");
    // A4 595.3 × 841.9 with margins 90.1, 89.9, 72.5, 71.5: whole points 595, 842, 90, 90, 72
    // (72.5 goes to the even 72), 72; text area 415 × 698; seal 150 × 101.
    QTest::newRow("top left") << SealPosition::TopLeft << QPointF(0, 0);
    // x = text width − seal width = 415 − 150 = 265; y stays at the top of the text area.
    QTest::newRow("top right") << SealPosition::TopRight << QPointF(265, 0);
    // Centred both ways: (415 − 150) / 2 = 132.5 and (698 − 101) / 2 = 298.5, so the result keeps
    // half points.
    QTest::newRow("centre") << SealPosition::Centre << QPointF(132.5, 298.5);
    // y = text height − seal height = 698 − 101 = 597.
    QTest::newRow("bottom left") << SealPosition::BottomLeft << QPointF(0, 597);
    QTest::newRow("bottom right") << SealPosition::BottomRight << QPointF(265, 597);
}

void TestWordReport::sealPlacement()
{
    QFETCH(SealPosition, position);
    QFETCH(QPointF, place);
    Word::PageSetup setup;
    setup.pageWidth = 595.3;
    setup.pageHeight = 841.9;
    setup.leftMargin = 90.1;
    setup.rightMargin = 89.9;
    setup.topMargin = 72.5;
    setup.bottomMargin = 71.5;
    // The place is measured from the text area's top-left corner, since the top-left row expects
    // (0, 0) despite the margins.
    QCOMPARE(Word::SealPlacement(setup, QSizeF(150, 101), position), place);
}

void TestWordReport::randomInRange()
{
    QSet<int> seen;
    // 2000 draws over 360 possible angles. Requiring more than 200 distinct values catches a
    // generator stuck on a few results.
    for (int i = 0; i < 2000; ++i) {
        const int angle = Word::RandomInRange(0, 360);
        QVERIFY(angle >= 0 && angle <= 359);
        seen.insert(angle);
    }
    QVERIFY(seen.size() > 200);
    for (int i = 0; i < 50; ++i) {
        const int value = Word::RandomInRange(5, 8);
        QVERIFY(value >= 5 && value <= 8); // 5 + (0 … 7) mod 4
    }
    // A second argument of 0 returns the first argument unchanged.
    QCOMPARE(Word::RandomInRange(3, 0), 3);
}

QTEST_GUILESS_MAIN(TestWordReport)
#include "tst_wordreport.moc"
