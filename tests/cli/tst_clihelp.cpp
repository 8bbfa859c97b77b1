/*
 * The first test runs "SUBCOMMAND --help" once per row of kSubcommands. The second reads the
 * subcommand list out of the top-level --help and compares it with that same table. Because the
 * comparison is of whole lists, the table must name every subcommand the program lists, in the
 * program's own order. A new subcommand therefore needs a row here at the matching place, or
 * everySubcommandIsChecked fails.
 */
#include "clirun.h"

#include <QRegularExpression>
#include <QTest>

#include <utility>

// marvessa-cli SUBCOMMAND --help: the usage line names the program and the subcommand as the
// user types them, never the path it was started from, and a one-line description follows.

namespace {

// Each subcommand and what its usage line shows after "[options]".
const QList<std::pair<QString, QString>> kSubcommands = {
    {QStringLiteral("version"), QString()},
    {QStringLiteral("pdf-watermark"), QStringLiteral(" [FILE.pdf]")},
    {QStringLiteral("pdf-to-images"), QStringLiteral(" FILE.pdf")},
    {QStringLiteral("pdf-place-seals"), QStringLiteral(" FILE.pdf")},
    {QStringLiteral("pdf-keyword-pages"), QStringLiteral(" FILE.pdf")},
    {QStringLiteral("pdf-sign"), QStringLiteral(" FILE.pdf")},
    {QStringLiteral("word-seal"), QStringLiteral(" FILE.docx")},
    {QStringLiteral("word-signature"), QStringLiteral(" FILE.docx")},
    {QStringLiteral("word-keyword-pages"), QStringLiteral(" FILE.docx")},
    {QStringLiteral("word-renumber"), QStringLiteral(" FILE.docx")},
    {QStringLiteral("word-watermark"), QStringLiteral(" FILE.docx")},
    {QStringLiteral("word-delete-pictures"), QStringLiteral(" FILE.docx")},
    {QStringLiteral("word-replace"), QStringLiteral(" DIR")},
    {QStringLiteral("image-watermark"), QStringLiteral(" [PICTURE...]")},
    {QStringLiteral("seal-extract"), QStringLiteral(" IN OUT.png")},
};

} // namespace

class TestCliHelp : public QObject
{
    Q_OBJECT

private slots:
    // Each row is named after its subcommand, so a failing row names the command whose help is
    // wrong.
    void usageNamesTheSubcommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("arguments");
        for (const auto &[command, arguments] : kSubcommands)
            QTest::newRow(qPrintable(command)) << command << arguments;
    }

    void usageNamesTheSubcommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, arguments);
        // The arguments go straight to marvessa-cli. The environment has no display, since
        // CliRun::run defaults to withoutDisplay().
        const CliRun::Result run = CliRun::run({command, QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(u'\n');
        // At least four pieces after the split, so the three lines read below exist and the help
        // goes on past the blank line.
        QVERIFY2(lines.size() > 3, qPrintable(run.out));
        // For example, the "seal-extract" row expects "Usage: marvessa-cli seal-extract [options]
        // IN OUT.png". The "version" row, whose suffix is empty, expects the line to end right
        // after "[options]".
        QCOMPARE(lines.at(0), QStringLiteral("Usage: marvessa-cli %1 [options]%2").arg(command, arguments));
        // The second line must be a single sentence: a capital first letter and a full stop last.
        // The third line must be empty.
        static const QRegularExpression sentence(QStringLiteral("^[A-Z][^\\n]*\\.$"));
        QVERIFY2(sentence.match(lines.at(1)).hasMatch(), qPrintable(run.out));
        QCOMPARE(lines.at(2), QString());
        // CliRun::program() is the path the test started the program from. The check covers the
        // whole output, not only the usage line.
        QVERIFY2(!run.out.contains(CliRun::program()), qPrintable(run.out));
    }

    // The program's list of subcommands is the one above, so none is left out of the check.
    void everySubcommandIsChecked()
    {
        const CliRun::Result run = CliRun::run({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QStringList listed;
        // This captures a name of lowercase letters and hyphens that follows two leading spaces
        // and is followed by a space. A subcommand named with a digit or a capital would not be
        // captured.
        static const QRegularExpression entry(QStringLiteral("^  ([a-z-]+) "));
        for (const QString &line : run.out.split(u'\n')) {
            const QRegularExpressionMatch match = entry.match(line);
            if (match.hasMatch())
                listed.append(match.captured(1));
        }
        QStringList checked;
        for (const auto &subcommand : kSubcommands)
            checked.append(subcommand.first);
        // The lists must agree in count and order; a duplicate entry on either side also fails.
        QCOMPARE(listed, checked);
    }
};

QTEST_GUILESS_MAIN(TestCliHelp)
#include "tst_clihelp.moc"
