#pragma once

#include "jobprogress.h"
#include "keywordseal.h"
#include "sealposition.h"

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// Signing a PDF with a certificate: a PAdES baseline B-B signature (ETSI.CAdES.detached, SHA-256)
// whose visible appearance is the seal picture on a page, written as an incremental update, so
// the original's bytes stay a prefix of the signed file and earlier signatures stay valid.
// The window fills the options from the seal the user placed, the command line from its
// arguments.

struct SignPdfOptions
{
    QString pdfPath;
    QString outputPath;      // the signed file; empty: in outputFolder, named as stamped files are
    QString outputFolder;    // empty: the source's folder
    QString certificatePath; // PKCS#12 (.p12, .pfx)
    QByteArray password;     // of the PKCS#12 file; never stored or written anywhere
    QString sealPath;        // the appearance, a picture with or without transparency
    int page = 1;            // 1 … page count
    QPointF offset;          // the seal's top-left corner, in points right of and below the
                             // top-left corner of the page as it is shown (after /Rotate, inside
                             // its CropBox); ignored when position is set
    std::optional<SealPosition> position; // flush with the page edges as the PDF watermark places it
    // When set, the seal goes to the first occurrence of this keyword in the text layer, in
    // reading order, placed as the seals at keywords are; page, offset and position are ignored.
    // Found literally, as FindNextPdfKeyword finds it ("|" is part of it).
    QString keyword;
    KeywordSeal::Placement keywordPlacement;
    QSizeF size;             // the seal's size on the page in points; empty: the picture's own size
                             // in millimetres from its resolution (pixels as points without one)
    QString reason;          // optional, shown by PDF readers
    QString location;        // optional
};

struct SignPdfResult
{
    QString outputPath;
    QString signerName; // the certificate's common name
};

// Signs and writes the output whole or not at all; the source is only read. The password is
// used for this signing only. Throws JobError: the PDF cannot be read (NotFound, Damaged,
// NeedsPassword; Damaged also for a file qpdf had to repair), Encrypted for an encrypted PDF, ChangesForbidden for a PDF certified with no
// changes allowed, PagesMissing, the seal picture cannot be read, the certificate file's errors
// (SigningIdentity), KeywordNotFound, NoTextLayer for a keyword in a PDF without any text (a
// scan), CannotWrite; nothing is written then.
SignPdfResult SignPdf(const SignPdfOptions &options, const JobProgress &progress = {});
