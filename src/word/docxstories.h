#pragma once

#include <QList>

class DocxPackage;

// Which parts of a .docx package hold the stories the batch find and replace edits: the main
// document part, and every header and footer part that a section of it refers to, each once.
// Other parts (footnotes, endnotes, comments, glossary) are not among them.
namespace Word {

struct StoryParts
{
    int document = -1;            // entry index of the main document part
    QList<int> headersAndFooters; // entry indices, in the order sections first refer to them
};

// Follows the package's relationships from its root to the main document and from there to the
// parts its sections name. Throws JobError Damaged (subject WordDocument, no path) when the
// package is no Word document (no main document part, or one that is not WordprocessingML),
// and as DocxPackage::readEntry.
StoryParts FindStoryParts(const DocxPackage &package);

} // namespace Word
