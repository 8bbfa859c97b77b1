/*
 * Runs the marvessa-cli program through CliRun::run for each word-* subcommand and checks its exit
 * code, stdout, stderr and which files exist afterwards. initTestCase builds the inputs once in a
 * shared temporary folder: a three-page .docx made by the office from a flat ODT, and a red PNG
 * used as seal and signature picture. Every later test reads those two paths and never writes over
 * them. Exit code 2 marks arguments the program refuses before opening anything, and 1 marks a
 * run-time failure such as a missing keyword, an unopenable document or an office that cannot
 * start.
 */
#include "clirun.h"
#include "passwordprotected.h"
#include "wordfixtures.h"
#include "wordtoolfixtures.h"
#include "connectwordprocessor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The word-* subcommands of marvessa-cli, run as a user runs them: arguments, exit codes, what
// they print and the copy they save.

using namespace WordFixtures;

using Run = CliRun::Result;

class TestWordCli : public QObject
{
    Q_OBJECT

private:
    // Holds every input and output of the run; the never.docx and never.txt checks look only
    // inside it.
    QTemporaryDir m_folder;
    // Written once by initTestCase; sealCopy and the watermark tests compare its document.xml
    // before and after to show that a command writes its copy elsewhere.
    QString m_document; // three pages: "alpha", "beta alpha", "gamma up 50%1"
    // A 60×40 solid red PNG serving as both the seal of word-seal and the picture of
    // word-signature.
    QString m_seal;

private slots:
    void initTestCase();
    void badArguments_data();
    void badArguments();
    void help_data();
    void help();
    void sealCopy();
    void signatureAndPages();
    void unopenableDocument_data();
    void unopenableDocument();
    void documentTools();
    void documentToolFailures_data();
    void documentToolFailures();
    void officeCannotStart_data();
    void officeCannotStart();
};

// Converts the flat ODT to .docx through the office, since the commands under test take only Word
// documents, and then saves the seal picture.
void TestWordCli::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString fodt = m_folder.filePath(QStringLiteral("three.fodt"));
    QFile file(fodt);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(flatOdt(Page(), {QStringLiteral("alpha"), QStringLiteral("beta alpha"), QStringLiteral("gamma up 50%1")}));
    file.close();
    // A fresh office profile, removed with this QTemporaryDir when the function returns; the
    // processor below is used for this one conversion only.
    QTemporaryDir profile;
    Word::ConnectOptions options;
    options.profileFolder = profile.path();
    m_document = m_folder.filePath(QStringLiteral("three.docx"));
    Word::ConnectWordProcessor(options)->open(fodt)->saveAs(m_document);

    QImage seal(60, 40, QImage::Format_ARGB32);
    seal.fill(Qt::red);
    m_seal = m_folder.filePath(QStringLiteral("seal.png"));
    QVERIFY(seal.save(m_seal));
}

// Each row is an argument list the program must refuse as a usage error. Every output path is
// never.docx or never.txt in the shared folder, so badArguments can check that no row created one.
void TestWordCli::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString out = m_folder.filePath(QStringLiteral("never.docx"));
    QTest::newRow("no seal") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--out"), out, m_document};
    // A size is given as width x height, like the 90x45 in sealCopy; a word such as big is
    // refused.
    QTest::newRow("bad size") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal, QStringLiteral("--size"),
                                             QStringLiteral("big"), QStringLiteral("--out"), out, m_document};
    QTest::newRow("bad position") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal,
                                                 QStringLiteral("--position"), QStringLiteral("middle"), QStringLiteral("--out"), out, m_document};
    // --rotate and --no-rotate contradict each other, so giving both is an error rather than the
    // last one winning.
    QTest::newRow("both rotations") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal, QStringLiteral("--rotate"),
                                                   QStringLiteral("--no-rotate"), QStringLiteral("--out"), out, m_document};
    // --out naming the input itself is refused, so no command can overwrite its source document.
    QTest::newRow("out is the input") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal,
                                                     QStringLiteral("--out"), m_document, m_document};
    QTest::newRow("no out") << QStringList{QStringLiteral("word-signature"), QStringLiteral("--picture"), m_seal,
                                           QStringLiteral("--keyword"), QStringLiteral("alpha"), m_document};
    QTest::newRow("no keyword") << QStringList{QStringLiteral("word-signature"), QStringLiteral("--picture"), m_seal,
                                               QStringLiteral("--out"), out, m_document};
    // word-keyword-pages prints pages and saves nothing, so its only required option is
    // --keywords.
    QTest::newRow("no keywords") << QStringList{QStringLiteral("word-keyword-pages"), m_document};
    // Checked with the other arguments, before any page is stamped.
    QTest::newRow("out of an unknown type") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal,
                                                           QStringLiteral("--out"), m_folder.filePath(QStringLiteral("never.txt")), m_document};
    QTest::newRow("signature out of an unknown type")
        << QStringList{QStringLiteral("word-signature"), QStringLiteral("--picture"), m_seal, QStringLiteral("--keyword"),
                       QStringLiteral("alpha"), QStringLiteral("--out"), m_folder.filePath(QStringLiteral("never.txt")), m_document};
    // Only one input document is accepted per run.
    QTest::newRow("two inputs") << QStringList{QStringLiteral("word-keyword-pages"), QStringLiteral("--keywords"),
                                               QStringLiteral("a"), m_document, m_document};
    QTest::newRow("renumber without out") << QStringList{QStringLiteral("word-renumber"), m_document};
    QTest::newRow("watermark without text") << QStringList{QStringLiteral("word-watermark"), QStringLiteral("--out"), out, m_document};
    // documentTools passes --lang en; fr is not an accepted language here.
    QTest::newRow("watermark in another language") << QStringList{QStringLiteral("word-watermark"), QStringLiteral("--text"), QStringLiteral("W"),
                                                                  QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("--out"), out, m_document};
    QTest::newRow("delete pictures into the input") << QStringList{QStringLiteral("word-delete-pictures"), QStringLiteral("--out"), m_document, m_document};
    QTest::newRow("renumber two inputs") << QStringList{QStringLiteral("word-renumber"), QStringLiteral("--out"), out, m_document, m_document};
}

