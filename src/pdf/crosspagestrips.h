#pragma once

#include "sealstrips.h"

#include <QList>
#include <QString>

class PdfDocument;

// The cross-page seal as the saved PDFs carry it: the seal cut by the half-first rule, strip k
// flush with the right edge of page k, its top edge on the page's horizontal middle line. Every
// strip is a region of the one seal image of the document, so the file stores the seal once.
namespace CrossPageStrips {

// The strips for a document of `pages` pages from the seal image sealId, added from the picture
// at sealPath. cutWidth is the width in pixels the seal is cut at: its own width, or the width
// of the seal rescaled to a custom size, whose strips are the same columns of the picture
// stretched. Widths are in millimetres at the picture's horizontal resolution (0 when it has
// none). Throws JobError SealTooNarrow when the seal is too narrow for a strip on every page.
QList<SealStrips::SealStrip> Add(PdfDocument &document, int sealId, const QString &sealPath, int cutWidth, int pages);

// Draws the strip on the selected page, heightMm high.
void Draw(PdfDocument &document, const SealStrips::SealStrip &strip, double heightMm);

} // namespace CrossPageStrips
