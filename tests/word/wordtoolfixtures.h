#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Fixtures and oracles of the Word document tools: .docx packages written as Word writes them
// (sections with their own footers, page-number restarts, floating and inline pictures, a text
// box), and the words of a PDF page with their places.
namespace WordToolFixtures {

// Three sections of 3, 3 and 2 pages. Every section restarts its page numbers at 1; the first
// two have a different first page, the second different even pages too (odd and even apart for
// the whole document), the third turns the page to landscape and keeps the footers of the
// second. Returns false when the file cannot be written. Every footer shows its name and the page number ("Footer two 3"); the primary footer
// of section two holds a table, that of section one a picture. Body paragraphs are
// "Section N page M".
bool writeSectionedDocx(const QString &path);

// What the pictures document holds.
struct PicturesContent
{
    bool floating = true;  // two floating pictures (pages 1 and 2) and a text box "Boxed words"
    bool inlines = true;   // an inline picture in the body and one in a table cell
    bool headerLogo = false; // an inline picture in the header, on every page
};
// Two pages of body text ("Page one text", "Page two text") with the content asked for.
bool writePicturesDocx(const QString &path, const PicturesContent &content);

// A word of a PDF page and its box in points, from pdftotext -bbox.
struct PdfWord
{
    QString text;
    QRectF box;
};
struct PdfPage
{
    QSizeF size;
    QList<PdfWord> words;
};
// Every page of the PDF in order; empty when it cannot be read.
QList<PdfPage> pdfPages(const QString &pdf);
// The page's text with all white space removed, for text that the layout breaks up.
QString squeezedText(const PdfPage &page);

} // namespace WordToolFixtures