// Exit code 2 keeps usage errors apart from the run-time failures with code 1 tested below; stderr
// must explain the problem.
void TestWordCli::badArguments()
{
    QFETCH(QStringList, arguments);
    const Run run = CliRun::run(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("never.docx"))));
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("never.txt"))));
}

// Each command is paired with one option its --help text has to mention.
void TestWordCli::help_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option"); // one the help must explain
    QTest::newRow("seal") << QStringLiteral("word-seal") << QStringLiteral("--position");
    QTest::newRow("signature") << QStringLiteral("word-signature") << QStringLiteral("--keyword");
    QTest::newRow("keyword pages") << QStringLiteral("word-keyword-pages") << QStringLiteral("--keywords");
}

// Help goes to stdout with exit code 0 and must also name the FILE.docx argument; the whole output
// is printed when the check fails.
void TestWordCli::help()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    const Run run = CliRun::run({command, QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(option) && run.out.contains(QStringLiteral("FILE.docx")), qPrintable(run.out));
}

// Stamps the seal on every page at top right, 90 points wide, unrotated, and checks the anchors in
// the saved copy.
void TestWordCli::sealCopy()
{
    // Snapshot of the source body, compared at the end.
    const QByteArray before = zipEntry(m_document, QStringLiteral("word/document.xml"));
    const QString out = m_folder.filePath(QStringLiteral("sealed.docx"));
    const Run run = CliRun::run({QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal, QStringLiteral("--size"),
                                 QStringLiteral("90x45"), QStringLiteral("--position"), QStringLiteral("top-right"),
                                 QStringLiteral("--no-rotate"), QStringLiteral("--out"), out, m_document});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("3 pages stamped\n"));
    // One anchored picture per page, hence three for the three-page document.
    const QList<Anchor> found = anchors(out);
    QCOMPARE(found.size(), 3);
    // A4 with 72 pt margins: the text area is 451 wide.
    QVERIFY(qAbs(found.first().horizontalOffset - (72 + 451 - 90) * kEmuPerPoint) <= 400);
    // --no-rotate leaves the picture with rotation 0.
    QCOMPARE(found.first().rotation, 0);
    QCOMPARE(zipEntry(m_document, QStringLiteral("word/document.xml")), before); // the source is untouched
}

// word-signature prints each page where the keyword is found, one number per line; alpha is on
// page 1 and in "beta alpha" on page 2, so two pictures are anchored.
void TestWordCli::signatureAndPages()
{
    const QString out = m_folder.filePath(QStringLiteral("signed.docx"));
    Run run = CliRun::run({QStringLiteral("word-signature"), QStringLiteral("--picture"), m_seal, QStringLiteral("--keyword"),
                           QStringLiteral("alpha"), QStringLiteral("--small"), QStringLiteral("--out"), out, m_document});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("1\n2\n"));
    QCOMPARE(anchors(out).size(), 2);

    // A keyword found on no page is a run-time failure with code 1, and no copy is saved.
    run = CliRun::run({QStringLiteral("word-signature"), QStringLiteral("--picture"), m_seal, QStringLiteral("--keyword"),
                       QStringLiteral("delta"), QStringLiteral("--out"), m_folder.filePath(QStringLiteral("unsigned.docx")), m_document});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lastErrLine(), QStringLiteral("Keyword not found."));
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("unsigned.docx"))));

    // Keywords are split at |; lines follow the order the keywords were given, gamma before alpha,
    // with one line for each page a keyword appears on.
    run = CliRun::run({QStringLiteral("word-keyword-pages"), QStringLiteral("--keywords"), QStringLiteral("gamma|alpha"), m_document});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("关键字 \"gamma\" 出现在第 3 页\n关键字 \"alpha\" 出现在第 1 页\n关键字 \"alpha\" 出现在第 2 页\n"));
    // A keyword is printed as typed, also one that looks like a place holder.
    run = CliRun::run({QStringLiteral("word-keyword-pages"), QStringLiteral("--keywords"), QStringLiteral("50%1|%2"), m_document});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("关键字 \"50%1\" 出现在第 3 页\n"));
}

