#include "clirun.h"
#include "pdffixtures.h"
#include "signingfixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace SigningFixtures;

// marvessa-cli pdf-sign as a script would run it: the built binary, no display, the password in a
// file of its own or on standard input.
class TestSignPdfCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestCa> m_ca;
    QString m_pdf;
    QString m_seal;
    QString m_passwordFile;

    QStringList signArguments(const QStringList &place, const QString &out) const
    {
        return QStringList{QStringLiteral("pdf-sign"), QStringLiteral("--p12"), m_ca->p12(), QStringLiteral("--password-file"),
                           m_passwordFile, QStringLiteral("--seal"), m_seal}
               + place + QStringList{QStringLiteral("--reason"), QStringLiteral("投标"), QStringLiteral("--out"), out, m_pdf};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_ca = std::make_unique<TestCa>();
        QVERIFY(m_ca->isValid());
        m_pdf = m_dir.filePath(QStringLiteral("bid.pdf"));
        PdfFixtures::writePdf(m_pdf, QList<PdfFixtures::Page>(2));
        m_seal = PdfFixtures::writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 120, 120, 300, {Qt::red});
        m_passwordFile = m_dir.filePath(QStringLiteral("password"));
        QFile file(m_passwordFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kPassword + '\n'); // as an editor saves it: the line end is not part of it
    }

    void signsAtAPointOrAPosition_data()
    {
        QTest::addColumn<QStringList>("place");
        QTest::newRow("page and point") << QStringList{QStringLiteral("--page"), QStringLiteral("2"), QStringLiteral("--at"),
                                                       QStringLiteral("400:650")};
        QTest::newRow("position") << QStringList{QStringLiteral("--position"), QStringLiteral("bottom-right")};
    }

    void signsAtAPointOrAPosition()
    {
        QFETCH(QStringList, place);
        const QString out = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + QStringLiteral(".pdf"));
        const CliRun::Result outcome = CliRun::run(signArguments(place, out));
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.outLines(), QStringList{out});
        const QString report = pdfsigReport(out, m_ca->nssDir());
        QVERIFY2(report.contains(QStringLiteral("Signature is Valid.")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Certificate is Trusted.")), qPrintable(report));
        QVERIFY(qpdfChecks(out));
    }

    // "-" reads the password from standard input, so it need not be written to a file at all.
    void readsThePasswordFromStandardInput()
    {
        const QString out = m_dir.filePath(QStringLiteral("stdin.pdf"));
        QStringList arguments = signArguments({QStringLiteral("--position"), QStringLiteral("center")}, out);
        arguments[arguments.indexOf(m_passwordFile)] = QStringLiteral("-");
        QProcess process;
        process.setProcessEnvironment(CliRun::withoutDisplay());
        process.start(CliRun::program(), arguments);
        QVERIFY(process.waitForStarted());
        process.write(kPassword + '\n');
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(pdfsigReport(out, m_ca->nssDir()).contains(QStringLiteral("Signature is Valid.")));
    }

    void refusesWithAClearMessage_data()
    {
        QTest::addColumn<QStringList>("change"); // option and value replaced, or added
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << QStringList{QStringLiteral("--p12"), QStringLiteral("wrong-password")} << 1
                                        << QStringLiteral("The password does not open the certificate file");
        QTest::newRow("keyword") << QStringList{QStringLiteral("--keyword"), QStringLiteral("投标人")} << 2
                                 << QStringLiteral("--keyword is not available");
        QTest::newRow("point without page") << QStringList{QStringLiteral("--at"), QStringLiteral("10:10")} << 2
                                            << QStringLiteral("--at needs --page N");
        QTest::newRow("no place") << QStringList{} << 2 << QStringLiteral("give one of --page N --at X:Y");
    }

    void refusesWithAClearMessage()
    {
        QFETCH(QStringList, change);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir outDir;
        QStringList arguments = signArguments({}, outDir.filePath(QStringLiteral("out.pdf")));
        if (change.value(1) == QLatin1String("wrong-password")) {
            const QString wrong = outDir.filePath(QStringLiteral("wrong"));
            QFile file(wrong);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not it\n");
            file.close();
            arguments[arguments.indexOf(m_passwordFile)] = wrong;
            arguments.insert(1, QStringLiteral("--position"));
            arguments.insert(2, QStringLiteral("center"));
        } else {
            for (qsizetype i = 0; i < change.size(); ++i)
                arguments.insert(1 + i, change.at(i));
        }
        const CliRun::Result outcome = CliRun::run(arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.lastErrLine().contains(message), qPrintable(outcome.err));
        QVERIFY(outcome.out.isEmpty());
        QCOMPARE(QDir(outDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestSignPdfCli)
#include "tst_signpdfcli.moc"
