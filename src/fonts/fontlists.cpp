#include "fontlists.h"

#include "fonttable.h"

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
