#pragma once

#include "crosspageplan.h"
#include "sealmeasure.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

class PdfDocument;

// The cross-page seal as the saved PDFs carry it: the seal cut as CrossPagePlan plans it, each
// strip flush with its edge of its page. Every strip is a region of the one seal image of the
// document, so the file stores the seal once.
namespace CrossPageStrips {

// What one page carries: a part of the seal picture and its size on the page.
struct PlannedStrip
{
    int page = 0;
    QRectF region;  // in pixels of the seal picture as it is
    QSizeF sizeMm;  // as drawn on the page
};

// The strips of a seal picture of `pixels` at resolution dpi on a document of `pages` pages.
// cutSize is the size in pixels the seal is cut at: its own size, or the size of the seal
// rescaled to a custom size, whose strips are the same parts of the picture stretched. Across
// the cut a strip measures its pixels at the picture's resolution (0 when it has none); along
// it, sealMm (the seal's height for the right and left edges, its width for the others). Throws
// JobError as CrossPagePlan::make does; pdfPath and sealPath name the files in those errors.
// Pure: the flexible-stamping window paints what this plans, the saves draw it.
QList<PlannedStrip> Plan(const QSizeF &pixels, const SealMeasure::Resolution &dpi, const QSize &cutSize,
                         const QSizeF &sealMm, const CrossPageSettings &settings, int pages, const QString &pdfPath,
                         const QString &sealPath);

struct PageStrip
{
    int imageId = 0;
    QSizeF sizeMm;
};

// The planned strips of the picture at sealPath added as regions of the seal image sealId, by
// page number.
QHash<int, PageStrip> Add(PdfDocument &document, int sealId, const QString &sealPath, const QSize &cutSize,
                          const QSizeF &sealMm, const CrossPageSettings &settings, int pages, const QString &pdfPath);

// Draws the strip on the selected page where the settings place it.
void Draw(PdfDocument &document, const CrossPageSettings &settings, const PageStrip &strip);

} // namespace CrossPageStrips
