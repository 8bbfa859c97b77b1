#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// Writes an opaque page picture (RGB32) as an 8-bit RGB PNG with its resolution in pHYs.
//
// Through libpng rather than Qt's PNG writer, because that one always tries all five row filters
// at the default compression: on rendered pages (large white areas, text) one filter at a lower
// level is about four times faster for files of about the same size, and PNG encoding was most
// of a 300-dpi conversion's time. Returns false with the reason in error when the device refuses
// the bytes or libpng fails.
bool WritePngPage(const QImage &page, QIODevice &device, QString &error);
