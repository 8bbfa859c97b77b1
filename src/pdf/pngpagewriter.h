#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// Writes a page picture as an 8-bit RGB PNG with its resolution in pHYs. The page is opaque
// (RGB32) or as rendered (ARGB32), then laid on white row by row as PaintOnWhite would.
//
// Through libpng rather than Qt's PNG writer, because that one always tries all five row filters
// at the default compression: on rendered pages (large white areas, text) one filter at a lower
// level is about four times faster for files of about the same size, and PNG encoding was most
// of a 300-dpi conversion's time. Returns false with the reason in error when the device refuses
// the bytes or libpng fails.
bool WritePngPage(const QImage &page, QIODevice &device, QString &error);
