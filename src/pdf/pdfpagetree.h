#pragma once

#include <QString>

// QtPdf (PDFium) never returns from opening some PDFs whose page tree leads back to one of its
// own nodes (a /Kids entry naming an ancestor): it walks the loop at full load for as long as
// one cares to wait. qpdf walks the tree keeping the nodes it has seen and stops at the loop, as
// the stamping job does when it opens such a file. Every file goes through here before it is
// handed to QtPdf.
namespace PdfPageTree {

// qpdf's reason when the page tree of the PDF at path cannot be walked (a loop); empty when it
// can, and also when qpdf cannot read the file for another reason: QtPdf decides about those,
// as it shows some files qpdf cannot repair.
QString brokenTree(const QString &path);

// Throws JobError Damaged naming path, with brokenTree(path) as the detail, when that is not
// empty: the same error the stamping job gives for the file.
void requireWalkable(const QString &path);

} // namespace PdfPageTree
