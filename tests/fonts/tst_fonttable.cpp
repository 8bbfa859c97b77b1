/*
 * Tests the font tables that map the names shown in the font list to English font names. The first
 * test fixes the size and order of the tables. The second checks GetFontEnglishName, which looks
 * only in the table for the current interface language and matches names exactly.
 */
#include "fonttable.h"

#include <QTest>

class TestFontTable : public QObject
{
    Q_OBJECT

private slots:
    void tablesKeepTheirOrder()
    {
        const QStringList chinese = chineseFontDisplayNames();
        // There are seventeen Chinese entries, and the first, fifth and last are pinned so that
        // additions or reordering show up.
        QCOMPARE(chinese.size(), 17);
        QCOMPARE(chinese.first(), QStringLiteral("宋体"));
        QCOMPARE(chinese.at(4), QStringLiteral("仿宋"));
        QCOMPARE(chinese.last(), QStringLiteral("方正姚体"));
        // The English list is compared whole, so its order is part of what is tested.
        QCOMPARE(englishFontNames(),
                 (QStringList{QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Calibri"),
                              QStringLiteral("Verdana"), QStringLiteral("Helvetica"), QStringLiteral("Georgia"),
                              QStringLiteral("Trebuchet MS"), QStringLiteral("Courier New"),
                              QStringLiteral("Century Gothic"), QStringLiteral("Franklin Gothic Medium")}));
    }

    void englishName_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("chineseUi");
        QTest::addColumn<QString>("english");
        QTest::newRow("仿宋 in Chinese") << QStringLiteral("仿宋") << true << QStringLiteral("FangSong");
        // With the English interface a Chinese display name is not found, which gives an empty
        // string.
        QTest::newRow("仿宋 in English") << QStringLiteral("仿宋") << false << QString();
        QTest::newRow("Arial in English") << QStringLiteral("Arial") << false << QStringLiteral("Arial");
        // The reverse also holds: an English name is not found with the Chinese interface.
        QTest::newRow("Arial in Chinese") << QStringLiteral("Arial") << true << QString();
        QTest::newRow("宋体 first row") << QStringLiteral("宋体") << true << QStringLiteral("SimSun");
        QTest::newRow("微软雅黑") << QStringLiteral("微软雅黑") << true << QStringLiteral("Microsoft YaHei");
        QTest::newRow("方正姚体 last row") << QStringLiteral("方正姚体") << true << QStringLiteral("FZYaoti");
        QTest::newRow("last English row") << QStringLiteral("Franklin Gothic Medium") << false
                                         << QStringLiteral("Franklin Gothic Medium");
        // Matching is exact, with no case folding.
        QTest::newRow("case matters") << QStringLiteral("arial") << false << QString();
        // A leading space is not trimmed, so the name does not match.
        QTest::newRow("no trimming") << QStringLiteral(" 黑体") << true << QString();
        // Only display names are keys, so passing an English result back in finds nothing.
        QTest::newRow("English name is not a display name") << QStringLiteral("SimHei") << true << QString();
        // An empty name matches no row and gives an empty result.
        QTest::newRow("empty") << QString() << true << QString();
    }

    void englishName()
    {
        QFETCH(QString, display);
        QFETCH(bool, chineseUi);
        QFETCH(QString, english);
        QCOMPARE(GetFontEnglishName(display, chineseUi), english);
    }
};

// Unlike the other tests here, this one runs with a full GUI application object.
QTEST_MAIN(TestFontTable)
#include "tst_fonttable.moc"
