#pragma once

#include "joberror.h"
#include "jobprogress.h"
#include "wordprocessor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Batch find and replace over the .docx files of one folder: each document gets the keyword
// pairs replaced in its main text, headers and footers and is saved under its own name into a
// new folder inside the source folder, with Log.txt there saying what changed. The sources are
// only read. The job works on a hidden word processor of its own with a private profile, never
// one that shows the user's documents.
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
    // The word processor's memory grows with every document it has opened: a fresh one takes
    // over after this many documents.
    int documentsPerOffice = 30;
    // The word processor's private profile; empty: a new temporary folder for this run only.
    QString profileFolder;
    // How long to wait for a started word processor to answer.
    int officeStartTimeoutMs = 60000;
    // Called about every 50 ms while a word processor starts or ends (see ConnectOptions).
    std::function<void()> whileWaiting;
};

// Starts a word processor (ConnectWordProcessor for this platform's backend); the job starts a
// fresh one when the old one has gone.
using ConnectFunction = std::function<std::unique_ptr<WordProcessor>(const ConnectOptions &)>;

struct BatchReplaceResult
{
    QString outputFolder;
    QString logPath;
    int fileCount = 0;      // documents found, failed ones included
    QStringList replaced;   // source paths of documents where some keyword matched, in order
    QStringList unchanged;  // source paths of documents saved without any match
    JobFailures failures;   // documents that could not be opened, searched or saved, with why
};

// Runs the batch; progress counts documents. Every document is tried: one that fails (damaged,
// in use, the word processor ending while on it) is listed in the result's failures and in the
// log, a fresh word processor is started when the old one has gone, and the batch goes on.
// Throws JobError before anything is written when the lists differ in length (Other; callers
// check with KeywordPairs first), the folder does not exist (NotFound) or no word processor
// starts (OfficeUnavailable); afterwards when the output folder cannot be made
// (CannotCreateFolder) or the log cannot be written (CannotWrite).
BatchReplaceResult BatchReplaceInFolder(const BatchReplaceOptions &options, const ConnectFunction &connect,
                                        const JobProgress &progress = {});

} // namespace Word
