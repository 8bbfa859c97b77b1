#pragma once

#include "wordprocessor.h"

#include <QString>

// Continuous page numbers: a bid assembled from many files has numbers that restart in every
// section; this gives every page one centred number, running on across the section breaks.
namespace Word {

struct RenumberPagesOptions
{
    QString documentPath;
    // Empty: the document stays open in the word processor, changed and unsaved, for the user
    // (the window's case). Otherwise a copy is saved there and the document is left unchanged.
    QString saveAs;
};

struct RenumberPagesResult
{
    int sections = 0;
    int pages = 0; // pages of the renumbered document, each now with its number
};

// Opens the document, empties the footers of every section, then puts one centred page number
// into the footers of every section with numbering running on. Throws JobError; what was
// changed before a failure is taken back first, so an open visible document is left as it was.
RenumberPagesResult RenumberPagesContinuously(WordProcessor &processor, const RenumberPagesOptions &options);

} // namespace Word
