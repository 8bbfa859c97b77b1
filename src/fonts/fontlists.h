#pragma once

#include <QStringList>

class QComboBox;

// The two font lists of the tool pages. They offer the fonts a watermark can be drawn with:
// the installed families, plus every name of the font table for which the program has
// installed a substitute that is present (so "黑体" or "Arial" are offered where a free font
// stands in for them). Sorted by name.
QStringList availableFontFamilies();

// The PDF font list at start-up: keeps only the fonts of the font table for the language
// (1: its 17 Chinese display names, otherwise its 10 English names), comparing exactly, and
// deletes every other item. Runs once per start.
void filterPdfFontList(QComboBox *list, int language);

// Selects the first item equal to family; false (and no change) when there is none.
bool selectFont(QComboBox *list, const QString &family);
