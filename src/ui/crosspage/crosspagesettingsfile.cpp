/*
 * Reads and writes the CrossPage section of an IniFile. Enum values are stored as the lowercase
 * words at the same index of kPages and kEdges, and numbers as text. read keeps the
 * default-constructed value for any key that is missing, unknown, unparsable or out of range.
 */
#include "crosspagesettingsfile.h"

#include "inifile.h"

#include <cmath>

namespace CrossPageSettingsFile {

namespace {

const QString kSection = QStringLiteral("CrossPage");

// read and write both index these lists by the enum's value, so their order is the enums' order.
const QStringList kPages = {QStringLiteral("all"), QStringLiteral("odd"), QStringLiteral("even"), QStringLiteral("list")};
const QStringList kEdges = {QStringLiteral("right"), QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("bottom")};

// A number of the key within lowest … highest, else nothing.
std::optional<double> number(const IniFile &file, const QString &key, double lowest, double highest)
{
    bool ok = false;
    const double value = file.readString(kSection, key).toDouble(&ok);
    // A NaN fails both range comparisons and would pass them without the finiteness check.
    if (!ok || !std::isfinite(value) || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

CrossPageSettings read(const IniFile &file)
{
    CrossPageSettings settings;
    // Matching ignores case, and an unknown word gives −1, which the test below rejects.
    const qsizetype pages = kPages.indexOf(file.readString(kSection, QStringLiteral("Pages")).toLower());
    const QString list = file.readString(kSection, QStringLiteral("PageList"));
    // Index 0 and unknown words leave the default in place. List, at index 3, is taken only with a
    // PageList that parses; otherwise both pages and pageList stay as default-constructed.
    if (pages > 0 && (pages != 3 || CrossPagePlan::parsePageList(list, 1))) {
        settings.pages = static_cast<CrossPagePages>(pages);
        if (settings.pages == CrossPagePages::List)
            settings.pageList = list;
    }
    // Negative counts become 0, and a missing key reads as 0.
    settings.skip = std::max(0, file.readInteger(kSection, QStringLiteral("Skip"), 0));
    const qsizetype edge = kEdges.indexOf(file.readString(kSection, QStringLiteral("Edge")).toLower());
    if (edge > 0)
        settings.edge = static_cast<CrossPageEdge>(edge);
    settings.atPercent = number(file, QStringLiteral("At"), 0, 100);
    settings.maxStrips = std::max(0, file.readInteger(kSection, QStringLiteral("MaxStrips"), 0));
    settings.minStripMm = number(file, QStringLiteral("MinStripMm"), 0, 1000).value_or(0);
    return settings;
}

void write(IniFile &file, const CrossPageSettings &settings)
{
    file.writeString(kSection, QStringLiteral("Pages"), kPages.at(static_cast<int>(settings.pages)));
    // Written for every mode, but read uses it only when Pages is list.
    file.writeString(kSection, QStringLiteral("PageList"), settings.pageList);
    file.writeString(kSection, QStringLiteral("Skip"), QString::number(settings.skip));
    file.writeString(kSection, QStringLiteral("Edge"), kEdges.at(static_cast<int>(settings.edge)));
    // No place is written as an empty value, which read turns back into an empty optional.
    file.writeString(kSection, QStringLiteral("At"), settings.atPercent ? QString::number(*settings.atPercent) : QString());
    file.writeString(kSection, QStringLiteral("MaxStrips"), QString::number(settings.maxStrips));
    file.writeString(kSection, QStringLiteral("MinStripMm"), QString::number(settings.minStripMm));
}

} // namespace CrossPageSettingsFile
