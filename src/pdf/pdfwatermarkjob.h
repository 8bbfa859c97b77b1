#pragma once

#include "crosspageplan.h"
#include "jobprogress.h"
#include "sealposition.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// The PDF watermark job: rows of rotated text, a seal at one of five page positions and a
// cross-page seal on every page of one PDF, written as a new time-stamped PDF. The window fills
// the options from the PDF page's controls after its input checks; the command line fills them
// from its arguments.

// The ranges of the PDF page's text settings, which the command line applies too.
namespace PdfWatermarkLimits {
constexpr double kMinTextSize = 1;
constexpr double kMaxTextSize = 70;
constexpr double kMinAngle = -360;
constexpr double kMaxAngle = 360;
constexpr int kMaxRows = 50;
} // namespace PdfWatermarkLimits

enum class PdfWatermarkMode { Text, Seal, TextAndSeal };

struct PdfWatermarkOptions
{
    QString pdfPath;                          // scEdit9; blanks around it are ignored
    PdfWatermarkMode mode = PdfWatermarkMode::Text;
    QString text;                             // scEdit11, one line
    QColor color = QColor(233, 233, 233);     // RGB; alpha is ignored
    QString fontFamily = QStringLiteral("fangsong"); // English family name of the font table
    double textSize = 20;                     // points
    double angle = 45;                        // degrees, counter-clockwise
    int rows = 3;                             // scSpinEdit91, at least 1
    QString sealPath;                         // scEdit12
    bool sealOwnSize = true;                  // scGPSwitch11: the seal's size at its resolution
    double sealWidthMm = 0;                   // scSpinEdit9, when not sealOwnSize
    double sealHeightMm = 0;                  // scSpinEdit10, when not sealOwnSize
    std::optional<SealPosition> position = SealPosition::Centre; // flush with the page edges; none: no whole seal
    bool crossPage = false;                   // qfzbox2
    bool crossPageOnly = false;               // scGPSwitch14: strips only, no whole seal
    CrossPageSettings crossPageSettings;      // which pages, which edge, how many strips
    QString outputFolder;                     // scEdit10
    // Stamp a signed, certified or PDF/A file too: the user agreed that it loses its signature or
    // conformance (see PdfProtection). Off, such a file is refused.
    bool allowSigned = false;
    // A signed or certified file is written as an incremental update after its original bytes,
    // so its signatures still verify for the revision they signed (PdfDocument::
    // SaveIncrementalToFile), whatever allowSigned says. Other files are written whole.
    bool incremental = false;
    QDateTime stampTime;                      // of the output name; invalid: when it is named
};

struct PdfWatermarkResult
{
    QString outputPath;
    QStringList warnings; // what qpdf repaired or skipped in a damaged source
};

// The output path: outputFolder, the source's name without its extension, "_", the time
// "YYYYMMDD_HHNNSS" in local time and the source's extension as it was (report.pdf at 17:35:30
// on 11 November 2024 → report_20241111_173530.pdf).
QString MakeStampedFileName(const QString &sourcePath, const QString &outputFolder,
                            const QDateTime &when = QDateTime::currentDateTime());

// The seal's width and height in millimetres on the page: its own size in whole millimetres
// (0 × 0 for a picture that cannot be read) or the custom size.
QSizeF SealSizeMm(const PdfWatermarkOptions &options);

// Stamps every page and writes the result whole under MakeStampedFileName in the output folder,
// numbered when that name is taken (FirstFreeName: an output of the same second stays). Reports progress once before the first page and after each.
// The source is only read. Throws JobError, and nothing is written then: a PDF that is missing,
// open in another program, cannot be opened, needs a user password or has no pages, a signed or
// certified PDF (Signed, detail: what was found) or a PDF/A file (PdfA) unless allowSigned (or,
// for a signed one, incremental), a PDF certified with no changes allowed (ChangesForbidden)
// always, a signed PDF no incremental update can be appended to when incremental (Encrypted,
// Damaged), a
// seal that cannot be read, scaled or cut into strips, an output that cannot be written (each
// with its kind and file), or options the window never passes (kind Other: no text, no seal
// path, rows < 1).
PdfWatermarkResult StampPdfFile(const PdfWatermarkOptions &options, const JobProgress &progress = {});

// Page `page` of the PDF as StampPdfFile would stamp it, and how many pages the PDF has.
struct PdfPagePreview
{
    QImage picture; // the stamped page rendered at the asked resolution, on white
    int pageCount = 0;
};

// The preview of one page: the same stamping as StampPdfFile's, the page copied alone into a PDF
// in memory and rendered there by QtPdf at dpi. options.pdfPath may name a folder: the preview is
// then of the first PDF a folder run takes (ListPdfFiles). Nothing is written anywhere; the
// source is only read, also when another program has it open. Throws JobError as StampPdfFile
// does for the source, the seal and the options, NothingToProcess for a folder without PDFs, and
// PagesMissing (detail: the page) for a page the PDF does not have. Needs no event loop and may run on a worker thread (QtPdf renders one page at a
// time in a process, whatever the thread).
PdfPagePreview PreviewPdfPage(const PdfWatermarkOptions &options, int page, int dpi = 72);
