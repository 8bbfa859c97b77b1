// The wording of the Word jobs' failures in both interface languages: every kind in Chinese
// names its file, the English interface keeps the job's own text, and failures of no known kind
// are shown as they are.

#include "joberror.h"
#include "main/worderrortext.h"

#include <QTest>

#include <stdexcept>

using Kind = JobError::Kind;
using Subject = JobError::Subject;

class TestWordErrorText : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
};

void TestWordErrorText::texts_data()
{
    // kind, subject and detail go into a JobError for every row except -1.
    QTest::addColumn<int>("kind"); // -1: not a JobError at all
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("chinese");

    // Paths with Chinese characters, spaces and a % sign must appear in the text unchanged.
    const QString doc = QStringLiteral("/投标/a b.docx");
    const QString seal = QStringLiteral("/投标/章.png");
    const QString copy = QStringLiteral("/投标/out/a b 100%.docx");
    const QString report = QStringLiteral("/home/u/盖章页码.txt");
    const int word = int(Subject::WordDocument);
    // For most kinds the Chinese wording leaves out the detail; here the internal location text
    // must not show.
    QTest::newRow("cannot open") << int(Kind::CannotOpen) << word << doc << QStringLiteral("at ./sfx2/x.cxx:1")
                                 << QStringLiteral("无法打开Word文档 /投标/a b.docx。");
    QTest::newRow("not found") << int(Kind::NotFound) << word << doc << QString()
                               << QStringLiteral("找不到Word文档 /投标/a b.docx。");
    QTest::newRow("damaged") << int(Kind::Damaged) << word << doc << QStringLiteral("the file is damaged")
                             << QStringLiteral("Word文档 /投标/a b.docx 已损坏或不是Word文档。");
    QTest::newRow("in use") << int(Kind::InUse) << word << doc << QString()
                            << QStringLiteral("Word文档 /投标/a b.docx 已被其他程序打开，请关闭后再处理。");
    QTest::newRow("password") << int(Kind::NeedsPassword) << word << doc << QString()
                              << QStringLiteral("Word文档 /投标/a b.docx 设有打开密码，无法处理。");
    QTest::newRow("picture") << int(Kind::PictureUnreadable) << int(Subject::Seal) << seal
                             << QStringLiteral("it is not a picture the word processor can read")
                             << QStringLiteral("无法读取图片 /投标/章.png。");
    // A vanished office names no file, even though a path is given.
    QTest::newRow("office gone") << int(Kind::OfficeGone) << word << doc << QString()
                                 << QStringLiteral("文字处理程序已意外退出。");
    // Write failures are the kind whose Chinese text keeps the detail, after a full-width colon.
    QTest::newRow("cannot save") << int(Kind::CannotWrite) << word << copy << QStringLiteral("Permission denied")
                                 << QStringLiteral("无法写入 /投标/out/a b 100%.docx：Permission denied");
    QTest::newRow("report") << int(Kind::CannotWrite) << int(Subject::Report) << report
                            << QStringLiteral("No space left on device")
                            << QStringLiteral("无法写入 /home/u/盖章页码.txt：No space left on device");
    const QString position = QStringLiteral("Unknown seal position 6 (1 to 5)");
    // Kind Other has no path and no Chinese wording, so both languages show the detail itself.
    QTest::newRow("other") << int(Kind::Other) << word << QString() << position << position;
    const QString unknown = QStringLiteral("bad things");
    // Subject 0 is unused, since this row builds a plain exception.
    QTest::newRow("unknown exception") << -1 << 0 << QString() << unknown << unknown;
}

void TestWordErrorText::texts()
{
    QFETCH(int, kind);
    QFETCH(int, subject);
    QFETCH(QString, path);
    QFETCH(QString, detail);
    QFETCH(QString, chinese);

    // A plain std::runtime_error comes back as its own text in either language.
    if (kind < 0) {
        const std::runtime_error failure(detail.toStdString());
        QCOMPARE(WordErrorText(failure, true), detail);
        QCOMPARE(WordErrorText(failure, false), detail);
        return;
    }
    const JobError failure(Kind(kind), Subject(subject), path, detail);
    QCOMPARE(WordErrorText(failure, true), chinese);
    // The English interface shows the error's own sentence, which names the file.
    QCOMPARE(WordErrorText(failure, false), failure.message());
    // Checked only when a path was given, since the Other row has none to name.
    if (!path.isEmpty())
        QVERIFY(failure.message().contains(path));
}

QTEST_APPLESS_MAIN(TestWordErrorText)
#include "tst_worderrortext.moc"
