/*
 * Holds one table that maps groups of Windows family names to free look-alike families, and serves
 * it two ways: FontStandIns returns a row's look-alikes for a lookup, and InstallFontSubstitutes
 * registers the look-alikes plus the row's CJK fallback with QFont's substitution table for each
 * Windows name. The table is built on first use and shared by both functions, so the window, the
 * pictures and the PDF jobs agree on the same rows.
 */
#include "fontsubstitutes.h"

#include <QFont>
#include <QStringList>

namespace {

// One row: every name in windowsFamilies gets the same look-alikes; rows without a chineseFallback
// (the CJK rows and Courier New) register their look-alikes alone.
struct Substitution
{
    QStringList windowsFamilies;
    QStringList freeFamilies; // look-alikes, best first
    QStringList chineseFallback = {}; // after them in the window, for Chinese text in a Latin family
};

// Free families in order of preference; the CJK families come last in the Latin rows so that
// Chinese text in a Latin font still finds its glyphs in a matching style.
const QStringList kSong = {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
const QStringList kHei = {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei"),
                          QStringLiteral("Noto Sans CJK SC")};
// The same three families as kHei, with its first two swapped.
const QStringList kYaHei = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
                            QStringLiteral("Noto Sans CJK SC")};
const QStringList kKai = {QStringLiteral("LXGW WenKai"), QStringLiteral("AR PL UKai CN")};
const QStringList kFangSong = {QStringLiteral("cwTeXFangSong"), QStringLiteral("AR PL UKai CN"),
                               QStringLiteral("LXGW WenKai")};

// Built once: the PDF and picture jobs look families up for every file they draw on.
const QList<Substitution> &substitutions()
{
    // These locals are built on every call but only read when the static table is first
    // initialized.
    const QString sans = QStringLiteral("Liberation Sans");
    const QString dejavu = QStringLiteral("DejaVu Sans");
    const QString serif = QStringLiteral("Liberation Serif");
    static const QList<Substitution> table = {
        {{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体"), QStringLiteral("NSimSun"),
          QStringLiteral("华文宋体"), QStringLiteral("STSong"), QStringLiteral("华文中宋"), QStringLiteral("STZhongsong")},
         kSong},
        {{QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("华文细黑"), QStringLiteral("STXihei"),
          QStringLiteral("华文琥珀"), QStringLiteral("STHupo"), QStringLiteral("方正姚体"), QStringLiteral("FZYaoti")},
         kHei},
        {{QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")}, kYaHei},
        {{QStringLiteral("楷体"), QStringLiteral("KaiTi"), QStringLiteral("华文楷体"), QStringLiteral("STKaiti"),
          QStringLiteral("华文新魏"), QStringLiteral("STXinwei"), QStringLiteral("华文隶书"), QStringLiteral("STLiti"),
          QStringLiteral("华文行楷"), QStringLiteral("STXingkai"), QStringLiteral("方正舒体"), QStringLiteral("FZShuTi")},
         kKai},
        {{QStringLiteral("仿宋"), QStringLiteral("FangSong"), QStringLiteral("华文仿宋"), QStringLiteral("STFangsong")},
         kFangSong},
        {{QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("Trebuchet MS"),
          QStringLiteral("Century Gothic"), QStringLiteral("Franklin Gothic Medium")},
         {dejavu, sans},
         kYaHei},
        {{QStringLiteral("Arial"), QStringLiteral("Helvetica")}, {sans, dejavu}, kYaHei},
        {{QStringLiteral("Calibri")}, {QStringLiteral("Carlito"), sans}, kYaHei},
        {{QStringLiteral("Cambria")}, {QStringLiteral("Caladea"), serif}, kSong},
        {{QStringLiteral("Times New Roman"), QStringLiteral("Georgia")}, {serif}, kSong},
        {{QStringLiteral("Courier New")}, QStringList{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
    };
    return table;
}

} // namespace

QStringList FontStandIns(const QString &windowsFamily)
{
    for (const Substitution &row : substitutions()) {
        // The first matching row wins, compared in any case, so "tahoma" finds the Tahoma row; no
        // name appears in two rows.
        if (row.windowsFamilies.contains(windowsFamily, Qt::CaseInsensitive))
            return row.freeFamilies;
    }
    return {};
}

void InstallFontSubstitutes()
{
    for (const Substitution &row : substitutions()) {
        for (const QString &family : row.windowsFamilies) {
            // E.g. Arial gets its two look-alikes then kYaHei's three, five names in all; 宋体 gets
            // kSong alone.
            const QStringList families = row.freeFamilies + row.chineseFallback;
            // Comparing first lets a second call change nothing; removing before inserting keeps
            // insertSubstitutions from appending to a list already there.
            if (QFont::substitutes(family) != families) {
                QFont::removeSubstitutions(family);
                QFont::insertSubstitutions(family, families);
            }
        }
    }
}
