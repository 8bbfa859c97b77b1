/*
 * Runs the folder-wide find and replace end to end: keyword splitting and pairing, which files the
 * listing picks, the exact log text, and full runs over small folders of generated documents.
 * Every full run goes through the run helper, which fixes the start time so the output folder name
 * and log can be named in advance. Each test makes its own folder under the one QTemporaryDir
 * created for the whole case. Results are checked by reading the written copies back with
 * DocxWriter, by hashing the source folder before and after, and, in one test, by opening a copy
 * in an office started through ConnectWordProcessor and reading its PDF's text with pdftotext.
 */
#include "batchreplacejob.h"
#include "connectwordprocessor.h"
#include "docxwriter.h"
#include "passwordprotected.h"
#include "replacefolder.h"
#include "keywordpagesjob.h"
#include "replacekeywords.h"
#include "replacelog.h"
#include "wordprocessor.h"
#include "wordfixtures.h"
#include "wordstylepackage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>


// The batch find and replace: keyword lists, the folder it reads, the copies it writes (read back
// from the saved packages, and opened in a real headless LibreOffice that the test starts, as a
// reader would open them), Log.txt byte for byte, and what happens when documents fail.

using DocxWriter::Paragraph;
using DocxWriter::Run;
using DocxWriter::Section;
using DocxWriter::plain;

namespace {

// The pairs every document of the main folder goes through: literal regular-expression
// characters on both sides, a pair that acts on what an earlier one produced, a deletion.
const QString kFind = QStringLiteral("滨江新区|(甲方)|1.5*|江北新区二期|删除我|ABC");
// Splits on the same separator as kFind, so both lists have six entries and pair by position. The
// fifth replacement is empty, which deletes 删除我. The $1 and & are expected to come out literally,
// so 1.5* becomes 2.5$1& in the copied body.
const QString kReplace = QStringLiteral("江北新区|[乙方]|2.5$1&|江北新区三期||XYZ");

// The lines as the log holds them; compared as text so a failure shows readable lines.
QString crlf(const QStringList &lines)
{
    // Every line, the last one included, ends in CRLF. For example, {"a", "b"} becomes
    // "a\r\nb\r\n".
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The log's bytes as text: UTF-8 without a byte-order mark.
QString savedLog(const QString &path)
{
    QFile file(path);
    // An unreadable or missing log gives an empty string, and that can never equal an expected
    // log, because crlf always ends in CRLF.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A leading UTF-8 byte-order mark is turned into a marker text rather than stripped, so a log
    // written with one fails the comparison instead of matching after the mark.
    return bytes.startsWith("\xEF\xBB\xBF") ? QStringLiteral("<BOM>") : QString::fromUtf8(bytes);
}

// Every file under the folder with the hash of its bytes, by path relative to the folder.
QMap<QString, QByteArray> hashes(const QString &folder)
{
    QMap<QString, QByteArray> result;
    // Hidden and system files and subfolders are walked too, so lock files and anything written
    // into a subfolder are hashed. A file that can't be opened is left out of the map.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            result.insert(QDir(folder).relativeFilePath(path), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return result;
}

// Builds one section whose body is a single unformatted paragraph, with no headers or footers set.
Section oneParagraph(const QString &text)
{
    Section section;
    section.body = {plain(text)};
    return section;
}

// True when any entry holds the text as a substring, not only as its whole text. Headers and
// footers are checked this way because a story may carry more than the expected line.
bool contains(const QStringList &paragraphs, const QString &text)
{
    return std::any_of(paragraphs.begin(), paragraphs.end(), [&](const QString &p) { return p.contains(text); });
}

} // namespace

class TestBatchReplace : public QObject
{
    Q_OBJECT

private:
    // A folder of its own under the test's temporary folder.
    QString newFolder(const QString &name);
    // Defaults to the six main pairs, so most calls pass only the folder. An empty progress
    // callback is the default.
    Word::BatchReplaceResult run(const QString &folder, const QString &find = kFind, const QString &replace = kReplace,
                                 const JobProgress &progress = {});

