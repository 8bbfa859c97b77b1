#pragma once

#include <QList>

#include <optional>

// Where a whole seal goes on a page or a picture, for every job that places one: the PDF stamp,
// the picture watermark and the seal on every page of a Word document. Each job measures the
// place its own way (flush with the PDF page, 20 pixels in on a picture, inside a Word page's
// margins); the five places are the same.
enum class SealPosition { TopLeft, TopRight, Centre, BottomLeft, BottomRight };

// The five places in the order of every page's position buttons and of the command line's
// position names.
inline const QList<SealPosition> &SealPositionsInOrder()
{
    static const QList<SealPosition> positions = {SealPosition::TopLeft, SealPosition::TopRight, SealPosition::Centre,
                                                   SealPosition::BottomLeft, SealPosition::BottomRight};
    return positions;
}

// The place at index of SealPositionsInOrder(); none outside 0 … 4.
inline std::optional<SealPosition> SealPositionAt(qsizetype index)
{
    if (index < 0 || index >= SealPositionsInOrder().size())
        return std::nullopt;
    return SealPositionsInOrder().at(index);
}
