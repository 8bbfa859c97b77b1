#pragma once

#include <QSizeF>
#include <QString>

// Measuring seal pictures in pixels, dots per inch and millimetres (25.4 mm per inch). A picture
// that cannot be read measures 0 × 0 pixels and 0 dpi; nothing here throws.
namespace SealMeasure {

struct Resolution
{
    float x = 0; // dots per inch, horizontal
    float y = 0; // dots per inch, vertical
};

// Width and height in pixels.
QSizeF GetImagePixelSize(const QString &path);

// Horizontal and vertical resolution in dots per inch, as the file records it.
Resolution GetImageResolution(const QString &path);

// Size in whole millimetres (rounded to nearest, ties to even); a direction whose resolution is
// not above 0 measures 0 mm.
QSizeF GetImageSizeMm(const QString &path);

// Size of the strip file in millimetres at the resolution of resolutionSource, not rounded.
QSizeF GetStripSizeMm(const QString &resolutionSource, const QString &stripPath);

// Rounds to the nearest whole number, a tie going to the even one.
double roundHalfEven(double value);

} // namespace SealMeasure
