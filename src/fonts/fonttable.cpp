/*
 * Holds the font table as a static list of 17 Chinese rows and a list of 10 English names, and
 * derives from them the display-name lists the pages show and the English family name the PDF jobs
 * draw with.
 */
#include "fonttable.h"

const QList<FontTableRow> &chineseFontRows()
{
    // Built once and returned by reference, so every caller sees the same rows in this order.
    static const QList<FontTableRow> rows = {
        {QStringLiteral("宋体"), QStringLiteral("SimSun")},
        {QStringLiteral("新宋体"), QStringLiteral("NSimSun")},
        {QStringLiteral("黑体"), QStringLiteral("SimHei")},
        {QStringLiteral("楷体"), QStringLiteral("KaiTi")},
        {QStringLiteral("仿宋"), QStringLiteral("FangSong")},
        {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")},
        {QStringLiteral("华文细黑"), QStringLiteral("STXihei")},
        {QStringLiteral("华文楷体"), QStringLiteral("STKaiti")},
        {QStringLiteral("华文宋体"), QStringLiteral("STSong")},
        {QStringLiteral("华文中宋"), QStringLiteral("STZhongsong")},
        {QStringLiteral("华文仿宋"), QStringLiteral("STFangsong")},
        {QStringLiteral("华文琥珀"), QStringLiteral("STHupo")},
        {QStringLiteral("华文新魏"), QStringLiteral("STXinwei")},
        {QStringLiteral("华文隶书"), QStringLiteral("STLiti")},
        {QStringLiteral("华文行楷"), QStringLiteral("STXingkai")},
        {QStringLiteral("方正舒体"), QStringLiteral("FZShuTi")},
        {QStringLiteral("方正姚体"), QStringLiteral("FZYaoti")},
    };
    return rows;
}

QStringList chineseFontDisplayNames()
{
    QStringList names;
    for (const FontTableRow &row : chineseFontRows())
        names.append(row.displayName);
    return names;
}

QStringList englishFontNames()
{
    return {QStringLiteral("Arial"),       QStringLiteral("Times New Roman"), QStringLiteral("Calibri"),
            QStringLiteral("Verdana"),     QStringLiteral("Helvetica"),       QStringLiteral("Georgia"),
            QStringLiteral("Trebuchet MS"), QStringLiteral("Courier New"),    QStringLiteral("Century Gothic"),
            QStringLiteral("Franklin Gothic Medium")};
}

// With a Chinese interface only the Chinese rows are searched, so "Arial" gives an empty text
// there; with an English interface "宋体" gives an empty text.
QString GetFontEnglishName(const QString &displayName, bool chineseUi)
{
    if (chineseUi) {
        for (const FontTableRow &row : chineseFontRows()) {
            if (row.displayName == displayName)
                return row.englishName;
        }
        return {};
    }
    // An English name is its own family name, so a match returns the argument unchanged.
    return englishFontNames().contains(displayName) ? displayName : QString();
}
