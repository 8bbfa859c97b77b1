#pragma once

#include "joberror.h"
#include "jobprogress.h"
#include "sealposition.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <stdexcept>

// The picture watermarking jobs of the Word pictures page and of marvessa-cli: a text or seal
// watermark on every JPEG and PNG inside one .docx (Word mode), at the top level of a folder
// (folder mode), or on pictures picked one by one (picture mode).
//
// The caller does the input checks, the busy indicator and the final notice. A job throws
// JobError when it cannot run at all; a picture that cannot be read or written does not stop
// it: the others are still done and the result names it with its error.
// Pictures are processed on all cores; progress is reported on the calling thread, once per
// picture.

enum class ImageWatermarkMode { Text, Seal };

// Everything the page provides, as the page holds it.
struct ImageWatermarkOptions
{
    ImageWatermarkMode mode = ImageWatermarkMode::Text;

    // Text mode.
    QString text = QStringLiteral("仅用来XXXX项目投标使用，它用无效");
    int rows = 3;
    std::optional<QColor> color; // none: the default white at alpha 80
    QString fontFamily;          // empty: the default font (chineseDefaults)
    double angle = 45;

    // Seal mode.
    QString sealPath;
    SealPosition position = SealPosition::Centre;

    // The Chinese conventions of the outputs: "黑体" as the default font and Word mode's
    // "[水印]_" name prefix; else "Arial" and "[watermark]_".
    bool chineseDefaults = true;
};

struct ImageWatermarkResult
{
    QStringList outputs;  // files written, in the order of the sources
    JobFailures failures; // pictures that could not be read or written: the picture's path, or
                          // its entry name inside the .docx, with why

    bool succeeded() const { return failures.isEmpty(); }
};

// Word mode: every JPEG/PNG picture at the top of word/media of docxPath is watermarked into a
// new package DocxOutputName(outputFolder, docxPath, ...) (folder made when missing); every
// other entry keeps its exact content, a failed picture stays as it was. The document is never
// written. Throws JobError when the document is missing or open in another program (checked
// first), is no valid or a refused package (see DocxPackage), the seal cannot be read, the
// output folder cannot be made or the package cannot be written (then no output exists).
// progress counts pictures.
ImageWatermarkResult WatermarkDocxPictures(const QString &docxPath, const QString &outputFolder,
                                           const ImageWatermarkOptions &options,
                                           const JobProgress &progress = {},
                                           const QDateTime &when = QDateTime::currentDateTime());

// Folder mode: every file at the top level of SourceFolder with a processed extension is
// watermarked into TargetFolder under its own name (folder made when missing; subfolders are not
// entered); a picture whose name is not valid UTF-8 is a failure that says so. Throws JobError
// when SourceFolder is no folder (NotFound), TargetFolder is the same folder (SameFolder: the
// sources would be overwritten), TargetFolder cannot be made (CannotCreateFolder), or the seal
// cannot be read.
ImageWatermarkResult WatermarkImagesInFolder(const QString &SourceFolder, const QString &TargetFolder,
                                             const ImageWatermarkOptions &options,
                                             const JobProgress &progress = {});

// Picture mode ended early by a picture it cannot process at all: that picture's error, with
// what happened to the pictures before it in done (their outputs stay).
class PictureRunStopped : public JobError
{
public:
    PictureRunStopped(const JobError &error, ImageWatermarkResult before)
        : JobError(error)
        , done(std::move(before))
    {
    }

    ImageWatermarkResult done;
};

// Picture mode: each picture is watermarked into PictureOutputName(picture, time), the time
// being when (an invalid when: the moment each name is made). In text mode a picture whose
// extension has no encoder ends the job there: PictureRunStopped, of kind UnsupportedFormat,
// with the result of the pictures before it, whose outputs stay. Runs on the calling thread, in
// the given order.
ImageWatermarkResult WatermarkPictureFiles(const QStringList &pictures,
                                           const ImageWatermarkOptions &options,
                                           const JobProgress &progress = {},
                                           const QDateTime &when = {});

// The longest side of a picture preview, in pixels.
constexpr int kPicturePreviewSide = 1000;

// The picture a preview shows for what the page has chosen: the first picture folder mode
// processes in a folder (name order), the first picture Word mode processes in a .docx (package
// order), or any other file itself as a picture. Throws JobError NotFound when nothing is at
// source, NothingToProcess for a folder or .docx without such a picture, and as WatermarkDocxPictures
// for a .docx that cannot be opened.
//
// The preview itself: that picture scaled to fit maxSide × maxSide (never enlarged), with the
// watermark the job would draw on the whole picture drawn by the same code onto the scaled
// copy. Nothing is written to any folder of the user (a picture inside a .docx is copied out into
// a private temporary folder). Throws JobError as the jobs do for the picture and the seal.
// Needs no event loop; may run on a worker thread.
QImage PreviewPictureWatermark(const QString &source, const ImageWatermarkOptions &options,
                               int maxSide = kPicturePreviewSide);
