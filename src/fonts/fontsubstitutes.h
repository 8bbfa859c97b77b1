#pragma once

#include <QStringList>

// The Windows font families that the program names (the Chinese fonts of the font table, Tahoma,
// Arial, ...) are not installed on Linux. This maps each of them to free fonts of similar design,
// so Qt picks a Song face for 宋体, a Hei face for 黑体 and so on instead of whatever the locale
// happens to prefer. Safe to call more than once; call it before the first window is created.
void InstallFontSubstitutes();

// The free look-alikes of a Windows family (English or Chinese name, any case), best first,
// whether installed or not, without the Chinese fallback the window adds after a Latin family;
// none for a family the map does not know. The one map of the
// program: the window's fonts, the picture watermarks and the PDF text all read it.
QStringList FontStandIns(const QString &windowsFamily);
