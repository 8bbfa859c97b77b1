#pragma once

#include "folderlisting.h"
#include "joberror.h"
#include "jobprogress.h"
#include "pdfwatermarkjob.h"

#include <QList>
#include <QStringList>

// The PDF page's folder mode: every PDF at the top level of a folder stamped with the same
// settings, each into the output folder under its own MakeStampedFileName. A tender is several
// PDFs (commercial part, technical part, qualifications, price list); one failed file never
// stops the others.

struct PdfFolderListing
{
    // The PDFs a folder run takes: the files at the top level whose names end in ".pdf" in any
    // letter case, in name order. Names that are not valid UTF-8 are included, to be named as
    // failures.
    QList<FolderFile> pdfs;
    // The program's own outputs of earlier runs, left out so that a folder stamped into itself
    // is not stamped twice over: NAME_YYYYMMDD_HHNNSS.EXT or NAME_YYYYMMDD_HHNNSS_N.EXT beside
    // their source NAME.EXT. Paths, in name order.
    QStringList earlierOutputs;
};

// The PDFs of the folder, office lock files ("~$NAME", ".~lock.NAME#") left out.
PdfFolderListing ListPdfFiles(const QString &folder);

struct PdfFolderResult
{
    QStringList outputs;        // files written, in the order of the sources
    JobFailures failures;       // sources that could not be stamped, in their order, with why
    QStringList earlierOutputs; // left out of a StampPdfFolder run (PdfFolderListing)

    bool succeeded() const { return failures.isEmpty(); }
};

// Stamps each of pdfs with options (their pdfPath is ignored) into options.outputFolder, which
// may be the sources' own folder: the list is taken before anything is written, so outputs of
// this run are never taken as inputs, and all outputs carry one time stamp (options.stampTime,
// else the start); a name already taken, by a source or an earlier output, gets the next free
// number (StampPdfFile). Files run in parallel on all cores;
// progress counts files on the calling thread. A file that is in use, damaged, needs a password,
// is signed or PDF/A (unless options.allowSigned), or cannot be written is a failure. Throws
// JobError before writing anything when the output folder is no folder or the seal cannot be
// read.
PdfFolderResult StampPdfFiles(const QList<FolderFile> &pdfs, const PdfWatermarkOptions &options,
                              const JobProgress &progress = {});

// StampPdfFiles of the PDFs of ListPdfFiles(folder), with the earlier outputs it left out;
// throws JobError NotFound when folder is no folder.
PdfFolderResult StampPdfFolder(const QString &folder, const PdfWatermarkOptions &options,
                               const JobProgress &progress = {});
