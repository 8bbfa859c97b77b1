#pragma once

// The Windows font families that the program names (the Chinese fonts of the font table, Tahoma,
// Arial, ...) are not installed on Linux. This maps each of them to free fonts of similar design,
// so Qt picks a Song face for 宋体, a Hei face for 黑体 and so on instead of whatever the locale
// happens to prefer. Safe to call more than once; call it before the first window is created.
void InstallFontSubstitutes();