    // Removed with everything under it when the test object goes away. Every test folder and the
    // office profile live here.
    QTemporaryDir m_root;

private slots:
    void initTestCase();

    void splitKeywords_data();
    void splitKeywords();
    void unequalCounts();
    void listing();
    void logText();

    void replacesInEveryPartAndLogs();
    void replacementHoldingItsKeyword();
    void emptyFolder();
    void unequalCountsWriteNothing();
    void missingFolder();
    void copiesOpenInLibreOffice();
};

// mkpath also succeeds when the folder already exists, so two calls with one name share a folder.
// An empty path comes back only when the folder can't be made.
QString TestBatchReplace::newFolder(const QString &name)
{
    const QString folder = m_root.filePath(name);
    return QDir().mkpath(folder) ? folder : QString();
}

// Fixes startedAt so that the output folder's time suffix and the log are known before the run.
// That lets tests name the output path directly instead of reading it only from the result.
Word::BatchReplaceResult TestBatchReplace::run(const QString &folder, const QString &find, const QString &replace,
                                               const JobProgress &progress)
{
    Word::BatchReplaceOptions options;
    options.folder = folder;
    options.findText = find;
    options.replaceText = replace;
    options.startedAt = QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7));
    return Word::BatchReplaceInFolder(options, progress);
}

void TestBatchReplace::initTestCase()
{
    // Every other test writes under m_root, so a temporary folder that failed to be made stops the
    // case here.
    QVERIFY(m_root.isValid());
}

// Splitting keeps blanks and empty entries. In every row, n separators give n+1 keywords; for
// example, "a||b" has two separators and gives a, an empty keyword, and b. An empty text still
// gives one empty keyword.
void TestBatchReplace::splitKeywords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keywords");
    QTest::newRow("two") << QStringLiteral("甲|乙") << QStringList{QStringLiteral("甲"), QStringLiteral("乙")};
    QTest::newRow("spaces kept") << QStringLiteral(" a |b ") << QStringList{QStringLiteral(" a "), QStringLiteral("b ")};
    QTest::newRow("separator alone") << QStringLiteral("|") << QStringList{QString(), QString()};
    QTest::newRow("adjacent") << QStringLiteral("a||b") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("trailing") << QStringLiteral("a|") << QStringList{QStringLiteral("a"), QString()};
    QTest::newRow("empty") << QString() << QStringList{QString()};
}

void TestBatchReplace::splitKeywords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keywords);
    QCOMPARE(Word::SplitKeywords(text), keywords);
}

void TestBatchReplace::unequalCounts()
{
    // Pairing fails whenever the counts differ, including when the only difference is a trailing
    // empty entry: "x|" is two replacements against one keyword.
    QVERIFY(!Word::KeywordPairs(QStringLiteral("a|b"), QStringLiteral("x")));
    QVERIFY(!Word::KeywordPairs(QStringLiteral("a"), QStringLiteral("x|")));
    // A lone separator splits into two empty replacements, so it pairs with two keywords and
    // deletes both.
    const auto pairs = Word::KeywordPairs(QStringLiteral("a|b"), QStringLiteral("|"));
    QVERIFY(pairs);
    QCOMPARE(pairs->size(), 2);
    QCOMPARE(pairs->at(1).find, QStringLiteral("b"));
    QCOMPARE(pairs->at(1).replacement, QString());
}

