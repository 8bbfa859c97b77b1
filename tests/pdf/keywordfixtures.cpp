/*
 * Builds keyword-test PDFs and measures their rendered pages by colour. write draws each page's
 * texts with QPdfWriter into a side file, placing them through shownToWriter so that they read
 * upright once the page is turned and cropped. qpdf then reopens that file, sets /Rotate and
 * /CropBox, and writes the final PDF. render rasterises one page onto white. inkBox and inkCount
 * scan that picture through visitInk, with regions given in points and converted by dpi / 72.
 */
#include "keywordfixtures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTransform>

#include <cstdlib>

namespace KeywordFixtures {

namespace {

// A pixel is close when each channel differs by less than 90, so anti-aliased edges count as ink.
// Example: (60, 60, 200) is close to kKeywordInk (0, 0, 255), with differences of 60, 60 and 55.
// Black is not close, since its blue channel differs by 255.
bool close(QRgb pixel, const QColor &colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 90 && std::abs(qGreen(pixel) - colour.green()) < 90
           && std::abs(qBlue(pixel) - colour.blue()) < 90;
}

// Calls visit once for each matching pixel, row by row from the top. Example: at 144 dpi, a
// `within` of (10, 10, 5, 5) points scans the pixels (20, 20, 10, 10).
template<typename Visit>
void visitInk(const QImage &page, double dpi, const QColor &colour, const QRectF &within, Visit visit)
{
    const double scale = dpi / 72;
    // toAlignedRect rounds outwards, and the intersection keeps pixel() inside the image. A region
    // lying off the picture gives an empty area, which the loops skip.
    const QRect area = within.isNull() ? page.rect()
                                       : QRectF(within.topLeft() * scale, within.size() * scale).toAlignedRect() & page.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (close(page.pixel(x, y), colour))
                visit(x, y);
        }
    }
}

// From the page as shown (points from its top-left corner, y down) to QPdfWriter's page (from
// the top-left corner of the MediaBox, y down), through user space (y up).
QTransform shownToWriter(const Page &page)
{
    const QRectF media(QPointF(), page.size);
    // The crop box is clamped to the MediaBox. Its bottom() is the upper edge, because user space
    // has y up.
    const QRectF box = page.cropBox.isNull() ? media : page.cropBox.normalized() & media;
    // Maps a shown point to user space for each /Rotate. With rotate 90, shown (0, 0) is the user
    // lower-left corner; moving right on screen raises user y, and moving down raises user x.
    const auto user = [&](double x, double y) -> QPointF {
        switch (page.rotate) {
        case 90:
            return {box.left() + y, box.top() + x};
        case 180:
            return {box.right() - x, box.top() + y};
        case 270:
            return {box.right() - y, box.bottom() - x};
        default:
            return {box.left() + x, box.bottom() - y};
        }
    };
    const auto writer = [&](double x, double y) {
        const QPointF point = user(x, y);
        // Flips y, because QPdfWriter measures from the MediaBox's top edge downwards.
        return QPointF(point.x(), page.size.height() - point.y());
    };
    // Both mappings are affine, so three points fix the matrix. Example for 595 × 842 with rotate
    // 90: origin (0, 842), alongX (0, −1), alongY (1, 0). Shown text therefore runs upwards on the
    // writer's page.
    const QPointF origin = writer(0, 0);
    const QPointF alongX = writer(1, 0) - origin;
    const QPointF alongY = writer(0, 1) - origin;
    return QTransform(alongX.x(), alongX.y(), alongY.x(), alongY.y(), origin.x(), origin.y());
}

QImage scanPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(235, 235, 225));
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    for (int y = 60; y < size.height() - 60; y += 18)
        painter.drawLine(50, y, size.width() - 50 - (y % 90), y);
    return picture;
}

} // namespace

