#pragma once

#include "jobprogress.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The picture watermarking jobs of the Word pictures page and of marvessa-cli: a text or seal
// watermark on every JPEG and PNG inside one .docx (Word mode), at the top level of a folder
// (folder mode), or on pictures picked one by one (picture mode).
//
// The caller does the input checks, the busy indicator and the final notice. A job throws
// ImagingError (message = the user's text) when it cannot run at all; a picture that cannot be
// read or written does not stop it: the others are still done and the result names it.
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
    QString fontFamily;          // empty: "黑体" with a Chinese interface, "Arial" otherwise
    double angle = 45;

    // Seal mode.
    QString sealPath;
    int position = 2; // 0 top left, 1 top right, 2 centre, 3 bottom left, 4 bottom right

    // Interface language: messages, the default font and the Word mode's "[水印]_" prefix.
    bool chineseUi = true;
};

struct FailedPicture
{
    QString picture; // its path, or its entry name inside the .docx
    QString reason;
};

struct ImageWatermarkResult
{
    QStringList outputs;           // files written, in the order of the sources
    QList<FailedPicture> failures; // pictures that could not be read or written

    bool succeeded() const { return failures.isEmpty(); }
};

// Word mode: every JPEG/PNG picture at the top of word/media of docxPath is watermarked into a
// new package DocxOutputName(outputFolder, docxPath, ...) (folder made when missing); every
// other entry keeps its exact content, a failed picture stays as it was. The document is never
// written. Throws ImagingError when the document is missing or in use ("…，已经打开了，请关闭。"),
// is no valid or a refused package (see DocxPackage), the seal cannot be read, or the package
// cannot be written (then no output exists). progress counts pictures.
ImageWatermarkResult WatermarkDocxPictures(const QString &docxPath, const QString &outputFolder,
                                           const ImageWatermarkOptions &options,
                                           const JobProgress &progress = {},
                                           const QDateTime &when = QDateTime::currentDateTime());

// Folder mode: every file at the top level of SourceFolder with a processed extension is
// watermarked into TargetFolder under its own name (folder made when missing; subfolders are not
// entered). Throws ImagingError when SourceFolder is no folder, TargetFolder is the same folder
// (the sources would be overwritten), TargetFolder cannot be made, or the seal cannot be read.
ImageWatermarkResult WatermarkImagesInFolder(const QString &SourceFolder, const QString &TargetFolder,
                                             const ImageWatermarkOptions &options,
                                             const JobProgress &progress = {});

// Picture mode: each picture is watermarked into PictureOutputName(picture, time), the time
// being when (an invalid when: the moment each name is made). In text mode a picture whose
// extension has no encoder throws UnsupportedImageFormat, ending the job there; outputs
// already written stay. Runs on the calling thread, in the given order.
ImageWatermarkResult WatermarkPictureFiles(const QStringList &pictures,
                                           const ImageWatermarkOptions &options,
                                           const JobProgress &progress = {},
                                           const QDateTime &when = {});
