#include "wordfixtures.h"
#include "connectwordprocessor.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The word-* subcommands of marvessa-cli, run as a user runs them: arguments, exit codes, what
// they print and the copy they save.

using namespace WordFixtures;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run cli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(MARVESSA_CLI), arguments);
    Run run;
    if (!process.waitForFinished(180000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    // The last line is the command's own; Qt may warn about the environment before it.
    run.err = QString::fromUtf8(process.readAllStandardError()).trimmed().section(QLatin1Char('\n'), -1);
    return run;
}

} // namespace

class TestWordCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_document; // three pages: "alpha", "beta alpha", "gamma"
    QString m_seal;

private slots:
    void initTestCase();
    void badArguments_data();
    void badArguments();
    void sealCopy();
    void signatureAndPages();
    void missingDocument();
};

void TestWordCli::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString fodt = m_folder.filePath(QStringLiteral("three.fodt"));
    QFile file(fodt);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(flatOdt(Page(), {QStringLiteral("alpha"), QStringLiteral("beta alpha"), QStringLiteral("gamma")}));
    file.close();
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

void TestWordCli::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString out = m_folder.filePath(QStringLiteral("never.docx"));
    QTest::newRow("no seal") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--out"), out, m_document};
    QTest::newRow("bad size") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal, QStringLiteral("--size"),
                                             QStringLiteral("big"), QStringLiteral("--out"), out, m_document};
    QTest::newRow("bad position") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal,
                                                 QStringLiteral("--position"), QStringLiteral("middle"), QStringLiteral("--out"), out, m_document};
    QTest::newRow("both rotations") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal, QStringLiteral("--rotate"),
                                                   QStringLiteral("--no-rotate"), QStringLiteral("--out"), out, m_document};
    QTest::newRow("out is the input") << QStringList{QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal,
                                                     QStringLiteral("--out"), m_document, m_document};
    QTest::newRow("no out") << QStringList{QStringLiteral("word-signature"), QStringLiteral("--picture"), m_seal,
                                           QStringLiteral("--keyword"), QStringLiteral("alpha"), m_document};
    QTest::newRow("no keyword") << QStringList{QStringLiteral("word-signature"), QStringLiteral("--picture"), m_seal,
                                               QStringLiteral("--out"), out, m_document};
    QTest::newRow("no keywords") << QStringList{QStringLiteral("word-keyword-pages"), m_document};
    QTest::newRow("two inputs") << QStringList{QStringLiteral("word-keyword-pages"), QStringLiteral("--keywords"),
                                               QStringLiteral("a"), m_document, m_document};
}

void TestWordCli::badArguments()
{
    QFETCH(QStringList, arguments);
    const Run run = cli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("never.docx"))));
}

void TestWordCli::sealCopy()
{
    const QByteArray before = zipEntry(m_document, QStringLiteral("word/document.xml"));
    const QString out = m_folder.filePath(QStringLiteral("sealed.docx"));
    const Run run = cli({QStringLiteral("word-seal"), QStringLiteral("--seal"), m_seal, QStringLiteral("--size"),
                         QStringLiteral("90x45"), QStringLiteral("--position"), QStringLiteral("top-right"),
                         QStringLiteral("--no-rotate"), QStringLiteral("--out"), out, m_document});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("3 pages stamped\n"));
    const QList<Anchor> found = anchors(out);
    QCOMPARE(found.size(), 3);
    // A4 with 72 pt margins: the text area is 451 wide.
    QVERIFY(qAbs(found.first().horizontalOffset - (451 - 90) * kEmuPerPoint) <= 400);
    QCOMPARE(found.first().rotation, 0);
    QCOMPARE(zipEntry(m_document, QStringLiteral("word/document.xml")), before); // the source is untouched
}

void TestWordCli::signatureAndPages()
{
    const QString out = m_folder.filePath(QStringLiteral("signed.docx"));
    Run run = cli({QStringLiteral("word-signature"), QStringLiteral("--picture"), m_seal, QStringLiteral("--keyword"),
                   QStringLiteral("alpha"), QStringLiteral("--small"), QStringLiteral("--out"), out, m_document});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("1\n2\n"));
    QCOMPARE(anchors(out).size(), 2);

    run = cli({QStringLiteral("word-signature"), QStringLiteral("--picture"), m_seal, QStringLiteral("--keyword"),
               QStringLiteral("delta"), QStringLiteral("--out"), m_folder.filePath(QStringLiteral("unsigned.docx")), m_document});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("Keyword not found."));
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("unsigned.docx"))));

    run = cli({QStringLiteral("word-keyword-pages"), QStringLiteral("--keywords"), QStringLiteral("gamma|alpha"), m_document});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("关键字 \"gamma\" 出现在第 3 页\n关键字 \"alpha\" 出现在第 1 页\n关键字 \"alpha\" 出现在第 2 页\n"));
}

void TestWordCli::missingDocument()
{
    const QString missing = m_folder.filePath(QStringLiteral("missing.docx"));
    const Run run = cli({QStringLiteral("word-keyword-pages"), QStringLiteral("--keywords"), QStringLiteral("a"), missing});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("Cannot find the Word document %1.").arg(missing));
}

QTEST_GUILESS_MAIN(TestWordCli)
#include "tst_wordcli.moc"
