#include "pdffontmap.h"

#include <QFontDatabase>
#include <QHash>
#include <QRawFont>

namespace PdfFontMap {

namespace {

const QStringList kSong = {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW")};
const QStringList kHei = {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei")};
const QStringList kKai = {QStringLiteral("AR PL UKai CN"), QStringLiteral("LXGW WenKai")};
// cwTeX FangSong has traditional characters only; simplified text goes on to a Kai font.
const QStringList kFangSong = QStringList{QStringLiteral("cwTeXFangSong")} + kKai;
const QStringList kSans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
const QStringList kSerif = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};

// Keys in lower case.
const QHash<QString, QStringList> &familyTable()
{
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("simsun"), kSong},
        {QStringLiteral("nsimsun"), kSong},
        {QStringLiteral("stsong"), kSong},
        {QStringLiteral("stzhongsong"), kSong},
        {QStringLiteral("simhei"), kHei},
        {QStringLiteral("microsoft yahei"), kHei},
        {QStringLiteral("stxihei"), kHei},
        {QStringLiteral("sthupo"), kHei},
        {QStringLiteral("fzyaoti"), kHei},
        {QStringLiteral("kaiti"), kKai},
        {QStringLiteral("stkaiti"), kKai},
        {QStringLiteral("stxinwei"), kKai},
        {QStringLiteral("stliti"), kKai},
        {QStringLiteral("stxingkai"), kKai},
        {QStringLiteral("fzshuti"), kKai},
        {QStringLiteral("fangsong"), kFangSong},
        {QStringLiteral("stfangsong"), kFangSong},
        {QStringLiteral("arial"), kSans},
        {QStringLiteral("helvetica"), kSans},
        {QStringLiteral("verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("trebuchet ms"), kSans},
        {QStringLiteral("century gothic"), kSans},
        {QStringLiteral("franklin gothic medium"), kSans},
        {QStringLiteral("calibri"), {QStringLiteral("Carlito")}},
        {QStringLiteral("cambria"), {QStringLiteral("Caladea")}},
        {QStringLiteral("times new roman"), kSerif},
        {QStringLiteral("georgia"), kSerif},
        {QStringLiteral("courier new"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
    };
    return table;
}

// The table's stand-ins for a name, or the name itself when it is no table name.
QStringList standIns(const QString &englishName)
{
    const QStringList table = familyTable().value(englishName.toLower());
    return table.isEmpty() ? QStringList{englishName} : table;
}

QStringList installedOnly(const QStringList &wanted)
{
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString &family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive) && !families.contains(family, Qt::CaseInsensitive))
            families.append(family);
    }
    return families;
}

bool showsAll(const QString &family, const QString &text)
{
    // A raw font is the one font file; font metrics would also count the fallback fonts.
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isSpace(c) && !raw.supportsCharacter(c))
            return false;
    }
    return true;
}

} // namespace

QStringList candidateFamilies(const QString &englishName)
{
    return installedOnly(standIns(englishName) + kSong + kHei);
}

QFont watermarkFont(const QString &englishName, const QString &text)
{
    const QStringList candidates = candidateFamilies(englishName);
    QFont font;
    font.setFamilies(candidates);
    // The chosen face's stand-ins first, so that Latin text keeps the face the user chose and
    // only the characters it lacks come from a CJK family.
    const QStringList own = installedOnly(standIns(englishName));
    for (const QString &family : own.isEmpty() ? candidates : own) {
        if (showsAll(family, text)) {
            font.setFamilies({family});
            break;
        }
    }
    // Without shaping, Latin text keeps one glyph per letter (no "fi" ligature glyphs, which
    // would extract as single ligature characters); scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace PdfFontMap