// Each message template has %1 for the document path, which the test fills in before comparing.
void TestWordCli::unopenableDocument_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("Cannot find the Word document %1.");
    QTest::newRow("password") << WordFixtures::passwordProtectedDocx()
                              << QStringLiteral("Cannot open the Word document %1: it is protected by a password.");
}

// The file is named after the data tag: missing.docx is never written, and password.docx gets the
// protected bytes.
void TestWordCli::unopenableDocument()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString document = m_folder.filePath(QStringLiteral("%1.docx").arg(QTest::currentDataTag()));
    if (!content.isEmpty()) {
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const Run run = CliRun::run({QStringLiteral("word-keyword-pages"), QStringLiteral("--keywords"), QStringLiteral("a"), document});
    QCOMPARE(run.exitCode, 1);
    // Only the last stderr line is compared, so anything printed before the final message does not
    // matter.
    QCOMPARE(run.lastErrLine(), message.arg(document));
}

// Runs the three office-based tools on generated documents and checks their summaries and saved
// XML. The input path comes before --out here and after it elsewhere, so both orders are accepted.
void TestWordCli::documentTools()
{
    const QString sections = m_folder.filePath(QStringLiteral("sections.docx"));
    QVERIFY(WordToolFixtures::writeSectionedDocx(sections));
    const QByteArray before = zipEntry(sections, QStringLiteral("word/document.xml"));

    const QString renumbered = m_folder.filePath(QStringLiteral("renumbered.docx"));
    Run run = CliRun::run({QStringLiteral("word-renumber"), sections, QStringLiteral("--out"), renumbered});
    QCOMPARE(run.exitCode, 0);
    // The counts in the summary come from the tool; the sectioned fixture gives 8 pages in 3
    // sections.
    QCOMPARE(run.out, QStringLiteral("8 pages numbered in 3 sections\n"));
    // No section restarts its numbers any more.
    const QByteArray numbered = zipEntry(renumbered, QStringLiteral("word/document.xml"));
    QVERIFY(numbered.contains("<w:sectPr"));
    // Section properties stay in the body; no w:start= attribute may remain in them.
    QVERIFY(!numbered.contains("w:start="));

    const QString watermarked = m_folder.filePath(QStringLiteral("watermarked.docx"));
    // --lang en selects Arial for the box's Latin font even though the text is Chinese, as the
    // header check below shows.
    run = CliRun::run({QStringLiteral("word-watermark"), QStringLiteral("--text"), QStringLiteral("仅供投标"), QStringLiteral("--lang"),
                       QStringLiteral("en"), sections, QStringLiteral("--out"), watermarked});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("8 text boxes added in 3 sections\n"));
    // Only the first header part is read; the Chinese text must be in it as typed, with the font
    // named in w:ascii.
    const QByteArray header = zipEntry(watermarked, QStringLiteral("word/header1.xml"));
    QVERIFY(header.contains("仅供投标"));
    QVERIFY(header.contains("w:ascii=\"Arial\""));

    const QString pictures = m_folder.filePath(QStringLiteral("pictures.docx"));
    // Default PicturesContent; the expected summary counts what this default writes: three
    // floating shapes and two inline pictures.
    QVERIFY(WordToolFixtures::writePicturesDocx(pictures, {}));
    const QString bare = m_folder.filePath(QStringLiteral("bare.docx"));
    run = CliRun::run({QStringLiteral("word-delete-pictures"), pictures, QStringLiteral("--out"), bare});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("5 pictures deleted (3 floating shapes, 2 inline pictures)\n"));
    const QByteArray body = zipEntry(bare, QStringLiteral("word/document.xml"));
    QVERIFY(body.contains("Page one text"));
    // Neither floating (anchor) nor inline drawing elements may remain in the body.
    QVERIFY(!body.contains("<wp:anchor"));
    QVERIFY(!body.contains("<wp:inline"));
    // Exported straight from the document in a freshly started office: the text box's text goes
    // with it, as in the document the window leaves open.
    const QString barePdf = m_folder.filePath(QStringLiteral("bare.pdf"));
    // A .pdf --out makes the command export the result instead of saving a .docx; the source stays
    // the same pictures document.
    run = CliRun::run({QStringLiteral("word-delete-pictures"), pictures, QStringLiteral("--out"), barePdf});
    QCOMPARE(run.exitCode, 0);
    QString pdfText;
    for (const WordToolFixtures::PdfPage &page : WordToolFixtures::pdfPages(barePdf))
        pdfText += WordToolFixtures::squeezedText(page);
    QVERIFY2(pdfText.contains(QLatin1String("Pageonetext")), qPrintable(pdfText));
    // The text box's words disappear together with the box.
    QVERIFY2(!pdfText.contains(QLatin1String("Boxedwords")), qPrintable(pdfText));

    QCOMPARE(zipEntry(sections, QStringLiteral("word/document.xml")), before); // the source is untouched
}

