// The settings file reader: any bytes as setup.ini. A value written must read back as written,
// whatever the file held before.
#include "fuzzinput.h"

#include "inifile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IniFile settings(WriteFuzzInput(data, size, QStringLiteral("setup.ini")));
    settings.readInteger(QStringLiteral("language"), QStringLiteral("default"), 1);
    settings.readString(QStringLiteral("Home"), QStringLiteral("Address"));
    settings.readSection(QStringLiteral("Recent"));

    // A key as the program writes them: a whole path, with backslashes, a colon and CJK.
    const QString section = QStringLiteral("Recent");
    const QString key = QStringLiteral("C:\\投标\\章.png");
    const QString value = QStringLiteral("1");
    const qsizetype before = settings.readSection(section).size();
    settings.writeString(section, key, value);
    settings.writeString(QStringLiteral("language"), QStringLiteral("default"), QStringLiteral("2"));
    if (settings.readString(section, key) != value
        || settings.readInteger(QStringLiteral("language"), QStringLiteral("default"), 1) != 2)
        std::abort();
    const qsizetype after = settings.readSection(section).size();
    if (after != before && after != before + 1)
        std::abort();
    return 0;
}
