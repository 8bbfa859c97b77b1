#include "fontlists.h"

#include "fonttable.h"
#include "uilanguage.h"

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>

QStringList availableFontFamilies()
{
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString &family : installed) {
        if (!QFontDatabase::isPrivateFamily(family))
            families.append(family);
    }
    // Substitution keys are stored in lower case, so the names to offer come from the font
    // table, whose spelling the lists must show.
    QStringList candidates = chineseFontDisplayNames() + englishFontNames();
    for (const FontTableRow &row : chineseFontRows())
        candidates.append(row.englishName);
    for (const QString &name : std::as_const(candidates)) {
        if (families.contains(name))
            continue;
        const QStringList substitutes = QFont::substitutes(name);
        for (const QString &substitute : substitutes) {
            if (installed.contains(substitute, Qt::CaseInsensitive)) {
                families.append(name);
                break;
            }
        }
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

void filterPdfFontList(QComboBox *list, int language)
{
    const QStringList keep = language == UiLanguage::kChinese ? chineseFontDisplayNames() : englishFontNames();
    for (int i = list->count() - 1; i >= 0; --i) {
        if (!keep.contains(list->itemText(i), Qt::CaseSensitive))
            list->removeItem(i);
    }
}

bool selectFont(QComboBox *list, const QString &family)
{
    const int index = list->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}
