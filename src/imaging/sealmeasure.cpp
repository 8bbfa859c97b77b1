#include "sealmeasure.h"

#include "pictureio.h"

#include <cmath>

namespace SealMeasure {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kInchesPerMetre = 1000.0 / kMmPerInch;

double lengthMm(double pixels, float dpi)
{
    return dpi > 0 ? pixels / dpi * kMmPerInch : 0.0;
}

} // namespace

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

QSizeF GetImagePixelSize(const QString &path)
{
    const QSize size = PictureIo::shownSize(path);
    if (size.isValid())
        return QSizeF(size);
    // Some formats only know their size once decoded.
    try {
        return QSizeF(PictureIo::readPicture(path).size());
    } catch (const JobError &) {
        return QSizeF(0, 0);
    }
}

Resolution GetImageResolution(const QString &path)
{
    QImage image;
    try {
        image = PictureIo::readPicture(path);
    } catch (const JobError &) {
        return {};
    }
    // Files and Qt keep resolution as whole dots per metre, so a 96 dpi file reads back as
    // 96.012; a value that close to a whole number of dpi is taken as that number.
    const auto dpi = [](int dotsPerMetre) {
        const double perInch = dotsPerMetre / kInchesPerMetre;
        const double whole = std::round(perInch);
        return static_cast<float>(std::abs(perInch - whole) < 0.05 ? whole : perInch);
    };
    return {dpi(image.dotsPerMeterX()), dpi(image.dotsPerMeterY())};
}

QSizeF GetImageSizeMm(const QString &path)
{
    const Resolution dpi = GetImageResolution(path);
    const QSizeF pixels = GetImagePixelSize(path);
    return {roundHalfEven(lengthMm(pixels.width(), dpi.x)), roundHalfEven(lengthMm(pixels.height(), dpi.y))};
}

QSizeF GetStripSizeMm(const QString &resolutionSource, const QString &stripPath)
{
    const Resolution dpi = GetImageResolution(resolutionSource);
    const QSizeF pixels = GetImagePixelSize(stripPath);
    return {lengthMm(pixels.width(), dpi.x), lengthMm(pixels.height(), dpi.y)};
}

} // namespace SealMeasure
