#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <sys/types.h>

// Writes one rendered page as a picture file: laid onto white paper, in the format the writer
// plug-in `format` names ("png", "jpeg", "bmp", "tiff"), with the page's resolution recorded
// (PNG pHYs, JPEG density, BMP pixels per metre, TIFF resolution). The picture is written under
// PartialPictureName(path) and renamed to path only when it is complete, replacing a file of
// that name; a failure removes the partial file and leaves nothing new under path. Throws
// JobError (CannotWrite, subject Picture) naming path and the reason. Safe to call from several
// threads at once, each with its own page.
void WritePagePicture(QImage page, const QString &path, const QByteArray &format);

// The name the picture for path has while process writer (this one by default) writes it: beside
// path, so that the rename is instant, and known to whoever must remove it when the writer is
// stopped half-way.
QString PartialPictureName(const QString &path, pid_t writer = 0);
