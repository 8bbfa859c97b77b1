/*
 * Places a keyword's seal: a centre taken from the match, moved by the offset in points, then
 * clamped into the page.
 */
#include "keywordseal.h"

#include "keywordsearch.h"

#include <algorithm>

namespace KeywordSeal {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

} // namespace

QPointF topLeft(const KeywordMatch &match, const QSizeF &sealPoints, const Placement &placement)
{
    QPointF centre;
    // End with no lines falls back to the box centre.
    if (placement.anchor == Anchor::End && !match.lines.isEmpty()) {
        const QRectF last = match.lines.constLast();
        centre = QPointF(last.right() + sealPoints.width() / 2, last.center().y());
    } else {
        centre = match.box().center();
    }
    const QPointF corner = centre + placement.offsetMm * kPointsPerMm
                           - QPointF(sealPoints.width() / 2, sealPoints.height() / 2);
    // A seal larger than the page makes room negative, and max 0 pins that side to 0.
    const QSizeF room = match.pageSize - sealPoints;
    return QPointF(std::clamp(corner.x(), 0.0, std::max(0.0, room.width())),
                   std::clamp(corner.y(), 0.0, std::max(0.0, room.height())));
}

} // namespace KeywordSeal
