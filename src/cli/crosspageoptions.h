#pragma once

#include "crosspageplan.h"

#include <QCommandLineParser>
#include <QSizeF>

// The cross-page seal's settings as pdf-watermark and pdf-place-seals read them: --cross-page-pages,
// --cross-page-skip, --cross-page-edge, --cross-page-at, --cross-page-max, --cross-page-min-mm.
// Unset, they give the default record.
namespace Cli {

void addCrossPageOptions(QCommandLineParser &parser);

// Throws UsageError for a value the settings cannot take.
CrossPageSettings crossPageSettings(const QCommandLineParser &parser);

// "W:H" in millimetres, each above 0 and at most 1000, fractions allowed ("39.5:40").
QSizeF sealMillimetres(const QString &value, const QString &option);

} // namespace Cli
