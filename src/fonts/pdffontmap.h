#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The fonts that stand in for the font table's Windows families on this system. Watermark text
// must extract from the PDF exactly as typed, so the CJK families are the ones whose embedded
// subsets map every glyph back to its character (Noto CJK maps some common characters such as
// 一人大日月水火用 to Kangxi radicals and is left out).
namespace PdfFontMap {

// Installed families for an English family name of the font table (any case; "fangsong" is the
// default switch's value), best first. A name that is no table name is used as it is when it is
// installed. Families that are not installed are left out; the list ends with CJK families that
// show Chinese, so that Latin fonts fall back to one of them rather than to Qt's choice.
QStringList candidateFamilies(const QString &englishName);

// The font for watermark text: the first stand-in of the name that shows every character of
// text alone (any candidate for a name that is not installed), else all candidates in order,
// glyph by glyph. Ligatures are off, so Latin text extracts letter
// by letter.
QFont watermarkFont(const QString &englishName, const QString &text);

} // namespace PdfFontMap
