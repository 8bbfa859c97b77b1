#include "pagepicturewriter.h"

#include "joberror.h"
#include "jpegpagewriter.h"
#include "pdfpagerenderer.h"
#include "pngpagewriter.h"

#include <QImageWriter>
#include <QSaveFile>

void WritePagePicture(QImage page, const QString &path, const QByteArray &format)
{
    PaintOnWhite(page);
    const auto cannotWrite = [&](const QString &reason) {
        return JobError(JobError::Kind::CannotWrite, JobError::Subject::Picture, path, reason);
    };
    // QSaveFile writes beside the final name and renames at commit, so a final name only ever
    // holds a whole picture, also when the process is killed mid-page.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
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
    if (!written) {
        file.cancelWriting();
        throw cannotWrite(file.error() != QFileDevice::NoError ? file.errorString() : error);
    }
    if (!file.commit())
        throw cannotWrite(file.errorString());
}
