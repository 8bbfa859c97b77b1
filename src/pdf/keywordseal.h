#pragma once

#include <QPointF>
#include <QSizeF>

struct KeywordMatch;

// Where a seal goes for an occurrence of a keyword in a PDF.
namespace KeywordSeal {

enum class Anchor {
    Centre, // the seal's centre on the centre of the keyword's box
    End,    // the seal's left edge at the keyword's right end, vertically centred on its last line
};

struct Placement
{
    Anchor anchor = Anchor::Centre;
    QPointF offsetMm; // then moved this far, x to the right and y down, in millimetres
};

// The seal's top-left corner, in points right of and below the top-left corner of the page as
// shown, for a seal of sealPoints. The seal keeps inside the page: moved back in where it would
// stick out, and to the page's top-left corner where it is larger than the page.
QPointF topLeft(const KeywordMatch &match, const QSizeF &sealPoints, const Placement &placement);

} // namespace KeywordSeal
