#include "pictureio.h"

#include "joberror.h"

#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace PictureIo {

QImage readSurface(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull())
        throw JobError(JobError::Kind::PictureUnreadable, JobError::Subject::Picture, path, reader.errorString());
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
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(surface)) {
        file.cancelWriting();
        throw cannotWrite(writer.errorString());
    }
    if (!file.commit())
        throw cannotWrite(file.errorString());
}

} // namespace PictureIo
