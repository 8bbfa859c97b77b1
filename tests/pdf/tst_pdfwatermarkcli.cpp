#include "pdffixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace PdfFixtures;

// marvessa-cli pdf-watermark as a script would run it: the built binary, no display.
class TestPdfWatermarkCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    struct Outcome
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    Outcome runCli(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(MARVESSA_CLI), QStringList{QStringLiteral("pdf-watermark")} + arguments);
        if (!process.waitForFinished(60000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString sourcePdf(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        writePdf(path, QList<Page>(2));
        return path;
    }

private slots:
    // The defaults mirror the PDF page: the Chinese default text at 45 degrees, three rows, into
    // the PDF's folder; the output path is the only output.
    void defaultsStampIntoThePdfsFolder()
    {
        const QString pdf = sourcePdf(QStringLiteral("标书.pdf"));
        const Outcome outcome = runCli({pdf});
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(outcome.out.endsWith(u'\n'));
        const QString output = outcome.out.trimmed();
        QVERIFY2(!output.contains(u'\n'), qPrintable(outcome.out));
        QVERIFY(output.startsWith(m_dir.filePath(QStringLiteral("标书_"))));
        QVERIFY(QFile::exists(output));
        const QString fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {output}));
        QVERIFY2(fonts.contains(QLatin1String("UKai")), qPrintable(fonts)); // fangsong with simplified text
        QFile::remove(output);
    }

    void optionsReachTheJob()
    {
        const QString pdf = sourcePdf(QStringLiteral("options.pdf"));
        const QString seal = writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 100, 100, 96, {Qt::red});
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        const Outcome outcome = runCli({QStringLiteral("--mode"), QStringLiteral("both"), QStringLiteral("--text"),
                                        QStringLiteral("一人大日月水火用"), QStringLiteral("--angle"), QStringLiteral("0"),
                                        QStringLiteral("--rows"), QStringLiteral("1"), QStringLiteral("--font"),
                                        QStringLiteral("SimHei"), QStringLiteral("--color"), QStringLiteral("#ff0000"),
                                        QStringLiteral("--seal"), seal, QStringLiteral("--seal-size"), QStringLiteral("40x30"),
                                        QStringLiteral("--position"), QStringLiteral("bottom-left"), QStringLiteral("--out"), out, pdf});
        QCOMPARE(outcome.exitCode, 0);
        const QString output = outcome.out.trimmed();
        QCOMPARE(QFileInfo(output).absolutePath(), out);
        QVERIFY(QString::fromUtf8(run(QStringLiteral("pdftotext"), {output, QStringLiteral("-")})).contains(QStringLiteral("一人大日月水火用")));
        const QList<PlacedImage> images = placedImages(output, 1, kA4.height());
        QCOMPARE(images.size(), 1);
        QVERIFY(qAbs(images.at(0).box.left()) < 0.01 && qAbs(images.at(0).box.top()) < 0.01);
        QVERIFY(qAbs(images.at(0).box.width() - 40 * kPointsPerMm) < 0.01);
        QVERIFY(qAbs(images.at(0).box.height() - 30 * kPointsPerMm) < 0.01);
    }

    void badArgumentsExitWith2_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList{};
        QTest::newRow("two files") << QStringList{"a.pdf", "b.pdf"};
        QTest::newRow("unknown option") << QStringList{"--stamp", "a.pdf"};
        QTest::newRow("bad mode") << QStringList{"--mode", "picture", "a.pdf"};
        QTest::newRow("seal mode without seal") << QStringList{"--mode", "seal", "a.pdf"};
        QTest::newRow("bad colour") << QStringList{"--color", "red", "a.pdf"};
        QTest::newRow("bad seal size") << QStringList{"--mode", "seal", "--seal", "s.png", "--seal-size", "40", "a.pdf"};
        QTest::newRow("bad position") << QStringList{"--position", "middle", "a.pdf"};
        QTest::newRow("zero rows") << QStringList{"--rows", "0", "a.pdf"};
        QTest::newRow("size not a number") << QStringList{"--size", "big", "a.pdf"};
        QTest::newRow("cross-page-only alone") << QStringList{"--mode", "seal", "--seal", "s.png", "--cross-page-only", "a.pdf"};
    }

    void badArgumentsExitWith2()
    {
        QFETCH(QStringList, arguments);
        const Outcome outcome = runCli(arguments);
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(!outcome.err.isEmpty());
    }

    void failedJobExitsWith1()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("letter.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dear sir,\n");
        file.close();
        const Outcome outcome = runCli({pdf});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY2(outcome.err.contains(pdf) && outcome.err.contains(QLatin1String("not a PDF")), qPrintable(outcome.err));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("letter_*")}), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestPdfWatermarkCli)
#include "tst_pdfwatermarkcli.moc"
