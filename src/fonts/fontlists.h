#pragma once

#include <QStringList>

// The fonts the tool pages' font lists offer, the fonts a watermark can be drawn with: the
// installed families, plus every name of the font table for which the program has installed a
// substitute that is present (so "黑体" or "Arial" are offered where a free font stands in for
// them). Sorted by name.
QStringList availableFontFamilies();
