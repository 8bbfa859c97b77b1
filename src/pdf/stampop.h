#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

// One drawing of a stamp in view space (points from the lower-left corner of the page as shown,
// y upwards): a line of text or a picture, in an unrotated box of size × angle. The rotated box
// is placed so that its bounding box has its lower-left corner at `origin`; at angle 0 that is
// the box's own corner.
struct StampOp
{
    enum class Kind { Text, Image };

    Kind kind = Kind::Text;
    QPointF origin;
    QSizeF size;
    double angle = 0; // degrees, counter-clockwise

    QString text;     // Text: one line, drawn from the box's left edge on the baseline
    QFont font;       //   with its point size set
    QColor color;

    QImage image;     // Image: the picture (one QImage per picture, so PDF output stores it once)
    QRectF source;    //   the part of it in pixels that fills the box

    // Centre of the rotated box.
    QPointF centre() const;

    // Equal for drawings that look the same, so equal drawings are made once and shared.
    QString key() const;
};
