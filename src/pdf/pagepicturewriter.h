#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes one rendered page as a picture file: laid onto white paper, in the format the writer
// plug-in `format` names ("png", "jpeg", "bmp", "tiff"), with the page's resolution recorded
// (PNG pHYs, JPEG density, BMP pixels per metre, TIFF resolution). The file appears under path
// only when it is complete, replacing a file of that name; a failure leaves nothing new there.
// Throws JobError (CannotWrite, subject Picture) naming path and the reason. Safe to call from
// several threads at once, each with its own page.
void WritePagePicture(QImage page, const QString &path, const QByteArray &format);
