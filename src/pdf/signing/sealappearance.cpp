/*
 * Turns a seal picture into PDF objects added to an update. When the image has alpha, a greyscale
 * soft mask comes first. An RGB image follows, referencing that mask. Last is a form XObject that
 * draws the image scaled to size points. Sample data is the image's rows, tightly packed and
 * deflated. The form's /Matrix applies the linear part of turn, and the form's number is returned
 * for the widget's appearance.
 */
#include "sealappearance.h"

#include "incrementalupdate.h"

namespace {

// A zlib stream, as /FlateDecode reads it: qCompress's output less its 4-byte length prefix.
QByteArray deflated(const QByteArray &bytes)
{
    // qCompress puts a 4-byte big-endian length before a plain zlib stream; cutting it leaves what
    // /FlateDecode expects.
    return qCompress(bytes, 9).mid(4);
}

QByteArray stream(const QByteArray &dictionaryEntries, const QByteArray &data)
{
    return "<< " + dictionaryEntries + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data
           + "\nendstream";
}

QByteArray imageEntries(const QImage &image, const char *colourSpace)
{
    return "/Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width()) + " /Height "
           + QByteArray::number(image.height()) + " /ColorSpace " + colourSpace
           + " /BitsPerComponent 8 /Filter /FlateDecode";
}

QByteArray rows(const QImage &image, int bytesPerPixel)
{
    QByteArray data;
    // Only width × bytesPerPixel bytes per row are copied, because QImage scanlines are padded to
    // 4 bytes. For example, an Alpha8 row 3 pixels wide occupies 4 bytes, but 3 are copied, so
    // /Width and the data agree.
    const qsizetype rowBytes = qsizetype(image.width()) * bytesPerPixel;
    data.reserve(rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        data.append(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes);
    return data;
}

QByteArray number(double value)
{
    // Fixed notation with 4 decimals never produces an exponent, which PDF number syntax lacks.
    return QByteArray::number(value, 'f', 4);
}

} // namespace

int AddSealAppearance(IncrementalUpdate &update, const QImage &seal, const QSizeF &size, const QTransform &turn)
{
    QByteArray imageDictionary = imageEntries(seal, "/DeviceRGB");
    if (seal.hasAlphaChannel()) {
        // The mask is numbered before the image so the image dictionary can reference it.
        const int mask = update.newObjectNumber();
        const QImage alpha = seal.convertToFormat(QImage::Format_Alpha8);
        update.setObject(mask, 0, stream(imageEntries(alpha, "/DeviceGray"), deflated(rows(alpha, 1))));
        imageDictionary += " /SMask " + QByteArray::number(mask) + " 0 R";
    }
    // Colours unpremultiplied: the soft mask carries the transparency.
    const QImage colours = seal.convertToFormat(QImage::Format_RGB888);
    const int image = update.newObjectNumber();
    update.setObject(image, 0, stream(imageDictionary, deflated(rows(colours, 3))));

    const QByteArray width = number(size.width());
    const QByteArray height = number(size.height());
    // An image occupies the unit square; the cm scales it to width × height points, filling the
    // /BBox.
    const QByteArray content = "q " + width + " 0 0 " + height + " 0 0 cm /Seal Do Q";
    // The translation entries are 0 0; the widget's /Rect places the form on the page.
    const QByteArray form = "/Type /XObject /Subtype /Form /BBox [0 0 " + width + ' ' + height + "] /Matrix ["
                            + number(turn.m11()) + ' ' + number(turn.m12()) + ' ' + number(turn.m21()) + ' '
                            + number(turn.m22()) + " 0 0] /Resources << /XObject << /Seal "
                            + QByteArray::number(image) + " 0 R >> >>";
    const int formNumber = update.newObjectNumber();
    update.setObject(formNumber, 0, stream(form, content));
    return formNumber;
}
