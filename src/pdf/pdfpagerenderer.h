#pragma once

#include "joberror.h"

#include <QImage>
#include <QPdfDocument>
#include <QSize>
#include <QString>

#include <memory>

class QBuffer;

// The rendering side of the PDF adapter: one PDF opened with QtPdf (PDFium) to turn its pages
// into pictures. Apart from the stamping adapter, so that a file PDFium can show but qpdf cannot
// rewrite still converts, and a conversion does not parse the file twice.
//
// QtPdf renders one page at a time per process, whatever the thread: call from one thread.
class PdfPageRenderer
{
public:
    // Opens the file with an empty password. Throws JobError (subject Pdf, the path as given)
    // when it does not exist (NotFound), cannot be read (CannotOpen), is not a PDF or is damaged
    // beyond repair, its page tree included (Damaged, see PdfPageTree), or needs a user password
    // (NeedsPassword).
    explicit PdfPageRenderer(const QString &path);

    // Opens a PDF held in memory (a preview made by the stamping); errors name it `name`, as
    // they would name a file. Damaged or NeedsPassword as above.
    PdfPageRenderer(const QByteArray &pdf, const QString &name);
    ~PdfPageRenderer();
    PdfPageRenderer(const PdfPageRenderer &) = delete;
    PdfPageRenderer &operator=(const PdfPageRenderer &) = delete;

    int pageCount() const;

    // The pixel size of page (1 … pageCount()) at dpi: the visible page as the reader shows it
    // (crop box, /Rotate applied), in points × dpi / 72, each rounded to the nearest whole pixel
    // with ties to even. An A4 page is 595 × 842 at 72 dpi and 1240 × 1754 at 150 dpi.
    QSize pixelSize(int page, int dpi) const;

    // Page (1 … pageCount()) at dpi, annotations included, as PDFium draws it: ARGB32 (not
    // premultiplied) on a transparent background, of pixelSize(page, dpi), with the resolution
    // recorded in the image. Throws JobError (Damaged, the page in the detail) when the page
    // cannot be rendered, for example when its pixels do not fit in memory.
    QImage render(int page, int dpi) const;

private:
    QString m_path;
    std::unique_ptr<QBuffer> m_bytes; // what QtPdf reads a PDF in memory from, while it is open
    std::unique_ptr<QPdfDocument> m_document;
};

// PDFium says "not found" for every file it cannot open; the system knows why. Throws JobError
// NotFound, or CannotOpen with the system's reason, when the file at path cannot be read.
void RequireReadableFile(const QString &path);

// The JobError for QtPdf's failure to open the PDF named path: NeedsPassword, CannotOpen for
// encryption it does not support, Damaged otherwise.
JobError QtPdfOpenError(QPdfDocument::Error error, const QString &path);

// The number of pages of the PDF at path as PdfPageRenderer opens it; -1 when it cannot.
int PdfPageCount(const QString &path);

// Lays a rendered page onto white paper in place: the result is opaque RGB32 with the same
// pixels a viewer shows on a white page.
void PaintOnWhite(QImage &page);

// One row of that: width pixels of a rendered page (ARGB32) laid on white into out (RGB32); in
// and out may be the same row. The picture writers lay each row as they encode it, while it is in
// the processor's cache, instead of a pass over a whole page of 140 MB before.
void PaintRowOnWhite(const QRgb *in, QRgb *out, int width);
