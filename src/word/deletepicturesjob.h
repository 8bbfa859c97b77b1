#pragma once

#include "jobprogress.h"
#include "wordprocessor.h"

#include <QString>

// Delete all pictures: every floating shape (pictures, text boxes, drawings) and every inline
// picture of a Word document's main text. Pictures of headers and footers (a letterhead logo, a
// header watermark) belong to the page layout and stay, as they do in Word.
namespace Word {

struct DeletePicturesOptions
{
    QString documentPath;
    // Empty: the document stays open in the word processor, changed and unsaved, for the user
    // (the window's case). Otherwise a copy is saved there and the document is left unchanged.
    QString saveAs;
};

struct DeletePicturesResult
{
    int floatingShapes = 0;
    int inlinePictures = 0;
};

// Opens the document and deletes the floating shapes from the last to the first, then the
// inline pictures likewise (progress: objects deleted of both counts taken before the first
// deletion; 0 of 0 for a document without any). Throws JobError; what was deleted before a
// failure is brought back first, so an open visible document is left as it was.
DeletePicturesResult DeleteAllPictures(WordProcessor &processor, const DeletePicturesOptions &options,
                                       const JobProgress &progress = {});

} // namespace Word