// The expected list shows what the listing takes. It takes names ending in .docx in any letter
// case, hidden ones included. It does not take Word's ~$ owner files, office lock files ending in
// #, other extensions, or anything inside the sub folder. Names come back sorted.
void TestBatchReplace::listing()
{
    const QString folder = newFolder(QStringLiteral("listing"));
    for (const QString &name : {QStringLiteral("b.docx"), QStringLiteral("A.DOCX"), QStringLiteral("标书.docx"),
                                QStringLiteral(".hidden.docx"), QStringLiteral("~$标书.docx"),
                                QStringLiteral(".~lock.标书.docx#"), QStringLiteral("notes.doc"), QStringLiteral("c.docx.bak")}) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(folder).mkpath(QStringLiteral("folder.docx")));
    QVERIFY(QDir(folder).mkpath(QStringLiteral("sub")));
    QFile inner(QDir(folder).filePath(QStringLiteral("sub/inner.docx")));
    QVERIFY(inner.open(QIODevice::WriteOnly));

    QStringList names;
    for (const QString &path : Word::DocxFilesIn(folder))
        names.append(QFileInfo(path).fileName());
    QCOMPARE(names, (QStringList{QStringLiteral(".hidden.docx"), QStringLiteral("A.DOCX"), QStringLiteral("b.docx"),
                                 QStringLiteral("folder.docx"), QStringLiteral("标书.docx")}));
    // Paths come back absolute, not relative to the folder given.
    QCOMPARE(Word::DocxFilesIn(folder).first(), QDir(folder).absoluteFilePath(QStringLiteral(".hidden.docx")));

    // The output folder sits inside the chosen folder and is named after it plus the start time as
    // year-month-day, an underscore, then hour-minute-second. The trailing slash is dropped and
    // the space in the folder name is kept.
    QCOMPARE(Word::ReplaceOutputFolder(QStringLiteral("/data/投标 文件/"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
             QStringLiteral("/data/投标 文件/投标 文件_20260102_030405"));
}

// Builds a result by hand, so the log format is checked without running a job. The keyword lines
// echo the raw input, trailing blank and separators included.
void TestBatchReplace::logText()
{
    Word::BatchReplaceOptions options;
    options.findText = QStringLiteral("甲 |乙");
    options.replaceText = QStringLiteral("|");
    Word::BatchReplaceResult result;
    result.fileCount = 5;
    result.replaced = {QStringLiteral("/d/一.docx"), QStringLiteral("/d/二 %1.docx")};
    result.unchanged = {QStringLiteral("/d/三.docx")};
    result.failures = {{QStringLiteral("/d/四.docx"), JobError(JobError::Kind::Damaged, JobError::Subject::WordDocument, QStringLiteral("/d/四.docx"))},
                       {QStringLiteral("/d/五.docx"), JobError(JobError::Kind::NeedsPassword, JobError::Subject::WordDocument, QStringLiteral("/d/五.docx"))}};
    // The sections come in this order: a summary line with the total and replaced counts, the two
    // keyword texts, then the replaced, unchanged and failed lists. Each list follows a dashed
    // line and is numbered from 1. A failure adds a reason chosen by its error kind. The %1 in a
    // path comes through unchanged, so paths are not used as format strings.
    QCOMPARE(QString::fromUtf8(Word::ReplaceLogText(options, result)),
             crlf({QStringLiteral("共 5 个文件，查找替换了 2 个文件"), QStringLiteral("查找关键字：甲 |乙"), QStringLiteral("替换关键字：|"),
                   QStringLiteral("-----------------------------"), QStringLiteral("查找替换了 2 个文件:"),
                   QStringLiteral("1. /d/一.docx"), QStringLiteral("2. /d/二 %1.docx"),
                   QStringLiteral("-----------------------------"), QStringLiteral("未处理 1 个文件:"), QStringLiteral("1. /d/三.docx"),
                   QStringLiteral("-----------------------------"), QStringLiteral("处理失败 2 个文件:"),
                   QStringLiteral("1. /d/四.docx：文件已损坏或不是Word文档"), QStringLiteral("2. /d/五.docx：文件设有打开密码")}));
    // Without failures the log is exactly its two lists.
    result.failures.clear();
    QVERIFY(QString::fromUtf8(Word::ReplaceLogText(options, result)).endsWith(QStringLiteral("未处理 1 个文件:\r\n1. /d/三.docx\r\n")));
}

// There are seven documents: three with matches, one without, one damaged, one with a Word owner
// file beside it, and one encrypted. There are also two lock files that are not documents. The run
// must count seven, log each in listing order, and leave the sources untouched.
void TestBatchReplace::replacesInEveryPartAndLogs()
{
    const QString folder = newFolder(QStringLiteral("投标文件"));
    const QDir dir(folder);
    Section main;
    // The first paragraph holds regular-expression characters that must match literally: 115 and
    // 1.5x stay as they are. The second splits the keyword over a bold run and a plain one. The
    // third holds it in a bold run of its own.
    main.body = {plain(QStringLiteral("本工程由(甲方)负责，系数1.5*，版本115与1.5x不变。")),
                 {Run{QStringLiteral("滨江"), true}, Run{QStringLiteral("新区"), false}, Run{QStringLiteral("管廊"), false}},
                 {Run{QStringLiteral("甲："), false}, Run{QStringLiteral("滨江新区"), true}, Run{QStringLiteral("（盖章）"), false}},
                 plain(QStringLiteral("滨江新区二期")),
                 plain(QStringLiteral("请删除我这几个字")),
                 plain(QStringLiteral("abc ABC Abc"))};
    // The header holds a keyword too, so headers must be searched for this copy to read as
    // expected.
    main.header = plain(QStringLiteral("滨江新区投标文件"));
    main.footer = plain(QStringLiteral("第一页"));
    QVERIFY(DocxWriter::write(dir.filePath(QStringLiteral("1_正文.docx")), {main}));

    Section footerOnly;
    footerOnly.body = {plain(QStringLiteral("无关键字的正文"))};
    footerOnly.header = plain(QStringLiteral("无关键字"));
    // Only the footer holds a keyword, so this file counts as replaced only if footers are
    // searched.
    footerOnly.footer = plain(QStringLiteral("(甲方)盖章"));
    QVERIFY(DocxWriter::write(dir.filePath(QStringLiteral("2_页脚.docx")), {footerOnly}));

    Section nothing;
    nothing.body = {plain(QStringLiteral("没有任何要替换的内容 abc"))};
    // The abc here is lower case, and the ABC pair is case-sensitive, so nothing matches and this
    // file must be copied unchanged.
    QVERIFY(DocxWriter::write(dir.filePath(QStringLiteral("3_无匹配.docx")), {nothing}));

    Section first, second, third;
    // The first section has two pages, each with its own header and footer; the second one page,
    // so its even-page header and footer show nowhere in the office's layout.
    first.body = {plain(QStringLiteral("第一节")), plain(QStringLiteral("\f")), plain(QStringLiteral("第一节第二页"))};
    first.header = plain(QStringLiteral("一节页眉滨江新区"));
    first.footer = plain(QStringLiteral("一节页脚滨江新区"));
    first.firstHeader = plain(QStringLiteral("一节首页页眉滨江新区"));
    first.firstFooter = plain(QStringLiteral("一节首页页脚滨江新区"));
    second.body = {plain(QStringLiteral("第二节"))};
    second.header = plain(QStringLiteral("二节页眉滨江新区"));
    second.footer = plain(QStringLiteral("二节页脚滨江新区"));
    // The keyword sits in a bold run between plain ones, so the read-back below can check that the
    // replacement keeps its own run's face.
    second.evenHeader = {Run{QStringLiteral("二节偶数页眉"), false}, Run{QStringLiteral("滨江新区"), true},
                         Run{QStringLiteral("（页眉）"), false}};
    second.evenFooter = plain(QStringLiteral("二节偶数页脚滨江新区"));
    third.body = {plain(QStringLiteral("第三节"))};
    third.header = plain(QStringLiteral("三节页眉滨江新区"));
    // The only match here is a deletion, which should leave just the prefix in the copy.
    third.footer = plain(QStringLiteral("三节页脚删除我"));
    QVERIFY(DocxWriter::write(dir.filePath(QStringLiteral("4_多节.docx")), {first, second, third}));

    QFile damaged(dir.filePath(QStringLiteral("5_损坏.docx")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The file starts with the zip local-header signature, but nothing after it is a package. It
    // must fail as damaged rather than be skipped by its name or signature.
    damaged.write("PK\x03\x04 this is not a Word document");
    damaged.close();
    QVERIFY(DocxWriter::write(dir.filePath(QStringLiteral("6_打开中.docx")), {nothing}));
    QFile locked(dir.filePath(QStringLiteral("8_加密.docx")));
    QVERIFY(locked.open(QIODevice::WriteOnly));
    // The fixture is an encrypted compound file in place of a package, so it is expected among the
    // failures with the password reason.
    locked.write(WordFixtures::passwordProtectedDocx());
    locked.close();
    // Word's owner file of a document someone has open, and a lock left by an office of a
    // document that is gone: neither is a document, and the open document is only read, so it
    // is copied like any other.
    for (const QString &lock : {QStringLiteral("~$6_打开中.docx"), QStringLiteral(".~lock.7_旧.docx#")}) {
        QFile file(dir.filePath(lock));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("owner");
    }

    // The hashes are taken before the run, so they cover the lock files and the damaged and
    // encrypted documents as well.
    const QMap<QString, QByteArray> before = hashes(folder);
    QList<int> steps;
    // The callback must report a total of seven every time: the two lock files are not counted.
    const Word::BatchReplaceResult result = run(folder, kFind, kReplace, [&](int done, int total) {
        QCOMPARE(total, 7);
        steps.append(done);
    });
    // The callback is called once before the first document and once after each one, failures
    // included, so done runs 0 through 7.
    QCOMPARE(steps, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    const QString output = dir.filePath(QStringLiteral("投标文件_20260309_080507"));
    QCOMPARE(result.outputFolder, output);
    QCOMPARE(result.logPath, output + QStringLiteral("/Log.txt"));
    // Only the documents that were read successfully are in the output, plus Log.txt. The damaged
    // and encrypted files leave no copy, and neither lock file is carried over.
    QCOMPARE(QDir(output).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("1_正文.docx"), QStringLiteral("2_页脚.docx"), QStringLiteral("3_无匹配.docx"),
                          QStringLiteral("4_多节.docx"), QStringLiteral("6_打开中.docx"), QStringLiteral("Log.txt")}));

    // The sources are as they were, and nothing but the output folder was added beside them.
    QMap<QString, QByteArray> after = hashes(folder);
    // The output folder lies inside the source folder, so its entries are dropped by name prefix.
    // Keys are compared first so that an added or lost file shows by name before any byte
    // comparison.
    after.removeIf([](const auto &entry) { return entry.key().startsWith(QStringLiteral("投标文件_")); });
    QCOMPARE(after.keys(), before.keys());
    QCOMPARE(after, before);

    // The log names sources by absolute path, so the expected lines are built from the folder made
    // absolute plus a slash.
    const QString source = QDir(folder).absolutePath() + u'/';
    // The log shows seven files and three replaced, in listing order. Two are unchanged: the one
    // without a match, and the one with an owner file. The two failures follow, in listing order,
    // each with its reason.
    QCOMPARE(savedLog(result.logPath),
             crlf({QStringLiteral("共 7 个文件，查找替换了 3 个文件"), QStringLiteral("查找关键字：") + kFind,
                   QStringLiteral("替换关键字：") + kReplace, QStringLiteral("-----------------------------"),
                   QStringLiteral("查找替换了 3 个文件:"), QStringLiteral("1. ") + source + QStringLiteral("1_正文.docx"),
                   QStringLiteral("2. ") + source + QStringLiteral("2_页脚.docx"),
                   QStringLiteral("3. ") + source + QStringLiteral("4_多节.docx"), QStringLiteral("-----------------------------"),
                   QStringLiteral("未处理 2 个文件:"), QStringLiteral("1. ") + source + QStringLiteral("3_无匹配.docx"),
                   QStringLiteral("2. ") + source + QStringLiteral("6_打开中.docx"),
                   QStringLiteral("-----------------------------"), QStringLiteral("处理失败 2 个文件:"),
                   QStringLiteral("1. ") + source + QStringLiteral("5_损坏.docx：文件已损坏或不是Word文档"),
                   QStringLiteral("2. ") + source + QStringLiteral("8_加密.docx：文件设有打开密码")}));

    // The copies, read back from their packages.
    const DocxWriter::Texts body = DocxWriter::read(QDir(output).filePath(QStringLiteral("1_正文.docx")));
    // Only the first six paragraphs, one per written paragraph, are compared. From the top:
    // literal special characters, a keyword over two runs of different faces, a keyword in its own
    // bold run, a pair that acts on an earlier result (二期 to 三期), a deletion, and a case-sensitive
    // match.
    QCOMPARE(body.body.mid(0, 6),
             (QStringList{QStringLiteral("本工程由[乙方]负责，系数2.5$1&，版本115与1.5x不变。"), QStringLiteral("江北新区管廊"),
                          QStringLiteral("甲：江北新区（盖章）"), QStringLiteral("江北新区三期"), QStringLiteral("请这几个字"),
                          QStringLiteral("abc XYZ Abc")}));
    QVERIFY(contains(body.headers, QStringLiteral("江北新区投标文件")));
    // The replaced keyword keeps its bold face, the text around it its plain one.
    const QList<Run> runs = DocxWriter::bodyRuns(QDir(output).filePath(QStringLiteral("1_正文.docx")));
    // Returns the face of the first run whose whole text equals the given text. It returns an
    // empty optional when no run does, so a missing run fails differently from a wrong face.
    const auto run = [&](const QString &text) {
        const auto found = std::find_if(runs.begin(), runs.end(), [&](const Run &r) { return r.text == text; });
        return found == runs.end() ? std::optional<bool>() : std::optional<bool>(found->bold);
    };
    // In the second paragraph the match starts in the bold run, so the whole replacement lands
    // there and the first run reading exactly 江北新区 is bold.
    QCOMPARE(run(QStringLiteral("江北新区")), std::optional<bool>(true));
    QCOMPARE(run(QStringLiteral("（盖章）")), std::optional<bool>(false));

    const DocxWriter::Texts footer = DocxWriter::read(QDir(output).filePath(QStringLiteral("2_页脚.docx")));
    QVERIFY(contains(footer.footers, QStringLiteral("[乙方]盖章")));
    // A document without any match is copied as it is.
    for (const QString &name : {QStringLiteral("3_无匹配.docx"), QStringLiteral("6_打开中.docx")})
        QCOMPARE(WordFixtures::fileBytes(QDir(output).filePath(name)), WordFixtures::fileBytes(dir.filePath(name)));

    const DocxWriter::Texts sections = DocxWriter::read(QDir(output).filePath(QStringLiteral("4_多节.docx")));
    // Headers and footers of all three sections are checked together, first-page and even-page
    // stories included.
    const QStringList stories = sections.headers + sections.footers;
    for (const QString &expected :
         {QStringLiteral("一节页眉江北新区"), QStringLiteral("一节页脚江北新区"), QStringLiteral("一节首页页眉江北新区"),
          QStringLiteral("一节首页页脚江北新区"), QStringLiteral("二节页眉江北新区"), QStringLiteral("二节页脚江北新区"),
          QStringLiteral("二节偶数页眉江北新区（页眉）"), QStringLiteral("二节偶数页脚江北新区"), QStringLiteral("三节页眉江北新区")})
        QVERIFY2(stories.contains(expected), qPrintable(expected + QStringLiteral(" in ") + stories.join(u',')));
    // The third section's footer held only the deleted keyword after its prefix. The full footer
    // text is also checked below, where no 删除我 may remain.
    QVERIFY(contains(sections.footers, QStringLiteral("三节页脚")));
    // The even-page header shows on the third section's page and nowhere in the second section;
    // its one part is edited, and the replacement keeps the keyword's bold face.
    QList<bool> boldFaces;
    // Other headers hold the keyword inside a longer run. Only the even header puts it in a run of
    // its own, so the list holds that run's face and then its neighbour's.
    for (const Run &storyRun : DocxWriter::headerAndFooterRuns(QDir(output).filePath(QStringLiteral("4_多节.docx")))) {
        if (storyRun.text == QStringLiteral("江北新区") || storyRun.text == QStringLiteral("（页眉）"))
            boldFaces.append(storyRun.bold);
    }
    QCOMPARE(boldFaces, (QList<bool>{true, false}));
    QVERIFY(!contains(stories, QStringLiteral("滨江新区")));
    QVERIFY(!contains(stories, QStringLiteral("删除我")));

    // Failures keep listing order: the damaged 5_ file comes before the encrypted 8_ file.
    QCOMPARE(result.failures.size(), 2);
    QCOMPARE(result.failures.at(0).error.kind(), JobError::Kind::Damaged);
    QCOMPARE(result.failures.at(1).error.kind(), JobError::Kind::NeedsPassword);
}

// A replacement that holds its keyword exposes any double edit: a second pass would turn 有限公司 into
// 有限有限公司. So every text must read exactly once-replaced.
void TestBatchReplace::replacementHoldingItsKeyword()
{
    // The replacement holds the keyword: every story of every section gets it once.
    const QString folder = newFolder(QStringLiteral("有限"));
    Section first, second;
    first.body = {plain(QStringLiteral("华东建设集团公司"))};
    first.header = plain(QStringLiteral("页眉公司"));
    first.footer = plain(QStringLiteral("页脚公司"));
    first.firstHeader = plain(QStringLiteral("首页页眉公司"));
    second.body = {plain(QStringLiteral("第二节公司"))};
    second.header = plain(QStringLiteral("二节页眉公司"));
    second.footer = plain(QStringLiteral("二节页脚公司"));
    QVERIFY(DocxWriter::write(QDir(folder).filePath(QStringLiteral("a.docx")), {first, second}));
    const Word::BatchReplaceResult result = run(folder, QStringLiteral("公司"), QStringLiteral("有限公司"));
    const DocxWriter::Texts texts = DocxWriter::read(QDir(result.outputFolder).filePath(QStringLiteral("a.docx")));
    QCOMPARE(texts.body.mid(0, 2), (QStringList{QStringLiteral("华东建设集团有限公司"), QStringLiteral("第二节有限公司")}));
    QStringList stories = texts.headers + texts.footers;
    // Both lists are sorted, because only the set of header and footer texts matters here, not the
    // order of the parts.
    stories.sort();
    QStringList expected = {QStringLiteral("二节页眉有限公司"), QStringLiteral("二节页脚有限公司"), QStringLiteral("页眉有限公司"),
                            QStringLiteral("页脚有限公司"), QStringLiteral("首页页眉有限公司")};
    expected.sort();
    QCOMPARE(stories, expected);
}

// Even with no documents, the output folder and log are written. The log stops after the heading
// of the empty unchanged list, with no failures section.
void TestBatchReplace::emptyFolder()
{
    const QString folder = newFolder(QStringLiteral("空"));
    const Word::BatchReplaceResult result = run(folder, QStringLiteral("A"), QStringLiteral("B"));
    QCOMPARE(savedLog(QDir(folder).filePath(QStringLiteral("空_20260309_080507/Log.txt"))), crlf({QStringLiteral("共 0 个文件，查找替换了 0 个文件"), QStringLiteral("查找关键字：A"),
                                  QStringLiteral("替换关键字：B"), QStringLiteral("-----------------------------"),
                                  QStringLiteral("查找替换了 0 个文件:"), QStringLiteral("-----------------------------"),
                                  QStringLiteral("未处理 0 个文件:")}));
    QCOMPARE(result.fileCount, 0);
}

// Pairing is checked before anything is written. The run throws, and the folder still holds only
// a.docx with its original bytes.
void TestBatchReplace::unequalCountsWriteNothing()
{
    const QString folder = newFolder(QStringLiteral("unequal"));
    QVERIFY(DocxWriter::write(QDir(folder).filePath(QStringLiteral("a.docx")), {oneParagraph(QStringLiteral("A B"))}));
    const QMap<QString, QByteArray> before = hashes(folder);
    QVERIFY_THROWS_EXCEPTION(JobError, run(folder, QStringLiteral("A|B"), QStringLiteral("X")));
    // AllEntries includes folders, so an output folder made before the throw would show up here.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("a.docx")});
    QCOMPARE(hashes(folder), before);
}

// The error must name the folder asked for, and the run must not create it.
void TestBatchReplace::missingFolder()
{
    const QString folder = m_root.filePath(QStringLiteral("没有这个文件夹"));
    try {
        run(folder);
        QFAIL("a missing folder must fail");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), JobError::Kind::NotFound);
        QCOMPARE(error.path(), folder);
    }
    QVERIFY(!QFileInfo::exists(folder));
}

