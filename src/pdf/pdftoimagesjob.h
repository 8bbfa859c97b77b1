#pragma once

#include "joberror.h"
#include "jobprogress.h"

#include <QString>
#include <QStringList>

#include <functional>

// PDF to pictures: a range of pages of one PDF becomes one picture file per page, in a folder
// beside the PDF. The window fills the options from the PDF page's controls; the command line
// from its arguments.

enum class PictureFormat { Png, Jpg, Bmp, Tif };

// The format of the picture-format list's item at index ("PNG", "JPG", "BMP", "TIF"); any other
// index (no selection) is PNG.
PictureFormat PictureFormatAt(int index);

// "png", "jpg", "bmp" or "tif".
QString PictureExtension(PictureFormat format);

// A quality level: the text the quality list shows (the same Chinese text in both interface
// languages) and its rendering resolution.
struct PictureQuality
{
    QString text;
    int dpi = 300;
};

// The level of the quality list's item at index: 0 "普通品质" 72 dpi, 1 "标清品质" 150, 2 "高清品质"
// 300, 3 "超清品质" 600; any other index (no selection): no text, 300 dpi.
PictureQuality PictureQualityAt(int index);

struct PdfToImagesOptions
{
    QString pdfPath;                         // scEdit9; blanks around it are ignored
    PictureFormat format = PictureFormat::Jpg; // scComboBox1
    int quality = 3;                         // index of scComboBox2
    int firstPage = 1;                       // scSpinEdit1
    int lastPage = 1;                        // scSpinEdit2; 0: the document's last page
    // Where the pictures go: empty for PictureFolder beside the PDF. The Word step passes a
    // private temporary folder of its own, so that nothing beside the PDF is made or removed.
    QString folder;
};

struct PdfToImagesResult
{
    QString folder;       // where the pictures are
    QStringList pictures; // the picture files written, in page order, as full paths
    // Pages of the range the document does not have: one failure (kind PagesMissing, subject Pdf)
    // whose detail names them ("21–99999", or "21" for one). Empty when every page was converted.
    JobFailures failures;
};

// The folder beside the PDF: "PDF转图片" + the quality's text + its resolution
// (/d/tender/PDF转图片超清品质600 for /d/tender/report.pdf at the default quality).
QString PictureFolder(const QString &pdfPath, int quality);

// The file name of page in that folder: the PDF's name without its extension, "_", the page
// zero-padded to the number of digits of lastPage, ".", the extension (report_005.jpg for page
// 5 of 120). Names are used literally: a '%' or '#' in them stays.
QString PageFileName(const QString &pdfPath, int page, int lastPage, PictureFormat format);

// Converts pages firstPage … lastPage in order into PageFileName files in options.folder or else
// PictureFolder, made when missing (one level), replacing files of those names. Nothing when firstPage > lastPage
// (the folder is still made). Pages beyond the document are skipped and listed in the result's
// failures. Each file is written whole or not at all. Two pages or more are rendered by worker
// processes, one per core within a memory budget (about 600 MB at 600 dpi, see PageWorkers);
// a single page, or all of them when no worker can be started, on the caller's thread.
//
// Progress, as the window's bar shows it: (0, lastPage) first, then (n, lastPage) when the n-th
// page of the range is done; the pages beyond the document count as done at the end. A progress
// callback may throw (to cancel), and cancelled, when given, is asked about ten times a second
// while pages are made (true: the job throws JobError Cancelled). Either way the job stops at
// once: the workers end, pictures they had half written are removed, the pictures done stay.
//
// Throws JobError naming the PDF when it cannot be opened (NotFound, CannotOpen, Damaged,
// NeedsPassword) or has no pages (NoPages): nothing is made then, not even the folder;
// CannotCreateFolder for the folder; CannotWrite for a picture that cannot be written (the job
// stops there, the pictures written before it stay); Damaged naming the PDF and the page when a
// page cannot be rendered.
PdfToImagesResult ConvertPdfToImages(const PdfToImagesOptions &options, const JobProgress &progress = {},
                                     const std::function<bool()> &cancelled = {});
