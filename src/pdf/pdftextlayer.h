#pragma once

#include "pagegeometry.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPdfDocument;

// The text layer of one PDF, read through QtPdf (PDFium) page by page as it is asked for, with
// the boxes of its characters where the page shows them. Page texts are kept once read, so
// searching the same document again costs no more reading.
//
// QtPdf reports a character's box as (left, H − top) in the page's user space, H being the
// height of the page as shown: right only for an unturned page whose visible box starts at the
// origin. Boxes here are mapped from user space with the page's own visible box and /Rotate
// (read with qpdf), so they are right on every page.
//
// Call from one thread: QtPdf reads one page at a time per process.
class PdfTextLayer
{
public:
    // Opens the file with an empty password. Throws JobError (subject Pdf, the path as given)
    // as the stamping and rendering open it: NotFound, CannotOpen, Damaged, NeedsPassword.
    explicit PdfTextLayer(const QString &path);
    ~PdfTextLayer();
    PdfTextLayer(const PdfTextLayer &) = delete;
    PdfTextLayer &operator=(const PdfTextLayer &) = delete;

    QString path() const { return m_path; }
    int pageCount() const { return static_cast<int>(m_geometry.size()); }

    // Width and height of page 1 … pageCount() as shown (after /Rotate, inside its crop box).
    QSizeF pageSize(int page) const;

    // The text of page as its text layer gives it, lines separated by "\r\n" as PDFium joins
    // them; empty when the page has no text layer (a scan). Kangxi radicals (U+2F00 …), which
    // some fonts' maps give for common ideographs (人 大 日 月), read as those ideographs: the
    // text is what the page shows. Each character keeps its index in the text layer.
    const QString &pageText(int page);

    // The box around characters start … start + length − 1 of pageText(page), in points right of
    // and below the top-left corner of the page as shown. Null when none of them has a box.
    QRectF box(int page, int start, int length) const;

private:
    QString m_path;
    std::unique_ptr<QPdfDocument> m_document;
    QList<PageGeometry> m_geometry;
    QHash<int, QString> m_texts;
};

// Text as it is compared with a text layer: Kangxi radicals read as the ideographs they stand
// for; nothing else changes, so full-width and half-width characters and letter case stay apart.
QString FoldTextLayerCharacters(QString text);
