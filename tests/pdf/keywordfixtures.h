#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// PDFs with text drawn at known places for the keyword tests, on pages turned by /Rotate and cut
// by a CropBox, and pages that hold a picture only, as a scan does. Where a keyword lies is read
// back from the rendered page: the keywords are drawn in their own colour, whose ink marks them.
namespace KeywordFixtures {

const QColor kKeywordInk(0, 0, 255);
const QColor kSealInk(255, 0, 0);

struct Text
{
    QString text;
    // Start of the baseline, in points from the top-left corner of the page as shown: the text
    // reads upright there, as a turned page's own content does.
    QPointF baseline;
    QColor color = Qt::black;
    QString family = QStringLiteral("AR PL UMing CN");
    double size = 12;
};

struct Page
{
    QSizeF size{595, 842};
    QRectF cropBox;        // user space, lower-left corner first; none when null
    int rotate = 0;
    QList<Text> texts;
    bool scan = false;     // a picture of dark strokes over the page and no text at all
};

// Writes the pages with QPdfWriter, each text turned against the page's /Rotate, then sets their
// /Rotate and /CropBox with qpdf.
void write(const QString &path, const QList<Page> &pages);

// The page rendered by QtPdf at dpi on white, as shown (turned and cropped).
QImage render(const QString &pdf, int page, double dpi);

// The bounding box, in points from the top-left corner of the page picture at dpi, of the pixels
// close to colour inside `within` (points; the whole picture when null). Null when there are none.
QRectF inkBox(const QImage &page, double dpi, const QColor &colour, const QRectF &within = {});

// How many pixels close to colour lie inside `within` (points), or on the whole picture.
int inkCount(const QImage &page, double dpi, const QColor &colour, const QRectF &within = {});

// An opaque seal of width × height pixels in kSealInk at 72 dpi.
QString writeSeal(const QString &path, int width, int height);

} // namespace KeywordFixtures