// Two failing rows per office tool: a missing input with a working office, and an existing input
// with an office that cannot start.
void TestWordCli::documentToolFailures_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("office");   // false: the office cannot start
    QTest::addColumn<bool>("document"); // false: the document does not exist
    for (const char *command : {"word-renumber", "word-watermark", "word-delete-pictures"}) {
        QTest::addRow("%s, missing document", command) << QString::fromLatin1(command) << true << false;
        QTest::addRow("%s, no office", command) << QString::fromLatin1(command) << false << true;
    }
}

// Every row must end with exit code 1, some message on stderr and no failed.docx left behind.
void TestWordCli::documentToolFailures()
{
    QFETCH(QString, command);
    QFETCH(bool, office);
    QFETCH(bool, document);
    const QString input = document ? m_document : m_folder.filePath(QStringLiteral("missing.docx"));
    const QString out = m_folder.filePath(QStringLiteral("failed.docx"));
    QStringList arguments{command, input, QStringLiteral("--out"), out};
    // word-watermark needs --text; without it the run would stop as a usage error with code 2
    // instead of reaching the office.
    if (command == QLatin1String("word-watermark"))
        arguments << QStringLiteral("--text") << QStringLiteral("W");
    // The environment starts without a display, so the office must run without one.
    QProcessEnvironment environment = CliRun::withoutDisplay();
    // An office that cannot find its own runtime does not start.
    if (!office)
        environment.insert(QStringLiteral("URE_BOOTSTRAP"), QStringLiteral("vnd.sun.star.pathname:/no-such-folder/fundamentalrc"));
    const Run run = CliRun::run(arguments, environment);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!run.err.isEmpty());
    // Only a missing document has to be named in the message; for the office failure any non-empty
    // stderr passes.
    if (!document)
        QVERIFY(run.err.contains(input));
    QVERIFY(!QFile::exists(out));
}

// Three commands that each need the office: stamping, searching and renumbering.
void TestWordCli::officeCannotStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString out = m_folder.filePath(QStringLiteral("never.docx"));
    QTest::newRow("word-seal") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal,
                                              QStringLiteral("--out"), out, m_document};
    QTest::newRow("word-keyword-pages") << QStringList{QStringLiteral("word-keyword-pages"), QStringLiteral("--keywords"),
                                                       QStringLiteral("alpha"), m_document};
    QTest::newRow("word-renumber") << QStringList{QStringLiteral("word-renumber"), m_document, QStringLiteral("--out"), out};
}

// An office that cannot start (here its launcher finds none of the system's tools on PATH, as
// the office itself is found by its program folder) is said in one sentence that names the
// package to install, without the pipe or profile the program uses inside.
void TestWordCli::officeCannotStart()
{
    QFETCH(QStringList, arguments);
    // Lives until the function returns, so PATH points to an existing but empty folder during the
    // run.
    QTemporaryDir emptyFolder;
    QProcessEnvironment environment = CliRun::withoutDisplay();
    // Replaces PATH entirely, so the launcher finds none of the system's tools.
    environment.insert(QStringLiteral("PATH"), emptyFolder.path());
    const Run run = CliRun::run(arguments, environment);
    QCOMPARE(run.exitCode, 1);
    // The whole of stderr is compared, so exactly this one line may be printed.
    QCOMPARE(run.err, QStringLiteral("LibreOffice Writer is not installed or cannot start; install the package libreoffice-writer.\n"));
    // Nothing goes to stdout, not even a partial result.
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("never.docx"))));
}

QTEST_GUILESS_MAIN(TestWordCli)
#include "tst_wordcli.moc"
