#pragma once

#include "sealposition.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

// The seal watermark of one picture: a seal picture drawn at its own pixel size, at 30 % of
// its own opacity, at one of five positions 20 pixels from the picture's edges.

// Top-left corner of a seal of size seal on a picture of size picture at a position. Halves
// truncate toward zero; coordinates may be negative when the seal is larger.
QPoint SealCorner(QSize picture, QSize seal, SealPosition position);

// The seal as it is drawn: every pixel's alpha multiplied by 0.3 (rounded to nearest), red,
// green and blue unchanged, in premultiplied form ready to be drawn many times.
QImage PrepareSeal(const QImage &seal);

// The seal picture read from path as it is shown and prepared. Throws JobError about the seal
// as PictureIo::readPicture does.
QImage LoadSealPicture(const QString &path);

// Draws a prepared seal at a position on a picture of the given size with painter, whose
// coordinates are the picture's pixels (the picture itself, or a scaled copy).
void DrawSealWatermark(QPainter &painter, QSize picture, const QImage &seal, SealPosition position);

// Draws a prepared seal (PrepareSeal, LoadSealPicture) over the picture ImageFileName and writes the result to OutputFileName as PNG
// whatever its extension (a picture named .jpg gets PNG content). Throws JobError (PictureUnreadable,
// CannotWrite) when the picture cannot be read or the output cannot be written; the output is then left as it was.
// Only reads ImageFileName. Safe to call from several threads at once with the same seal.
void AddWatermarkToImage(const QString &ImageFileName, const QImage &seal,
                         const QString &OutputFileName, SealPosition WatermarkPosition);