void write(const QString &path, const QList<Page> &pages)
{
    // The pages are drawn into this side file, and qpdf then rewrites it to path with the page
    // keys that the drawing step does not set.
    const QString drawn = path + QStringLiteral(".drawn");
    {
        QPdfWriter writer(drawn);
        // At 72 dpi and with zero margins, painter units are points measured from the MediaBox's
        // top-left corner, matching Page::size and shownToWriter.
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        // value(0) falls back to a default Page when the list is empty.
        writer.setPageSize(QPageSize(pages.value(0).size, QPageSize::Point));
        QPainter painter(&writer);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const Page &page = pages.at(i);
            if (i > 0) {
                // The size is set before newPage, so that the new page takes it.
                writer.setPageSize(QPageSize(page.size, QPageSize::Point));
                writer.newPage();
            }
            // The scan is drawn before the transform, so it covers the whole MediaBox unturned.
            if (page.scan)
                painter.drawImage(QRectF(QPointF(), page.size), scanPicture(page.size.toSize()));
            painter.setTransform(shownToWriter(page));
            for (const Text &text : page.texts) {
                QFont font(text.family);
                font.setPointSizeF(text.size);
                painter.setFont(font);
                painter.setPen(text.color);
                painter.drawText(text.baseline, text.text);
            }
            // Reset, so that the next page's scan is not drawn under this page's transform.
            painter.resetTransform();
        }
    }
    QPDF qpdf;
    qpdf.processFile(QFile::encodeName(drawn).constData());
    std::vector<QPDFPageObjectHelper> objects = QPDFPageDocumentHelper(qpdf).getAllPages();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QPDFObjectHandle page = objects.at(static_cast<size_t>(i)).getObjectHandle();
        const Page &wanted = pages.at(i);
        if (wanted.rotate != 0)
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(wanted.rotate));
        if (!wanted.cropBox.isNull()) {
            const QRectF &c = wanted.cropBox;
            // Rectangle takes llx, lly, urx, ury. The box is in user space, so top() is the lower
            // edge.
            page.replaceKey("/CropBox",
                            QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(c.left(), c.top(), c.right(), c.bottom())));
        }
    }
    QPDFWriter(qpdf, QFile::encodeName(path).constData()).write();
    QFile::remove(drawn);
}

QImage render(const QString &pdf, int page, double dpi)
{
    QPdfDocument document;
    if (document.load(pdf) != QPdfDocument::Error::None)
        return {};
    // page is 1-based. Example: 595 × 842 points at 144 dpi gives 1190 × 1684 pixels.
    const QSize pixels = (document.pagePointSize(page - 1) * dpi / 72).toSize();
    QImage onWhite(pixels, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    // Composited on white, so that any transparent pixels in the rendering read as no ink. A PDF
    // that fails to load gives a null image.
    QPainter(&onWhite).drawImage(0, 0, document.render(page - 1, pixels));
    return onWhite;
}

QRectF inkBox(const QImage &page, double dpi, const QColor &colour, const QRectF &within)
{
    QRect box;
    // Starts null and grows by uniting one-pixel rectangles. It stays null when no pixel matches.
    visitInk(page, dpi, colour, within, [&box](int x, int y) { box |= QRect(x, y, 1, 1); });
    // Converts back to points. Example: at 144 dpi, pixels 20–29 give a box 5 points wide starting
    // at 10.
    const double scale = 72 / dpi;
    return box.isNull() ? QRectF() : QRectF(QPointF(box.topLeft()) * scale, QSizeF(box.size()) * scale);
}

int inkCount(const QImage &page, double dpi, const QColor &colour, const QRectF &within)
{
    int count = 0;
    visitInk(page, dpi, colour, within, [&count](int, int) { ++count; });
    return count;
}

QString writeSeal(const QString &path, int width, int height)
{
    QImage seal(width, height, QImage::Format_ARGB32);
    seal.fill(kSealInk);
    // 2835 dots per metre is 72 dpi (72 / 0.0254 ≈ 2834.6). The function returns an empty string
    // when save fails.
    seal.setDotsPerMeterX(2835);
    seal.setDotsPerMeterY(2835);
    return seal.save(path) ? path : QString();
}

} // namespace KeywordFixtures
