#include "pdffontmap.h"

#include "fontsubstitutes.h"

#include <QFontDatabase>
#include <QRawFont>

namespace PdfFontMap {

namespace {

// Noto CJK's embedded subsets map some common characters (一人大日月水火用) to Kangxi radicals,
// so text in it would not extract as typed: the PDF never takes it.
bool extractsAsTyped(const QString &family)
{
    return !family.startsWith(QLatin1String("Noto"), Qt::CaseInsensitive);
}

// The table's stand-ins for a name, or the name itself when it is no table name.
QStringList standIns(const QString &englishName)
{
    QStringList families = FontStandIns(englishName);
    families.removeIf([](const QString &family) { return !extractsAsTyped(family); });
    return families.isEmpty() ? QStringList{englishName} : families;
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
    return installedOnly(standIns(englishName) + standIns(QStringLiteral("SimSun")) + standIns(QStringLiteral("SimHei")));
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
