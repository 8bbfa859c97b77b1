#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reading a picture into a drawing surface and writing a surface whole or not at all; shared by
// the text and seal watermarks.
namespace PictureIo {

// The picture as a 32-bit drawing surface: premultiplied ARGB when the picture has an alpha
// channel, else RGB32. This is the same as clearing a premultiplied surface to transparent and
// drawing the whole picture onto it at its own size (no interpolation happens at 1:1), minus
// the cost of a second full-size surface. The picture's content decides how it is decoded, not
// its extension. Throws JobError PictureUnreadable (the reader's message as detail) when it
// cannot be read.
QImage readSurface(const QString &path);

// Writes the surface with the given Qt format ("jpeg", "png", "bmp") through a temporary file
// in the target folder that takes the target's name only when complete, so a failure leaves any
// earlier file of that name as it was. quality < 0 keeps the encoder's default. Throws
// JobError CannotWrite when the file cannot be written.
void writeSurface(const QImage &surface, const QString &path, const QByteArray &format, int quality);

} // namespace PictureIo
