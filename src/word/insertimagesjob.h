#pragma once

#include "jobprogress.h"
#include "wordprocessor.h"

#include <QString>
#include <QStringList>

namespace Word {

// The Word step of PDF to images: a new document with the pictures in list order, each an inline
// picture (scaled down to the text area when larger) followed by a paragraph break, so they are
// embedded in it. With saveAs empty the document stays open for the user (visible processor);
// otherwise it is saved there. Throws JobError at the first picture that cannot be added.
// Progress: pictures added of all pictures.
void InsertImagesIntoWord(WordProcessor &processor, const QStringList &pictures,
                          const JobProgress &progress = {}, const QString &saveAs = {});

} // namespace Word
