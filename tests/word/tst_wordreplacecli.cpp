/*
 * Drives the word-replace subcommand through CliRun and checks its standard output, standard
 * error, exit code and the files it leaves behind. initTestCase builds one source folder under a
 * temporary root and puts two documents in it. Qt runs the slots in declaration order against that
 * folder, so a test that writes an output folder inside it removes that folder before the next
 * test lists or processes the source. Documents are written and read back with DocxWriter, so the
 * checks look only at body and footer text. Each run gets an environment without a display unless
 * a test passes its own.
 */
#include "clirun.h"
#include "docxwriter.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// marvessa-cli word-replace run as a user runs it: what it prints, its exit codes, that bad
// arguments leave the folder as it was, and that it needs no office and no display.

using DocxWriter::plain;

namespace {

using Run = CliRun::Result;

// Prepends the subcommand name, so callers pass only the options and the folder. The default
// environment is the one without a display, which needsNoOffice narrows further.
Run cli(const QStringList &arguments, const QProcessEnvironment &environment = CliRun::withoutDisplay())
{
    return CliRun::run(QStringList{QStringLiteral("word-replace")} + arguments, environment);
}

// Puts the same text in the body and in the footer, so each test can check that replacement
// reaches both stories. It returns false when DocxWriter cannot write the file, and the callers
// turn that into a test failure.
bool writeDocument(const QString &path, const QString &text)
{
    DocxWriter::Section section;
    section.body = {plain(text)};
    section.footer = plain(text);
    return DocxWriter::write(path, {section});
}

QStringList entries(const QString &folder)
{
    // Includes hidden entries and sorts by name, so two listings compare equal only when no entry
    // was added, removed or renamed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestWordReplaceCli : public QObject
{
    Q_OBJECT

private:
    // Owns every folder the tests create, so all of it goes when the temporary directory is
    // removed with the test object.
    QTemporaryDir m_root;
    QString m_folder; // 甲.docx and 乙.docx, each "滨江新区 (甲方)" in body and footer

private slots:
    void initTestCase();
    void badArguments_data();
    void badArguments();
    void replaces();
    void someDocumentsFail();
    void needsNoOffice();
};

void TestWordReplaceCli::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The source folder has a name outside ASCII, so the paths that appear in output, errors and
    // the log are checked with such characters.
    m_folder = m_root.filePath(QStringLiteral("标书"));
    QVERIFY(QDir().mkpath(m_folder));
    QVERIFY(writeDocument(QDir(m_folder).filePath(QStringLiteral("甲.docx")), QStringLiteral("滨江新区 (甲方)")));
    QVERIFY(writeDocument(QDir(m_folder).filePath(QStringLiteral("乙.docx")), QStringLiteral("滨江新区 (甲方)")));
}

void TestWordReplaceCli::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString find = QStringLiteral("--find");
    const QString replace = QStringLiteral("--replace");
    // Each row breaks one rule of the command line and keeps the rest valid: no --find, an empty
    // --find, no --replace, find and replace lists of different lengths once split at |, no
    // folder, two folders, a folder that does not exist, and an option the command does not know.
    QTest::newRow("no find") << QStringList{replace, QStringLiteral("X"), m_folder};
    QTest::newRow("empty find") << QStringList{find, QString(), replace, QStringLiteral("X"), m_folder};
    QTest::newRow("no replace") << QStringList{find, QStringLiteral("A"), m_folder};
    QTest::newRow("unequal counts") << QStringList{find, QStringLiteral("A|B"), replace, QStringLiteral("X"), m_folder};
    QTest::newRow("no folder") << QStringList{find, QStringLiteral("A"), replace, QStringLiteral("X")};
    QTest::newRow("two folders") << QStringList{find, QStringLiteral("A"), replace, QStringLiteral("X"), m_folder, m_folder};
    // The missing folder would lie beside the source folder under the root; badArguments then
    // checks that the run did not create it.
    QTest::newRow("missing folder") << QStringList{find, QStringLiteral("A"), replace, QStringLiteral("X"),
                                                   m_root.filePath(QStringLiteral("没有"))};
    QTest::newRow("unknown option") << QStringList{find, QStringLiteral("A"), replace, QStringLiteral("X"),
                                                   QStringLiteral("--regex"), m_folder};
}

void TestWordReplaceCli::badArguments()
{
    QFETCH(QStringList, arguments);
    // Listed before the run, so the comparison afterwards shows that the rejected command wrote
    // nothing into the source folder.
    const QStringList before = entries(m_folder);
    const Run run = cli(arguments);
    // Usage errors give exit code 2, while replaces expects 0 and someDocumentsFail expects 1, so
    // the three outcomes stay distinct.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
    QCOMPARE(entries(m_folder), before);
    // Checked for every row, not only the one that names this folder, so no rejected run may
    // create it.
    QVERIFY(!QFileInfo::exists(m_root.filePath(QStringLiteral("没有"))));
}

