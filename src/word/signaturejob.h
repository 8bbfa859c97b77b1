#pragma once

#include "jobprogress.h"
#include "wordprocessor.h"

#include <QList>
#include <QString>

// Signature after keyword: a signature picture floating in front of the text right after every
// occurrence of a keyword, 10 points lower than an inline picture there would stand.
namespace Word {

struct SignatureJobOptions
{
    QString documentPath;
    QString picturePath;
    QString keyword; // searched as one literal text, "|" included
    // On: the picture's own size; off: 41 points high and as wide as the picture's proportions
    // give (Word's result of setting the width to 100, then the height to 41).
    bool originalSize = true;
    // As for the seal job: empty leaves the changed document open for the user, otherwise a copy
    // is saved there (only when the keyword occurs).
    QString saveAs;
};

struct SignatureJobResult
{
    // The page of the end of each occurrence that got a picture, in document order; empty when
    // the keyword does not occur (then nothing is changed or saved).
    QList<int> pages;
};

// Opens the document in the processor and inserts the picture after every occurrence of the
// keyword. Throws JobError; the pictures already added are taken back first, so an open visible
// document is left as it was. Progress: pictures added of the occurrences found. Pages are counted
// from 1 at the first printed page (PagesAndPictures).
SignatureJobResult InsertSignatures(WordProcessor &processor, const SignatureJobOptions &options,
                                    const JobProgress &progress = {});

} // namespace Word
