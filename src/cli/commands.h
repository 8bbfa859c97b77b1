#pragma once

#include "clicommand.h"

// The subcommands of marvessa-cli, one source file each; main.cpp lists them in its table.
namespace Cli {

// pdf-watermark: text rows, a seal and a cross-page seal on every page of a PDF.
int pdfWatermark(const QStringList &arguments);

// pdf-to-images: pages of a PDF as picture files, or into a new .docx.
int pdfToImages(const QStringList &arguments);
// pdf-place-seals: seals at points on pages, centred on every page and a cross-page seal.
int pdfPlaceSeals(const QStringList &arguments);
// pdf-keyword-pages: the pages on which keywords occur in a PDF's text layer.
int pdfKeywordPages(const QStringList &arguments);
// pdf-sign: a certificate signature with the seal as its appearance, as an incremental update.
int pdfSign(const QStringList &arguments);

// image-watermark: text or seal watermark on pictures, a folder or the pictures of a .docx.
int imageWatermark(const QStringList &arguments);

// seal-extract: a scan or photo of a seal as a transparent, trimmed PNG.
int sealExtract(const QStringList &arguments);

// word-seal, word-signature, word-keyword-pages: the Word jobs on a headless LibreOffice.
int wordSeal(const QStringList &arguments);
int wordSignature(const QStringList &arguments);
int wordKeywordPages(const QStringList &arguments);

// word-renumber, word-watermark, word-delete-pictures: the Word document tools, saved as a copy.
int wordRenumber(const QStringList &arguments);
int wordWatermark(const QStringList &arguments);
int wordDeletePictures(const QStringList &arguments);

// word-replace: the batch find and replace over a folder of .docx files, on its own headless
// LibreOffice.
int wordReplace(const QStringList &arguments);
} // namespace Cli
