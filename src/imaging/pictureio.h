#pragma once

#include "joberror.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reading pictures and seals as they are shown, and writing a surface whole or not at all;
// shared by the picture watermarks, the seal preparation and the PDF seals.
namespace PictureIo {

// What a decoded picture may take, in MiB; each executable sets it once at start
// (QImageReader::setAllocationLimit). Qt's default of 128 MiB refuses an A4 page scanned at
// 600 dpi and any photo above about 33 megapixels.
constexpr int kAllocationLimitMiB = 1024;

// The picture at path as it is shown: turned by its EXIF orientation (a phone photo taken
// upright comes out upright), decoded by its content, not its extension. Throws JobError about
// subject: NotFound when nothing is at path (BadFileName for a path decoded from a name that is
// not valid UTF-8), PictureTooLarge with "W × H" when the decoded
// picture would exceed the reader's allocation limit, PictureUnreadable with the reader's reason
// otherwise.
QImage readPicture(const QString &path, JobError::Subject subject = JobError::Subject::Picture);

// The size readPicture gives, taken from the file's header where its format records one;
// invalid when the header does not tell.
QSize shownSize(const QString &path);

// readPicture as a 32-bit drawing surface: premultiplied ARGB when the picture has an alpha
// channel, else RGB32. This is the same as clearing a premultiplied surface to transparent and
// drawing the whole picture onto it at its own size (no interpolation happens at 1:1), minus
// the cost of a second full-size surface.
QImage readSurface(const QString &path);

// Writes the surface with the given Qt format ("jpeg", "png", "bmp") through a temporary file
// in the target folder that takes the target's name only when complete, so a failure leaves any
// earlier file of that name as it was. quality < 0 keeps the encoder's default, except for PNG,
// which is deflated at level 4 instead of zlib's 6: the same pixels, files within a few per cent
// of the size, in about a third of the time on a photograph. Throws
// JobError CannotWrite when the file cannot be written.
void writeSurface(const QImage &surface, const QString &path, const QByteArray &format, int quality);

} // namespace PictureIo
