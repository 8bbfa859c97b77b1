#pragma once

#include "docxwriter.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

// Fixtures and oracles of the Word tests: documents written as flat ODF text and turned into
// .docx by the office under test, the floating pictures of a saved .docx read from its XML, and
// rendered pages of a PDF.
namespace WordFixtures {

struct Page
{
    double width = 595;
    double height = 842;
    double left = 72, right = 72, top = 72, bottom = 72; // Word's meaning: page edge to body
    bool header = false; // a one-line header inside the top margin
    bool landscape = false;
};

// A flat ODF text document: one paragraph per entry, each on a page of its own; the header, when
// on, says headerText.
QByteArray flatOdt(const Page &page, const QStringList &paragraphs, const QString &headerText = QString());
// A flat ODF text document with the given body (paragraph() and table() pieces) and a header of
// these lines when there are any (page.header is then ignored).
QByteArray flatOdtWithBody(const Page &page, const QString &body, const QStringList &headerLines = {});
// A body paragraph, starting a new page when asked.
QString paragraph(const QString &text, bool newPage = false);
// A body table, one string list per row.
QString table(const QList<QStringList> &rows);

// A section of `pages` pages for DocxWriter, the k-th saying "Mark<n> keyword", n being
// firstMark + k - 1 in three digits, so every page of an export says which page of the
// document it is.
DocxWriter::Section markedSection(int pages, int firstMark);
// The mark of each page of a PDF ("Mark007" gives 7; 0 for a page without one), in page order.
QList<int> pageMarks(const QString &pdf);

// A floating picture of a .docx as its XML says.
struct Anchor
{
    QString horizontalFrom, verticalFrom;
    qint64 horizontalOffset = 0, verticalOffset = 0; // EMU
    qint64 width = 0, height = 0;                    // EMU
    qint64 rotation = 0;                             // 1/60000 degree clockwise
};

// The file's bytes, empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// The entry's bytes, empty when the package or the entry cannot be read.
QByteArray zipEntry(const QString &package, const QString &entry);
// The wp:anchor pictures of word/document.xml in document order.
QList<Anchor> anchors(const QString &docx);
// How many wp:inline pictures word/document.xml holds.
int inlineCount(const QString &docx);

// One page of a PDF rendered at 72 dpi (one pixel per point) with pdftoppm.
QImage renderPage(const QString &pdf, int page);
// How many pictures each page of a PDF shows (pdfimages -list), by page number.
QMap<int, int> imagesPerPage(const QString &pdf);
// The pictures each page of a PDF draws (mutool trace), as boxes in points from the page's
// top-left corner; one list per page, so the list's size is the page count.
QList<QList<QRectF>> pictureBoxes(const QString &pdf);
// The bounding box of the strongly red pixels of a rendered page.
QRect redBox(const QImage &page);

constexpr qint64 kEmuPerPoint = 12700;

} // namespace WordFixtures