void TestWordReplaceCli::replaces()
{
    // Two find terms and two replacements, each list split at |. The second replacement is empty,
    // so the second term is deleted. From 滨江新区 (甲方) the first term becomes 江北新区 and (甲方) goes
    // away, which leaves 江北新区 with its trailing space.
    const Run run = cli({QStringLiteral("--find"), QStringLiteral("滨江新区|(甲方)"), QStringLiteral("--replace"),
                         QStringLiteral("江北新区|"), m_folder});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.size(), 3); // the output folder, the log, and the final line end
    const QString output = lines.at(0);
    // The output folder is created inside the source folder, named with the source folder's name
    // and an underscore as its prefix. What follows the underscore is not checked.
    QVERIFY2(output.startsWith(QDir(m_folder).absoluteFilePath(QStringLiteral("标书_"))), qPrintable(output));
    QCOMPARE(lines.at(1), output + QStringLiteral("/Log.txt"));
    QCOMPARE(lines.at(2), QString());
    QVERIFY(run.err.isEmpty());
    for (const QString &name : {QStringLiteral("甲.docx"), QStringLiteral("乙.docx")}) {
        const DocxWriter::Texts texts = DocxWriter::read(QDir(output).filePath(name));
        QCOMPARE(texts.body.first(), QStringLiteral("江北新区 "));
        QCOMPARE(texts.footers, QStringList{QStringLiteral("江北新区 ")});
    }
    QFile log(lines.at(1));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Only the log's first line is checked, as UTF-8 bytes ending in CR LF: two files found and
    // two files replaced.
    QVERIFY(log.readAll().startsWith(QStringLiteral("共 2 个文件，查找替换了 2 个文件\r\n").toUtf8()));
    // Removing the output leaves the source folder with just its two documents, so needsNoOffice
    // processes only them.
    QVERIFY(QDir(output).removeRecursively());
}

void TestWordReplaceCli::someDocumentsFail()
{
    const QString folder = m_root.filePath(QStringLiteral("部分损坏"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeDocument(QDir(folder).filePath(QStringLiteral("好.docx")), QStringLiteral("滨江新区")));
    // A file that is not a zip package at all sits beside a good document, so one run meets one
    // success and one failure.
    QFile damaged(QDir(folder).filePath(QStringLiteral("坏.docx")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a package");
    damaged.close();

    const Run run = cli({QStringLiteral("--find"), QStringLiteral("滨江新区"), QStringLiteral("--replace"), QStringLiteral("江北新区"), folder});
    // Here one document of the two failed, yet the run still finishes with its own exit code and
    // writes the good document.
    QCOMPARE(run.exitCode, 1);
    // The first line of standard output is the output folder, as in replaces.
    const QString output = run.out.section(u'\n', 0, 0);
    QVERIFY(QFileInfo::exists(QDir(output).filePath(QStringLiteral("好.docx"))));
    // A document that failed gets no copy in the output folder.
    QVERIFY(!QFileInfo::exists(QDir(output).filePath(QStringLiteral("坏.docx"))));
    // One line on standard error per failed document, naming it.
    const QStringList errors = run.err.trimmed().split(u'\n');
    QCOMPARE(errors.size(), 1);
    // The error names the source file by its absolute path, the same form the log uses.
    QVERIFY2(errors.first().contains(QDir(folder).absoluteFilePath(QStringLiteral("坏.docx"))), qPrintable(errors.first()));
    QFile log(QDir(output).filePath(QStringLiteral("Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logText = log.readAll();
    // The log ends with the failures numbered from 1, each giving its path and its reason, and
    // each line ends in CR LF.
    QVERIFY2(logText.endsWith((QStringLiteral("处理失败 1 个文件:\r\n1. ") + QDir(folder).absoluteFilePath(QStringLiteral("坏.docx"))
                                    + QStringLiteral("：文件已损坏或不是Word文档\r\n")).toUtf8()), logText.constData());
}

void TestWordReplaceCli::needsNoOffice()
{
    // Without a display, and with a temporary folder that is a file, so no office could get a
    // profile to start with: the documents are replaced all the same.
    QFile notAFolder(m_root.filePath(QStringLiteral("not-a-folder")));
    // An empty file is enough, because its path then stands where a directory is expected.
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    QProcessEnvironment environment = CliRun::withoutDisplay();
    environment.insert(QStringLiteral("TMPDIR"), notAFolder.fileName());
    // Only the first term is given, so (甲方) survives. That also shows that the earlier replaces
    // run left the source documents unchanged.
    const Run run = cli({QStringLiteral("--find"), QStringLiteral("滨江新区"), QStringLiteral("--replace"), QStringLiteral("江北新区"), m_folder},
                        environment);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QString output = run.out.section(u'\n', 0, 0);
    for (const QString &name : {QStringLiteral("甲.docx"), QStringLiteral("乙.docx")}) {
        const DocxWriter::Texts texts = DocxWriter::read(QDir(output).filePath(name));
        QCOMPARE(texts.body.first(), QStringLiteral("江北新区 (甲方)"));
        QCOMPARE(texts.footers, QStringList{QStringLiteral("江北新区 (甲方)")});
    }
    // Removed as in replaces, so the shared folder ends as it was built.
    QVERIFY(QDir(output).removeRecursively());
}

QTEST_GUILESS_MAIN(TestWordReplaceCli)
#include "tst_wordreplacecli.moc"
