#pragma once

#include <QSize>
#include <QString>

// Rescaling a seal picture to a size in millimetres at its own resolution.
namespace SealScale {

// The pixel size a seal gets for widthMm × heightMm at its own resolution (rounded to nearest,
// ties to even). Throws JobError of kind Other "Invalid dimensions calculated: WidthPixels=%d,
// HeightPixels=%d" when either is not above 0 (also for a picture without a resolution or one
// that cannot be read).
QSize ScaledSealPixelSize(const QString &sealPath, double widthMm, double heightMm);

// Writes the seal rescaled to widthMm × heightMm (high-quality smooth scaling onto a transparent
// surface) as "123321.png" in workFolder, overwriting an earlier one, and returns its path.
// The file keeps the seal's resolution, so it measures widthMm × heightMm again (within a
// pixel) and strips cut from it keep their true widths. Throws the error of ScaledSealPixelSize,
// or JobError PictureUnreadable / CannotWrite when the seal cannot be read or the result cannot
// be written.
QString ScaleSealImageMm(const QString &sealPath, double widthMm, double heightMm, const QString &workFolder);

} // namespace SealScale
