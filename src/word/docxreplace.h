#pragma once

#include "replacekeywords.h"

#include <QList>
#include <QString>

// One document of the batch find and replace, done on its .docx package without a word
// processor: the pairs are replaced in the main text and in every header and footer a section
// refers to (see FindDocumentPart, ReplaceInStory), and the copy is the source package with only the
// edited parts' data changed; a document without any match is copied byte for byte. The source
// is only read, so a lock file or another program holding it open does not matter.
namespace Word {

// Writes the copy to target, whole or not at all; true when some keyword matched. Throws
// JobError (subject WordDocument) naming source: NotFound, CannotOpen, NeedsPassword (a package
// encrypted with a password to open), Damaged (no ZIP package, no Word document, a story part
// that is no well-formed XML), UnsafePackage (see DocxPackage); CannotWrite naming target.
bool ReplaceInDocx(const QString &source, const QString &target, const QList<ReplacePair> &pairs);

} // namespace Word
