/*
 * Writes a rendered page under a per-process partial name beside its target, then renames it into
 * place, so path holds either the older picture or the complete new one. PNG and JPEG go through
 * the program's own writers and other formats through QImageWriter. Every failure, opening,
 * encoding, flushing or renaming, removes the partial file before throwing.
 */
#include "pagepicturewriter.h"

#include "joberror.h"
#include "jpegpagewriter.h"
#include "pdfpagerenderer.h"
#include "pngpagewriter.h"

#include <QFile>
#include <QImageWriter>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

void WritePagePicture(QImage page, const QString &path, const QByteArray &format)
{
    // Our PNG and JPEG writers lay the rendered rows on white themselves as they encode them.
    const bool layRows = (format == "png" || format == "jpeg") && page.format() == QImage::Format_ARGB32;
    // Other formats, and PNG or JPEG pages not in ARGB32, go through PaintOnWhite before any
    // encoder sees them.
    if (!layRows)
        PaintOnWhite(page);
    const auto cannotWrite = [&](const QString &reason) {
        return JobError(JobError::Kind::CannotWrite, JobError::Subject::Picture, path, reason);
    };
    const QString partial = PartialPictureName(path);
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw cannotWrite(file.errorString());
    QString error;
    bool written = false;
    if (format == "png") {
        written = WritePngPage(page, file, error);
    } else if (format == "jpeg") {
        written = WriteJpegPage(page, file, error);
    } else {
        QImageWriter writer(&file, format);
        written = writer.write(page);
        error = writer.errorString();
    }
    // Flushing here makes a write error, such as a full disk, show up before the rename instead of
    // being lost in close.
    if (written && !file.flush())
        written = false;
    if (!written) {
        // The file's own error, when it has one, is reported in preference to the encoder's
        // message.
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : error;
        file.remove();
        throw cannotWrite(reason);
    }
    file.close();
    // rename() replaces an older picture of that name in one step; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        throw cannotWrite(reason);
    }
}

QString PartialPictureName(const QString &path, pid_t writer)
{
    // A writer of 0 means this process: "a.png" written by process 4242 becomes "a.png.part4242",
    // so two processes writing one path never share a partial file.
    return path + QStringLiteral(".part") + QString::number(writer ? writer : ::getpid());
}
