/*
 * Places and draws a faded seal on pictures. PrepareSeal fades a seal once, and LoadSealPicture
 * reads and fades one. DrawSealWatermark finds the spot with SealCorner and draws the seal as
 * given, adding no opacity itself, so the seal it gets must already be prepared.
 * AddWatermarkToImage reads the picture, paints the seal onto it and writes PNG.
 */
#include "sealwatermark.h"

#include "joberror.h"
#include "pictureio.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kMargin = 20;

// Straight-alpha scaling of the seal: colours pass unchanged and each pixel's alpha is
// multiplied by this. It is applied to the seal once, exactly, rather than through
// QPainter::setOpacity, whose 8-bit arithmetic blends an opaque pixel at 75/255 instead of 76/255.
constexpr double kSealOpacity = 0.3;

} // namespace

QPoint SealCorner(QSize picture, QSize seal, SealPosition position)
{
    const int width = picture.width();
    const int height = picture.height();
    const int w = seal.width();
    const int h = seal.height();
    switch (position) {
    case SealPosition::TopLeft:
        return {kMargin, kMargin};
    case SealPosition::TopRight:
        return {width - w - kMargin, kMargin};
    // Centre shares the final return. For a 1000 × 800 picture and a 150 × 150 seal it gives (425,
    // 325); BottomRight gives (830, 630).
    case SealPosition::Centre:
        break;
    case SealPosition::BottomLeft:
        return {kMargin, height - h - kMargin};
    case SealPosition::BottomRight:
        return {width - w - kMargin, height - h - kMargin};
    }
    return {(width - w) / 2, (height - h) / 2};
}

QImage LoadSealPicture(const QString &path)
{
    return PrepareSeal(PictureIo::readPicture(path, JobError::Subject::Seal));
}

QImage PrepareSeal(const QImage &seal)
{
    QImage faded = seal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            // Example: alpha 255 × 0.3 = 76.5, and nearbyint rounds the tie to even, giving 76.
            // Alpha 200 gives 60.
            const int alpha = static_cast<int>(std::nearbyint(qAlpha(line[x]) * kSealOpacity));
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    // The premultiplied conversion comes after the fading, so colours are scaled by the reduced
    // alpha.
    return faded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawSealWatermark(QPainter &painter, QSize picture, const QImage &seal, SealPosition position)
{
    painter.drawImage(SealCorner(picture, seal.size(), position), seal);
}

void AddWatermarkToImage(const QString &ImageFileName, const QImage &seal,
                         const QString &OutputFileName, SealPosition WatermarkPosition)
{
    QImage surface = PictureIo::readSurface(ImageFileName);
    {
        QPainter painter(&surface);
        DrawSealWatermark(painter, surface.size(), seal, WatermarkPosition);
    }
    PictureIo::writeSurface(surface, OutputFileName, "png", -1);
}
