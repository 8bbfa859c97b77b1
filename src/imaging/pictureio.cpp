/*
 * Reads pictures through a QImageReader set to follow EXIF orientation and to detect the format by
 * content. A picture whose decoded size would pass the allocation limit is refused before
 * decoding. Writing goes through QSaveFile, so a target appears only once it is complete.
 * readPicture and shownSize share configure and turned, so the size that is checked matches the
 * picture that is returned.
 */
#include "pictureio.h"

#include "folderlisting.h"
#include "joberror.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace PictureIo {

namespace {

// Qt's PNG writer turns quality q into deflate level (100 − q) × 9 / 91: 56 is level 4. At the
// default level most of a 12-megapixel seal watermark's time went into deflate.
constexpr int kPngQuality = 56;

// The most a decoded picture may take per pixel: the surfaces are 32-bit.
constexpr qint64 kBytesPerPixel = 4;

void configure(QImageReader &reader)
{
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(true);
}

// The header's size turned as the orientation turns the picture.
QSize turned(QImageReader &reader, QSize stored)
{
    // Any 90° turn, alone or with flips, swaps width and height. For example, a 4000 × 3000 header
    // on a photo stored sideways gives 3000 × 4000.
    if (stored.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        stored.transpose();
    return stored;
}

bool beyondAllocationLimit(QSize size)
{
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // A limit of 0 disables the check. The product is taken in 64 bits, so a huge header cannot
    // overflow. With 1024 MiB, a 16384 × 16384 picture is exactly at the limit and passes.
    return limitBytes > 0 && size.isValid() && qint64(size.width()) * size.height() * kBytesPerPixel > limitBytes;
}

QString dimensions(QSize size)
{
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

} // namespace

QImage readPicture(const QString &path, JobError::Subject subject)
{
    if (!QFileInfo::exists(path)) {
        if (HasUndecodableName(path))
            throw UndecodableNameError(subject, path);
        throw JobError(JobError::Kind::NotFound, subject, path);
    }
    QImageReader reader(path);
    configure(reader);
    const QSize size = turned(reader, reader.size());
    if (beyondAllocationLimit(size))
        throw JobError(JobError::Kind::PictureTooLarge, subject, path, dimensions(size));
    QImage picture = reader.read();
    if (picture.isNull())
        throw JobError(JobError::Kind::PictureUnreadable, subject, path, reader.errorString());
    return picture;
}

QSize shownSize(const QString &path)
{
    QImageReader reader(path);
    configure(reader);
    return turned(reader, reader.size());
}

QImage readSurface(const QString &path)
{
    QImage picture = readPicture(path);
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return std::move(picture).convertToFormat(format);
}

void writeSurface(const QImage &surface, const QString &path, const QByteArray &format, int quality)
{
    QSaveFile file(path);
    const auto cannotWrite = [&path](const QString &reason) {
        return JobError(JobError::Kind::CannotWrite, JobError::Subject::Picture, path, reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(file.errorString());
    QImageWriter writer(&file, format);
    // An explicit quality applies to every format. Only PNG with no quality given gets
    // kPngQuality.
    if (quality >= 0)
        writer.setQuality(quality);
    else if (format == "png")
        writer.setQuality(kPngQuality);
    if (!writer.write(surface)) {
        file.cancelWriting();
        throw cannotWrite(writer.errorString());
    }
    if (!file.commit())
        throw cannotWrite(file.errorString());
}

} // namespace PictureIo
