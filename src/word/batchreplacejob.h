#pragma once

#include "joberror.h"
#include "jobprogress.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Batch find and replace over the .docx files of one folder: each document gets the keyword
// pairs replaced in its main text, headers and footers and is saved under its own name into a
// new folder inside the source folder, with Log.txt there saying what changed. The sources are
// only read. No word processor takes part: each copy is the source package with only the text
// of those stories edited (ReplaceInDocx), so everything else in it stays as the user had it.
namespace Word {

struct BatchReplaceOptions
{
    QString folder;
    // The keywords and their replacements as typed, separated by "|" (see KeywordPairs); both
    // lists must have the same length.
    QString findText;
    QString replaceText;
    // Names the output folder; the moment the job starts when not set.
    QDateTime startedAt;
};

struct BatchReplaceResult
{
    QString outputFolder;
    QString logPath;
    int fileCount = 0;      // documents found, failed ones included
    QStringList replaced;   // source paths of documents where some keyword matched, in order
    QStringList unchanged;  // source paths of documents saved without any match
    JobFailures failures;   // documents that could not be read or saved, with why
    bool cancelled = false; // stopped by the user; the documents not listed were not tried
};

// Runs the batch; progress counts documents. Every document is tried: one that fails (damaged,
// protected by a password, no Word document, its copy not writable) is listed in the result's
// failures and in the log, and the batch goes on. Throws JobError before anything is written
// when the lists differ in length (Other; callers check with KeywordPairs first) or the folder
// does not exist (NotFound); afterwards when the output folder cannot be made
// (CannotCreateFolder) or the log cannot be written (CannotWrite); and what progress throws. When
// progress throws Cancelled, the log of the documents done so far is written first.
BatchReplaceResult BatchReplaceInFolder(const BatchReplaceOptions &options, const JobProgress &progress = {});

} // namespace Word
