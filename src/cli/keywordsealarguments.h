#pragma once

#include "keywordseal.h"
#include "placesealsjob.h"

#include <QCommandLineOption>
#include <QList>

class QCommandLineParser;

// The seals at keywords of pdf-place-seals: --keyword 'A|B' [--keyword-at centre|end]
// [--keyword-offset X:Y].
namespace Cli {

QList<QCommandLineOption> keywordSealOptions();

// --keyword-at and --keyword-offset alone, for a command with a --keyword of its own.
QList<QCommandLineOption> keywordPlacementOptions();

// Where a seal goes for an occurrence, from --keyword-at and --keyword-offset (centred without
// them). Throws UsageError for values that cannot be used, and for either without --keyword.
KeywordSeal::Placement keywordPlacement(const QCommandLineParser &parser);

// One seal for every occurrence of the keywords of --keyword in the PDF's text layer; none
// without --keyword. Throws UsageError for --keyword-at or --keyword-offset that cannot be used,
// and JobError (KeywordNotFound) when no keyword occurs.
QList<PlacedSeal> keywordSeals(const QCommandLineParser &parser, const QString &pdfPath, const QString &sealPath);

} // namespace Cli
