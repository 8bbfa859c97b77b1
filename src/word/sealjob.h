#pragma once

#include "jobprogress.h"
#include "pagesandpictures.h"
#include "sealposition.h"
#include "wordprocessor.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

// Seal on every page: one floating seal picture per page of a Word document, at one of five
// places of the page's text area, optionally turned by a random angle.
namespace Word {

struct SealJobOptions
{
    QString documentPath;
    QString picturePath;
    // Seal size in points; none: the picture's size in pixels taken as points.
    std::optional<QSizeF> customSize;
    SealPosition position = SealPosition::Centre;
    bool randomRotation = true;
    // Empty: the document stays open in the word processor, changed and unsaved, for the user
    // (the window's case). Otherwise a copy is saved there and the document is left unchanged.
    QString saveAs;
};

struct SealJobResult
{
    // Pages stamped: the printed pages of the document as laid out after stamping (blank pages
    // the word processor inserts on its own are not printed and get no seal), every page
    // carrying exactly one seal.
    int count = 0;
};

// Where the seal's top-left corner goes relative to the text area of a page, from that page's
// set-up taken in whole points (rounded to nearest, ties to even) and the seal size.
QPointF SealPlacement(const PageSetup &setup, const QSizeF &seal, SealPosition position);

// Opens the document in the processor and adds the seal on every printed page, placed by that
// page's own set-up (progress: pages done of the page count taken before the first page, then
// once more with the final count), checks each page of the layout after stamping and mends what
// moved. Throws JobError; the seals already added are taken back first, so an open visible
// document is left as it was. The picture is checked before the document is opened.
SealJobResult SealEveryPage(WordProcessor &processor, const SealJobOptions &options,
                            const JobProgress &progress = {});

} // namespace Word
