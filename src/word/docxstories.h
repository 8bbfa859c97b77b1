#pragma once

#include <QHash>
#include <QString>

class DocxPackage;

// Where a .docx package keeps its main document part and the parts that part refers to, found
// through the package's relationships as a word processor finds them.
namespace Word {

struct DocumentPart
{
    int index = -1;              // entry index of the main document part
    QHash<QString, int> targets; // its internal relationships: id → entry index of the part
};

// Throws JobError Damaged (subject WordDocument, no path) when the package has no main document
// part (no Word document), and as DocxPackage::readEntry.
DocumentPart FindDocumentPart(const DocxPackage &package);

} // namespace Word
