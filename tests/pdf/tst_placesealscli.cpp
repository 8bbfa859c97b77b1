/*
 * Runs the pdf-place-seals subcommand of the built binary through CliRun and checks its exit
 * codes, standard output, error text and files. initTestCase writes one three-page source PDF and
 * one seal into a shared temporary directory, and every case reuses them. outputs() lists the
 * "source_*" files, the names of the stamped copies of source.pdf, so counting them before and
 * after a run shows whether it wrote one. A run that succeeds exits 0 and prints the output path.
 * A job failure exits 1 and an argument error exits 2, both with empty standard output.
 */
#include "clirun.h"
#include "pdffixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace PdfFixtures;

// marvessa-cli pdf-place-seals as a script would run it: the built binary, no display.
class TestPlaceSealsCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_pdf;
    QString m_seal;

    CliRun::Result runCli(const QStringList &arguments)
    {
        return CliRun::run(QStringList{QStringLiteral("pdf-place-seals")} + arguments);
    }

    QStringList outputs(const QString &folder) const
    {
        // Matches stamped copies such as source_… and never source.pdf itself.
        return QDir(folder).entryList({QStringLiteral("source_*")}, QDir::Files);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("source.pdf"));
        writePdf(m_pdf, QList<Page>(3));
        // One seal file shared by every case.
        m_seal = writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 200, 150, 96, {Qt::red});
    }

    // Two seals at points, one centred on every page and the cross-page strips, beside the
    // source; the output path is the only output.
    void placesSealsWhereTold()
    {
        const QString out = m_dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        // --at takes PAGE:X:Y in points from the page's top-left: a seal at 243, 75 on page 2 and
        // one 20 points above page 1's top edge. --centre puts a seal on every page and
        // --cross-page adds the strips.
        const CliRun::Result outcome = runCli({QStringLiteral("--seal"), m_seal, QStringLiteral("--at"), QStringLiteral("2:243:75"),
                                               QStringLiteral("--at"), QStringLiteral("1:100:-20"), QStringLiteral("--centre"),
                                               QStringLiteral("--cross-page"), QStringLiteral("--out"), out, m_pdf});
        QCOMPARE(outcome.exitCode, 0);
        const QString output = outcome.out.trimmed();
        QVERIFY2(output.startsWith(out + QStringLiteral("/source_")) && output.endsWith(QLatin1String(".pdf")), qPrintable(output));
        QVERIFY(QFile::exists(output));

        const QList<PlacedImage> page2 = placedImages(output, 2, kA4.height());
        QCOMPARE(page2.size(), 3); // the seal at 243, 75, the centred seal, the strip
        // Boxes count up from the bottom, so y 75 on a 150-point-tall seal gives 841.89 − 75 − 150
        // = 616.89.
        QVERIFY2(qAbs(page2.at(0).box.left() - 243) < 0.01 && qAbs(page2.at(0).box.top() - 616.89) < 0.01, "seal at 243, 75");
        // The centred seal: (595 − 200) / 2 = 197.5 on the 595-pixel-wide page picture, and it
        // lands at 197.
        QVERIFY(qAbs(page2.at(1).box.left() - 197) < 0.01);
        const QList<PlacedImage> page1 = placedImages(output, 1, kA4.height());
        QCOMPARE(page1.size(), 3);
        // The upper edge is 20 points above the page, 841.89 + 20; it is not clipped.
        QVERIFY(qAbs(page1.at(0).box.bottom() - (841.89 + 20)) < 0.01);
        // Page 3 has only the centred seal and its strip.
        QCOMPARE(placedImages(output, 3, kA4.height()).size(), 2);
    }

    // Without --out, the output is written beside the source in m_dir.
    void defaultFolderIsTheSources()
    {
        const QStringList before = outputs(m_dir.path());
        const CliRun::Result outcome = runCli({QStringLiteral("--seal"), m_seal, QStringLiteral("--centre"), m_pdf});
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(QFileInfo(outcome.out.trimmed()).absolutePath(), m_dir.path());
        // Exactly one new stamped copy appears.
        QCOMPARE(outputs(m_dir.path()).size(), before.size() + 1);
    }

    void failuresExitOneAndWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The PDF has three pages, so page 4 does not exist.
        QTest::newRow("page out of range") << QStringList{QStringLiteral("--at"), QStringLiteral("4:10:10")};
        QTest::newRow("page 0") << QStringList{QStringLiteral("--at"), QStringLiteral("0:10:10")};
        QTest::newRow("unreadable seal") << QStringList{QStringLiteral("--seal"), QStringLiteral("/nonexistent/seal.png"), QStringLiteral("--centre")};
        // --pdf-missing is a marker the test removes, not an option; it swaps the PDF for a path
        // with no file.
        QTest::newRow("unreadable PDF") << QStringList{QStringLiteral("--centre"), QStringLiteral("--pdf-missing")};
    }

    void failuresExitOneAndWriteNothing()
    {
        QFETCH(QStringList, arguments);
        const QString out = m_dir.filePath(QStringLiteral("failed"));
        QDir().mkpath(out);
        QString pdf = m_pdf;
        // removeAll returns how many were removed, so any match counts as true.
        if (arguments.removeAll(QStringLiteral("--pdf-missing")))
            pdf = m_dir.filePath(QStringLiteral("missing.pdf"));
        // Rows without their own --seal get the shared seal first.
        if (!arguments.contains(QStringLiteral("--seal")))
            arguments = QStringList{QStringLiteral("--seal"), m_seal} + arguments;
        const CliRun::Result outcome = runCli(arguments + QStringList{QStringLiteral("--out"), out, pdf});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(!outcome.err.trimmed().isEmpty());
        // The "failed" folder is shared by every row and must still be empty after each one.
        QVERIFY(QDir(out).isEmpty());
    }

    void badArgumentsExitTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // SEAL and PDF are placeholders that are replaced with the real paths before the run.
        QTest::newRow("no seal") << QStringList{QStringLiteral("--centre"), QStringLiteral("PDF")};
        QTest::newRow("nothing to place") << QStringList{QStringLiteral("--seal"), QStringLiteral("SEAL"), QStringLiteral("PDF")};
        QTest::newRow("bad --at") << QStringList{QStringLiteral("--seal"), QStringLiteral("SEAL"), QStringLiteral("--at"), QStringLiteral("2:x:3"), QStringLiteral("PDF")};
        QTest::newRow("--at without y") << QStringList{QStringLiteral("--seal"), QStringLiteral("SEAL"), QStringLiteral("--at"), QStringLiteral("2:3"), QStringLiteral("PDF")};
        QTest::newRow("no PDF") << QStringList{QStringLiteral("--seal"), QStringLiteral("SEAL"), QStringLiteral("--centre")};
        QTest::newRow("two PDFs") << QStringList{QStringLiteral("--seal"), QStringLiteral("SEAL"), QStringLiteral("--centre"), QStringLiteral("PDF"), QStringLiteral("PDF")};
        // The other spelling --center is an unknown option; only --centre is accepted.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--seal"), QStringLiteral("SEAL"), QStringLiteral("--center"), QStringLiteral("PDF")};
    }

    void badArgumentsExitTwo()
    {
        QFETCH(QStringList, arguments);
        arguments.replaceInStrings(QStringLiteral("SEAL"), m_seal);
        arguments.replaceInStrings(QStringLiteral("PDF"), m_pdf);
        const QStringList before = outputs(m_dir.path());
        const CliRun::Result outcome = runCli(arguments);
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY(outcome.out.isEmpty());
        // The usage error names the subcommand.
        QVERIFY(outcome.err.contains(QLatin1String("pdf-place-seals")));
        // Argument errors write no stamped copy beside the source.
        QCOMPARE(outputs(m_dir.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestPlaceSealsCli)
#include "tst_placesealscli.moc"
