#pragma once

#include "pagegeometry.h"
#include "pdfprotection.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

// One PDF document opened for stamping: the operations the PDF jobs call, in the PDF library's
// terms. Lengths are millimetres and coordinates start at the lower-left corner of the page as
// the user sees it (after /Rotate, inside CropBox ∩ MediaBox), y upwards.
//
// Drawing calls only record what goes on the selected page; SaveToFile writes the source with
// the stamps laid over each page, keeping everything else of the file (structure, object
// streams, the encryption of a file that opens without a password). The source file is only
// read. qpdf's warnings about damaged files are collected, never printed.
//
// Ids of images and fonts count from 1 and belong to this document. Calls that need a selected
// page, image or font before one is selected are programming errors (asserted).
class PdfDocument
{
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    // Opens the file with an empty password. Throws JobError naming the file when it is not a
    // PDF, is damaged beyond repair, cannot be read or needs a user password. Call once.
    void LoadFromFile(const QString &path);

    int PageCount() const;

    // Selects page 1 … PageCount() for the calls below.
    void SelectPage(int page);
    double PageWidth() const;
    double PageHeight() const;
    // Where page 1 … PageCount() shows itself: its visible box and /Rotate.
    PageGeometry Geometry(int page) const;

    // Adds a picture (PNG with transparency, JPEG, BMP, ...) as it is shown (EXIF orientation
    // applied) and returns its id. Throws JobError about the seal as PictureIo::readPicture.
    int AddImageFromFile(const QString &path);

    // An image id that stands for the part `pixels` of image imageId; drawing it draws that part
    // of the same picture, which the saved file stores only once.
    int AddImageRegion(int imageId, const QRectF &pixels);

    void SelectImage(int imageId);

    // Draws the selected image into the box width × height turned by angle degrees
    // counter-clockwise about its centre, placed so that the turned box's bounding box has its
    // lower-left corner at (left, bottom). A box of no area draws nothing.
    void DrawRotatedImage(double left, double bottom, double width, double height, double angle);

    // Adds a font by the English family name of the font table (SimSun, FangSong, Arial, ...,
    // any case) or of an installed family, resolved to installed fonts that can show
    // subsetText; only the glyphs drawn are embedded, once per document.
    int AddTrueTypeSubsettedFont(const QString &englishName, const QString &subsetText);

    void SelectFont(int fontId);
    void SetTextSize(double points);
    void SetTextColor(const QColor &color);

    // Advance width of one line in the selected font and size, and the line height (ascent +
    // descent), in millimetres.
    double GetTextWidth(const QString &text) const;
    double GetTextHeight() const;

    // Draws one line of text in the selected font, size and colour: the box width × height
    // (GetTextWidth × GetTextHeight of the text) turned as in DrawRotatedImage, the text from the
    // box's left edge with its baseline at the descent above the box's lower edge.
    void DrawRotatedTextBox(double left, double bottom, double width, double height, double angle,
                            const QString &text);

    // Writes the document with everything drawn, whole or not at all: a file already at path is
    // replaced only when the new one is complete. Throws JobError naming the file on failure.
    // Call once, after the drawing.
    void SaveToFile(const QString &path);

    // Writes the document with everything drawn as an incremental update: the source's bytes
    // unchanged, then the stamped pages and the objects the stamps added, a cross-reference
    // section of the source's form and a trailer pointing back to the source's (/Prev). A
    // signature of the source thus still verifies for its revision. Whole or not at all, as
    // SaveToFile. Throws JobError naming the source when no sound update can be appended to it
    // (IncrementalSource::RequireAppendable: Damaged for a file qpdf repaired, Encrypted,
    // ChangesForbidden), and as SaveToFile. Call once, after the drawing, instead of SaveToFile.
    void SaveIncrementalToFile(const QString &path);

    // What the opened file declares that stamping would break: a signature, a certification,
    // PDF/A conformance.
    PdfProtection Protection() const;

    // Page (1 … PageCount()) alone with everything drawn on it, as a one-page PDF in memory that
    // shows it as the saved file would (the document's choice of visible layers included). For a
    // preview: nothing is written. Throws JobError (Damaged, naming the source) when qpdf cannot
    // copy the page. Call once, after the drawing, instead of SaveToFile.
    QByteArray SavePageToMemory(int page);

    // qpdf's warnings since the file was opened (damaged objects it repaired or skipped).
    QStringList Warnings() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
