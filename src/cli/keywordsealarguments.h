#pragma once

#include "placesealsjob.h"

#include <QCommandLineOption>
#include <QList>

class QCommandLineParser;

// The seals at keywords of pdf-place-seals: --keyword 'A|B' [--keyword-at centre|end]
// [--keyword-offset X:Y].
namespace Cli {

QList<QCommandLineOption> keywordSealOptions();

// One seal for every occurrence of the keywords of --keyword in the PDF's text layer; none
// without --keyword. Throws UsageError for --keyword-at or --keyword-offset that cannot be used,
// and JobError (KeywordNotFound) when no keyword occurs.
QList<PlacedSeal> keywordSeals(const QCommandLineParser &parser, const QString &pdfPath, const QString &sealPath);

} // namespace Cli
