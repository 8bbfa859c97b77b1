/*
 * Turns a millimetre size into pixels at the seal's own recorded resolution and writes the seal
 * resampled to that size. ScaleSealImageMm asks ScaledSealPixelSize first, so a seal without a
 * resolution, or a size that rounds to zero pixels, throws before anything is read or written.
 * Only then is the picture read, converted, scaled and saved.
 */
#include "sealscale.h"

#include "joberror.h"
#include "pictureio.h"
#include "sealmeasure.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>

namespace SealScale {

namespace {

constexpr double kMmPerInch = 25.4;

int pixelsFor(double mm, float dpi)
{
    // Example: 40 mm at 300 dpi is 40 / 25.4 × 300 = 472.44, which rounds to 472 pixels. At 0 dpi
    // every size gives 0.
    return static_cast<int>(SealMeasure::roundHalfEven(mm / kMmPerInch * dpi));
}

} // namespace

QSize ScaledSealPixelSize(const QString &sealPath, double widthMm, double heightMm)
{
    const SealMeasure::Resolution dpi = SealMeasure::GetImageResolution(sealPath);
    const QSize pixels(pixelsFor(widthMm, dpi.x), pixelsFor(heightMm, dpi.y));
    // This check catches a file that GetImageResolution could not read, since it then reports 0
    // dpi.
    if (pixels.width() <= 0 || pixels.height() <= 0) {
        throw JobError(JobError::Kind::Other, JobError::Subject::Seal, sealPath,
                       QStringLiteral("Invalid dimensions calculated: WidthPixels=%1, HeightPixels=%2")
                           .arg(pixels.width())
                           .arg(pixels.height()));
    }
    return pixels;
}

QString ScaleSealImageMm(const QString &sealPath, double widthMm, double heightMm, const QString &workFolder)
{
    const QSize pixels = ScaledSealPixelSize(sealPath, widthMm, heightMm);
    const QImage seal = PictureIo::readPicture(sealPath, JobError::Subject::Seal);

    // Smooth scaling averages the source pixels when shrinking, as a bicubic filter would; the
    // alpha channel keeps the seal's surroundings transparent.
    QImage scaled = seal.convertToFormat(QImage::Format_ARGB32)
                        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The source resolution is set on the result, so the new pixel count measures about widthMm ×
    // heightMm again.
    scaled.setDotsPerMeterX(seal.dotsPerMeterX());
    scaled.setDotsPerMeterY(seal.dotsPerMeterY());

    // The name is fixed, so each call in the same work folder replaces the previous file.
    const QString path = QDir(workFolder).filePath(QStringLiteral("123321.png"));
    QImageWriter writer(path, "png");
    if (!writer.write(scaled))
        throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Seal, path, writer.errorString());
    return path;
}

} // namespace SealScale
