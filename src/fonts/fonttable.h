#pragma once

#include <QString>
#include <QStringList>

// The fonts offered for PDF text watermarks: 17 Chinese fonts (display name and English family
// name) and 10 English fonts (display name = family name), in a fixed order. The PDF font list
// is filtered by these names, and the PDF jobs name fonts by their English family name.
struct FontTableRow
{
    QString displayName;
    QString englishName;
};

// The 17 Chinese rows in table order.
const QList<FontTableRow> &chineseFontRows();

// The 17 Chinese display names in table order ("宋体", "新宋体", ...).
QStringList chineseFontDisplayNames();

// The 10 English names in table order ("Arial", "Times New Roman", ...).
QStringList englishFontNames();

// The English family name of a font of the table for the given interface language: with a
// Chinese interface, the English name of the first Chinese row whose display name equals
// displayName; otherwise displayName itself when it is one of the English names. The
// comparison is exact (case-sensitive); no match gives an empty text.
QString GetFontEnglishName(const QString &displayName, bool chineseUi);
