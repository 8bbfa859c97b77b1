#pragma once

#include "sealstrips.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// Where a cross-page seal goes: which pages carry a strip, at which edge, where along it, and how
// the pages are grouped into whole seals. One record for every job and window; the default
// record gives the cross-page seal the tools have always made (every page, right edge, strip top
// on the middle line, groups of six).

enum class CrossPagePages { All, Odd, Even, List };
enum class CrossPageEdge { Right, Left, Top, Bottom };

struct CrossPageSettings
{
    CrossPagePages pages = CrossPagePages::All;
    QString pageList;                 // with List: "1-3,7,10-", the file's own page numbers
    int skip = 0;                     // the first pages left clean; applied before the choice
    CrossPageEdge edge = CrossPageEdge::Right;
    std::optional<double> atPercent;  // along the edge, 0 = top or left end, 100 = the other end;
                                      // none: at the right and left edges the strip's top on the
                                      // middle line, at the top and bottom edges centred
    int maxStrips = 0;                // pages per whole seal at most; 0: groups of six
    double minStripMm = 0;            // no strip narrower; 0: no minimum

    bool operator==(const CrossPageSettings &other) const = default;
};

namespace CrossPagePlan {

// The strips run across the edge: columns of the seal for the right and left edges, rows for
// the top and bottom edges.
bool cutsRows(CrossPageEdge edge);

// The pages of a document of pageCount pages that carry a strip, in page order: the first `skip`
// pages dropped, then the choice of all, odd, even or the list. Pages of the list past the end
// are left out. Throws JobError Other for a list that cannot be read (parsePageList) and
// PagesMissing about pdfPath (detail: the first page it would need) when no page is left.
QList<int> chosenPages(const CrossPageSettings &settings, int pageCount, const QString &pdfPath = {});

// The pages of a list like "1-3,7,10-" (blanks allowed, "10-" runs to lastPage), sorted, each
// once. Empty when the text is not such a list or names page 0.
std::optional<QList<int>> parsePageList(const QString &text, int lastPage);

struct Strip
{
    int page = 0;             // 1 … page count
    SealStrips::Span span;    // across the cut, in pixels of the seal as cut
    int group = 0;            // which whole seal, from 0
};

struct Plan
{
    QList<Strip> strips;      // one per chosen page, in page order
    QList<int> groupSizes;    // pages of each whole seal, in stacking order
};

// The strips of a seal cutLength pixels across the cut (its width for the right and left edges,
// its height for the others), mmPerPixel millimetres each, on the chosen pages.
//
// Grouping: without a maximum, the design's: one seal on up to six pages, halved first (the top
// sheet carries half the seal, the rest cut evenly); from seven pages groups of six and the
// remaining pages one seal cut evenly. With a maximum N, consecutive groups of N (the last one
// smaller), each one seal halved first. A minimum strip width lowers the group size until every
// strip is wide enough; without a maximum the design's grouping stays when it already is.
//
// Which page carries which part: the chosen pages stacked face up as printed, the first on top
// (for even pages, the backs of a double-sided print, the stack is turned over and the last is
// on top), and fanned at the edge so each sheet lies further out than the one above. The top
// sheet carries the part of the seal farthest from the edge, each sheet below the next part
// towards the edge; so the fanned edge shows the seal upright and not mirrored.
//
// Throws JobError as chosenPages does, StripsTooNarrow (detail: "MIN NEEDED", millimetres) when
// the minimum cannot be met even by two pages per seal, and SealTooNarrow when a strip would be
// under one pixel. pdfPath and sealPath only name the files in those errors.
Plan make(const CrossPageSettings &settings, int pageCount, int cutLength, double mmPerPixel,
          const QString &pdfPath = {}, const QString &sealPath = {});

// The part of the seal picture (pixelSize) that a strip shows, in its pixels; cutLength is the
// seal's length across the cut as it was cut (larger for a seal rescaled up).
QRectF sourceRegion(CrossPageEdge edge, const SealStrips::Span &span, int cutLength, const QSizeF &pixelSize);

// The strip's box on a page of pageSize (any unit, lower-left origin, y upwards), stripSize in
// the same unit: flush with the edge, at settings.atPercent along it (the strip kept inside the
// page) or at the default place.
QRectF placement(const CrossPageSettings &settings, const QSizeF &pageSize, const QSizeF &stripSize);

} // namespace CrossPagePlan
