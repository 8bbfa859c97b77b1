#pragma once

#include "crosspagestrips.h"
#include "jobprogress.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The save of the flexible-stamping window: seals placed by hand at points on pages, and the
// cross-page seal, written as a new time-stamped PDF beside the source. The window fills the
// options from its list of placed seals; the command line from its arguments.

struct PlacedSeal
{
    PlacedSeal() = default;
    PlacedSeal(int page_, const QPointF &offset_, const QString &sealPath_, const QSizeF &sizeMm_ = {})
        : page(page_), offset(offset_), sealPath(sealPath_), sizeMm(sizeMm_)
    {
    }

    int page = 1;         // 1 … page count
    QPointF offset;       // the seal's top-left corner, in points right of and below the top-left
                          // corner of the page as it is shown (after /Rotate, inside its CropBox)
    QString sealPath;     // the picture, drawn at sizeMm, or at its size in pixels taken as points
    QSizeF sizeMm;        // empty: the picture's own size in pixels as points
};

struct PlaceSealsOptions
{
    QString pdfPath;            // blanks around it are ignored
    QList<PlacedSeal> seals;    // drawn in this order, later ones over earlier ones
    QString centredSealPath;    // one more seal centred on every page, as the batch button places
                                // it on the page pictures; empty for none
    QString crossPageSealPath;  // the cross-page seal's picture; empty for none
    CrossPageSettings crossPageSettings; // which pages, which edge, how many strips
    QSizeF sealSizeMm;          // of the centred and the cross-page seal; empty: the centred seal at
                                // its pixels as points, the cross-page seal at its resolution
    QString outputFolder;       // empty: the source's folder
    QString outputPath;         // the output file instead of a time-stamped name in outputFolder;
                                // replaced when it exists, never the source
    bool incremental = false;   // a signed or certified source is written as an incremental update
                                // (PdfWatermarkOptions::incremental)
};

struct PlaceSealsResult
{
    QString outputPath;
    QStringList warnings; // what qpdf repaired or skipped in a damaged source
};

// Writes the source with the seals and the cross-page strips drawn over its pages, whole or not
// at all, under the source's name, "_", the time "yyyymmdd_hhnnss" and the source's extension as
// written, in the output folder; numbered when that name is taken (FirstFreeName). Seals are placed where they were shown, also on pages with
// /Rotate or a CropBox, and are not clipped to the page; one seal picture is stored once however
// many seals and strips show it. The cross-page strips follow crossPageSettings (by default the
// half-first rule, flush right, their top on the page's middle line), sized in millimetres from
// the picture's resolution or cut from the picture rescaled to sealSizeMm.
// A centred seal lies at half the page picture's size less half its own, in whole pixels of the
// page rendered at one pixel per point. Reports progress once before the first seal and after
// each page of seals and strips. The source is only
// read. Throws JobError: a PDF or seal picture that cannot be read, a PDF without pages, a seal
// on a page out of range (kind Other), a PDF certified with no changes allowed
// (ChangesForbidden), a signed PDF no incremental update can be appended to when incremental
// (Encrypted, Damaged), an output that cannot be written; nothing is written then.
PlaceSealsResult SaveStampedPdf(const PlaceSealsOptions &options, const JobProgress &progress = {});

// The cross-page strips SaveStampedPdf draws for the seal at sealPath on a PDF of `pages` pages:
// sized sealSizeMm (cut from the picture rescaled to it), or at the picture's resolution when
// empty. The flexible-stamping window paints these. Throws JobError as CrossPageStrips::Plan,
// and as SealScale::ScaledSealPixelSize for a custom size.
QList<CrossPageStrips::PlannedStrip> PlanCrossPageSeal(const QString &sealPath, const QSizeF &sealSizeMm,
                                                       const CrossPageSettings &settings, int pages,
                                                       const QString &pdfPath = {});
