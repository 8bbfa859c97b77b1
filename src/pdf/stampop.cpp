/*
 * Derives two values from a stamp drawing: the centre of its rotated box, and a text key that
 * drawings looking alike share.
 */
#include "stampop.h"

#include <QtMath>

QPointF StampOp::centre() const
{
    const double theta = qDegreesToRadians(angle);
    // Absolute values give the same bounds for angle and −angle. For example, a 100 × 20 box at
    // 90° has bounds 20 × 100, so its centre is origin + (10, 50).
    const double c = std::abs(std::cos(theta));
    const double s = std::abs(std::sin(theta));
    const double boundsWidth = c * size.width() + s * size.height();
    const double boundsHeight = c * size.height() + s * size.width();
    return origin + QPointF(boundsWidth / 2, boundsHeight / 2);
}

QString StampOp::key() const
{
    // Seventeen significant digits write each double exactly, so only drawings with identical
    // numbers get equal keys.
    const auto num = [](double value) { return QString::number(value, 'g', 17); };
    QString key = QStringList{num(origin.x()), num(origin.y()), num(size.width()), num(size.height()), num(angle)}.join(u',');
    if (kind == Kind::Text)
        return QStringLiteral("T|%1|%2|%3|%4").arg(key, font.key(), color.name(QColor::HexArgb), text);
    // The image part of the key is the QImage's cache key, so pixels alone do not decide the
    // match.
    return QStringLiteral("I|%1|%2|%3,%4,%5,%6")
        .arg(key)
        .arg(image.cacheKey())
        .arg(num(source.x()), num(source.y()), num(source.width()), num(source.height()));
}
