#pragma once

#include "batchreplacejob.h"

#include <QByteArray>

// Log.txt of the batch find and replace: the counts, the keywords as typed, the documents with
// replacements, those without, and, when some failed, those with why. UTF-8 without a byte-order
// mark, CR LF after every line. Its texts are Chinese whatever the interface language.
namespace Word {

QByteArray ReplaceLogText(const BatchReplaceOptions &options, const BatchReplaceResult &result);

// Writes the log whole or not at all; throws JobError CannotWrite.
void WriteReplaceLog(const QString &path, const QByteArray &text);

// Why a document failed, in the log's words; the document's path is not repeated.
QString ReplaceFailureReason(const JobError &error);

} // namespace Word
