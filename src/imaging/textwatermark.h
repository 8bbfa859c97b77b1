#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <optional>

class QPainter;

// The text watermark of one picture: the text in evenly spaced rows, the block of rows turned
// about the picture's centre, each row drawn as a faint dark shadow and, one pixel up and left,
// in the text colour.

// What the Word pictures page decides about the text's look.
struct TextWatermarkStyle
{
    QString fontFamily;          // empty: the default font of the interface language
    std::optional<QColor> color; // none: white at alpha 80; else this colour's RGB at alpha 128
    double angle = 45;           // degrees; positive turns the rows counter-clockwise
    bool chineseDefaults = true; // the default font is "黑体", else "Arial"
};

// The font the page uses while its "Default" font switch is on: "黑体" with the Chinese
// defaults, "Arial" otherwise.
QString DefaultWatermarkFont(bool chineseDefaults);

// Where the rows go on a W × H picture; all values in pixels of the picture, before rotation.
struct TextWatermarkLayout
{
    double emPoints = 0;    // the font's em size: W / 40 points, not rounded
    double gap = 0;         // vertical space above, between and below the rows; negative when they overlap
    double x0 = 0;          // left edge of every row's box
    QList<double> rowTops;  // top of row i, i from 0; empty when rows < 1
    QTransform transform;   // from picture to surface: turned by −angle about the picture's centre
};

// The layout for a picture of the given size, a measured text box (width tw, height th of the
// text wrapped at the picture's width) and a number of rows. A pure computation.
TextWatermarkLayout ComputeTextWatermarkLayout(QSize picture, QSizeF text, int rows, double angle);

// Pixels per point on the drawing surface. The surface is taken to be 96 dpi whatever the file
// records, the resolution of a fresh drawing surface on the platform the program comes from;
// so the em size is W / 40 pt = W / 30 px, and a 1200-pixel-wide picture gets a 30-point font
// of 40 pixels. Tying the size to the picture's width alone keeps the watermark's proportion
// the same for a 72-dpi photo and a 300-dpi scan.
constexpr double kWatermarkPixelsPerPoint = 96.0 / 72.0;

// Draws the watermark of a W × H picture with painter, whose coordinates are the picture's pixels
// (a painter on the picture itself, or scaled onto a smaller copy: the result is the same
// drawing). Rows below 1 draw no row. The painter's state is left as it was.
void DrawTextWatermark(QPainter &painter, QSize picture, const QString &text, int rows, const TextWatermarkStyle &style);

// The encoder's MIME type for an extension given with its leading point, ignoring ASCII case:
// ".jpg"/".jpeg" → "image/jpeg", ".png" → "image/png", ".bmp" → "image/bmp". Throws JobError
// UnsupportedFormat (naming no file) for any other extension, the empty one included.
QString GetMimeTypeFromExt(const QString &ext);

// Draws the text watermark over the picture sname and writes the result to Dname with the
// encoder of sname's extension (JPEG at quality 90; PNG keeps transparency). The extension is
// checked before anything is read (JobError UnsupportedFormat naming sname). Throws JobError
// PictureUnreadable or CannotWrite when the picture cannot be read or Dname cannot be written;
// Dname is then left as it was. sname is
// only read. Rows below 1 draw no row. Safe to call from several threads at once.
void SaveJpg88(const QString &sname, const QString &Dname, const QString &waterstr, int Rows,
               const TextWatermarkStyle &style);