void TestBatchReplace::copiesOpenInLibreOffice()
{
    // A document as Word writes it, with the keyword in the main text (split over two runs of
    // different faces, and in a table), in the header, in the footer and in a text box. The
    // copy opens in LibreOffice, and its PDF shows the replacement where the main text, the
    // header and the footer had the keyword, and the text box as it was.
    using namespace WordStylePackage;
    // The body's section properties name rIdH1 and rIdF1, the ids of the header and footer given
    // index 1 below.
    const QString folder = newFolder(QStringLiteral("阅读"));
    Content content;
    content.body = p(r(QStringLiteral("本项目位于滨江"), QStringLiteral("<w:b/>")) + r(QStringLiteral("新区，工期一年。")))
                   + QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol "
                                    "w:w=\"4000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/>"
                                    "</w:tcPr>%1</w:tc></w:tr></w:tbl>").arg(p(r(QStringLiteral("表中滨江新区"))))
                   + p(r(QStringLiteral("文本框：")) + textBox(QStringLiteral("框内滨江新区")))
                   + sectPr(QStringLiteral("rIdH1"), QStringLiteral("rIdF1"));
    content.headers = {{1, p(r(QStringLiteral("页眉滨江新区")))}};
    content.footers = {{1, p(r(QStringLiteral("页脚滨江新区")))}};
    QVERIFY(write(QDir(folder).filePath(QStringLiteral("标书.docx")), content));
    // There is one document, so replaced must hold exactly it. The text box's match doesn't count
    // as a second file.
    const Word::BatchReplaceResult result = run(folder, QStringLiteral("滨江新区"), QStringLiteral("江北新区"));
    QCOMPARE(result.replaced.size(), 1);

    Word::ConnectOptions options;
    // The office profile goes under m_root, so it is removed with the temporary folder.
    options.profileFolder = m_root.filePath(QStringLiteral("profile"));
    const std::unique_ptr<Word::WordProcessor> office = Word::ConnectWordProcessor(options);
    const QString pdf = m_root.filePath(QStringLiteral("标书.pdf"));
    // The copy is opened from the output folder and saved to a path ending in .pdf. The office is
    // quit before the PDF is read.
    office->open(QDir(result.outputFolder).filePath(QStringLiteral("标书.docx")))->saveAs(pdf);
    office->quit();
    QProcess pdftotext;
    // With "-" as the output name, pdftotext writes the text to standard output, which is read
    // once the process ends.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString &shown : {QStringLiteral("本项目位于江北新区，工期一年。"), QStringLiteral("表中江北新区"),
                                 QStringLiteral("页眉江北新区"), QStringLiteral("页脚江北新区"), QStringLiteral("框内滨江新区")})
        QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" in ") + text));
    // Exactly one 滨江新区 is left, the text box's. So the split runs, the table cell, the header and
    // the footer were all replaced, and the text box was not.
    QCOMPARE(text.count(QStringLiteral("滨江新区")), 1);
}

QTEST_GUILESS_MAIN(TestBatchReplace)
#include "tst_batchreplace.moc"
