#pragma once

#include <QColor>
#include <QString>

// Colours as the watermark jobs pass them on: a colour list may hand out palette-based colours,
// so the jobs put every chosen colour through text and back to get a plain RGB colour.

// "#rrggbb" with two lower-case hexadecimal digits per channel; the alpha channel is dropped.
QString ColorToHtml(const QColor &color);

// The colour of "#rrggbb" (the '#' is optional), opaque. Text that is not six hexadecimal
// digits gives an invalid QColor.
QColor HtmlToColor(const QString &html);
