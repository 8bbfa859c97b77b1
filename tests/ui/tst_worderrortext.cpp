// The wording of the Word jobs' failures in both interface languages: every kind in Chinese
// names its file, the English interface keeps the job's own text, and failures of no known kind
// are shown as they are.

#include "main/worderrortext.h"
#include "worderror.h"

#include <QTest>

#include <stdexcept>

using Kind = Word::WordError::Kind;

class TestWordErrorText : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
};

void TestWordErrorText::texts_data()
{
    QTest::addColumn<int>("kind"); // -1: ConnectError, -2: not a WordError at all
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("english"); // what() as the Word layer raises it
    QTest::addColumn<QString>("chinese");

    const QString doc = QStringLiteral("/投标/a b.docx");
    const QString seal = QStringLiteral("/投标/章.png");
    const QString copy = QStringLiteral("/投标/out/a b 100%.docx");
    const QString report = QStringLiteral("/home/u/盖章页码.txt");
    QTest::newRow("cannot open") << int(Kind::CannotOpen) << doc << QStringLiteral("the file cannot be read")
                                 << QStringLiteral("Cannot open /投标/a b.docx: the file cannot be read")
                                 << QStringLiteral("无法打开Word文档 /投标/a b.docx：the file cannot be read");
    QTest::newRow("not found") << int(Kind::NotFound) << doc << QStringLiteral("the file does not exist")
                               << QStringLiteral("Cannot open /投标/a b.docx: the file does not exist")
                               << QStringLiteral("找不到Word文档 /投标/a b.docx。");
    QTest::newRow("damaged") << int(Kind::Damaged) << doc << QStringLiteral("the file is damaged")
                             << QStringLiteral("Cannot open /投标/a b.docx: the file is damaged")
                             << QStringLiteral("Word文档 /投标/a b.docx 已损坏或不是Word文档。");
    QTest::newRow("not a text document") << int(Kind::Damaged) << doc << QStringLiteral("it is not a text document")
                                         << QStringLiteral("Cannot work on /投标/a b.docx: it is not a text document")
                                         << QStringLiteral("Word文档 /投标/a b.docx 已损坏或不是Word文档。");
    QTest::newRow("in use") << int(Kind::InUse) << doc << QStringLiteral("it is open in another program")
                            << QStringLiteral("Cannot open /投标/a b.docx: it is open in another program")
                            << QStringLiteral("Word文档 /投标/a b.docx 已被其他程序打开，请关闭后再处理。");
    QTest::newRow("password") << int(Kind::NeedsPassword) << doc << QStringLiteral("it is protected by a password")
                              << QStringLiteral("Cannot open /投标/a b.docx: it is protected by a password")
                              << QStringLiteral("Word文档 /投标/a b.docx 设有打开密码，无法处理。");
    QTest::newRow("picture") << int(Kind::PictureUnreadable) << seal
                             << QStringLiteral("it is not a picture the word processor can read")
                             << QStringLiteral("Cannot read the picture /投标/章.png: it is not a picture the word processor can read")
                             << QStringLiteral("无法读取图片 /投标/章.png。");
    QTest::newRow("picture, no reason") << int(Kind::PictureUnreadable) << seal << QString()
                                        << QStringLiteral("Cannot read the picture /投标/章.png")
                                        << QStringLiteral("无法读取图片 /投标/章.png。");
    QTest::newRow("office gone") << int(Kind::OfficeGone) << QString() << QString()
                                 << QStringLiteral("Cannot add the picture on page 2: the word processor is no longer running")
                                 << QStringLiteral("文字处理程序已意外退出。");
    QTest::newRow("cannot save") << int(Kind::CannotSave) << copy << QStringLiteral("Permission denied")
                                 << QStringLiteral("Cannot save /投标/out/a b 100%.docx: Permission denied")
                                 << QStringLiteral("无法保存 /投标/out/a b 100%.docx：Permission denied");
    QTest::newRow("report") << int(Kind::CannotWriteReport) << report << QStringLiteral("No space left on device")
                            << QStringLiteral("Cannot write /home/u/盖章页码.txt: No space left on device")
                            << QStringLiteral("无法写入 /home/u/盖章页码.txt：No space left on device");
    const QString position = QStringLiteral("Unknown seal position 6 (1 to 5)");
    QTest::newRow("other") << int(Kind::Other) << QString() << QString() << position << position;
    const QString connect = QStringLiteral("Cannot load the LibreOffice runtime");
    QTest::newRow("connect") << -1 << QString() << QString() << connect << connect;
    const QString unknown = QStringLiteral("bad things");
    QTest::newRow("unknown exception") << -2 << QString() << QString() << unknown << unknown;
}

void TestWordErrorText::texts()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(QString, detail);
    QFETCH(QString, english);
    QFETCH(QString, chinese);

    const auto texts = [](const std::exception &failure) {
        return QStringList{WordErrorText(failure, true), WordErrorText(failure, false)};
    };
    QStringList shown;
    if (kind == -1)
        shown = texts(Word::ConnectError(english));
    else if (kind == -2)
        shown = texts(std::runtime_error(english.toStdString()));
    else
        shown = texts(Word::WordError(english, Kind(kind), path, detail));
    QCOMPARE(shown, (QStringList{chinese, english}));
}

QTEST_APPLESS_MAIN(TestWordErrorText)
#include "tst_worderrortext.moc"
