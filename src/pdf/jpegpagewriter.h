#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// Writes a page picture as a baseline JPEG of quality 75 with its resolution in
// the JFIF header (dots per inch), as Qt's JPEG writer does by default. The page is opaque (RGB32)
// or as rendered (ARGB32), then laid on white row by row as PaintOnWhite would.
//
// Through libjpeg-turbo rather than Qt's writer, because that one copies every pixel into an RGB
// row through per-pixel calls before the encoder sees it; libjpeg-turbo reads the page's own
// B, G, R, X rows. Returns false with the reason in error when the device refuses the bytes or
// the encoder fails.
bool WriteJpegPage(const QImage &page, QIODevice &device, QString &error);
