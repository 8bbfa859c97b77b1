#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QImageWriter>
#include <QString>
#include <QtEndian>

// Pictures that are awkward to make with QImage alone, for the picture and PDF seal tests.
namespace PictureFixtures {

// A PNG that declares width × height RGBA pixels but holds no pixel data: readers learn its
// size from the header, so a picture far beyond any allocation limit costs a few bytes.
inline QString writePngHeader(const QString &path, int width, int height)
{
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    const auto chunk = [&crc32](const QByteArray &type, const QByteArray &data) -> QByteArray {
        QByteArray bytes(4, '\0');
        qToBigEndian(quint32(data.size()), bytes.data());
        QByteArray crc(4, '\0');
        qToBigEndian(crc32(type + data), crc.data());
        return bytes + type + data + crc;
    };
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", {}) + chunk("IEND", {});
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A JPEG whose pixels are stored as `stored` but whose EXIF orientation 6 says "turn 90° clockwise
// to show": a phone photo taken upright.
inline QString writeTurnedJpeg(const QString &path, const QImage &stored)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    if (!writer.write(stored))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
    return path;
}

} // namespace PictureFixtures
