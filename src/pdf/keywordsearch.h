#pragma once

#include "jobprogress.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class PdfTextLayer;

// Keywords in the text layer of a PDF: every occurrence with its page and where it lies, for
// the keyword page report and for seals at keywords.

struct KeywordMatch
{
    QString keyword;
    int page = 0;          // 1 … page count
    int start = 0;         // index of its first character in the page's text (PdfTextLayer)
    QSizeF pageSize;       // the page as shown, in points
    // Where the keyword lies, in points right of and below the top-left corner of the page as
    // shown (after /Rotate, inside its crop box): one box per line it lies on, in reading order.
    QList<QRectF> lines;
    QString context;       // the keyword with a few characters of the text around it, on one line

    // The box a seal is centred on: the line holding most of the keyword (the first of equals).
    QRectF box() const;
};

struct KeywordSearchOptions
{
    QString pdfPath;
    // As typed on the Word page: split at every "|" into keywords; spaces stay part of a keyword,
    // and an empty keyword (from "||" or a trailing "|") finds nothing.
    QString keywords;
    // false: the matches come without their lines, which the page report does not need and
    // which cost a read of their page each.
    bool boxes = true;
};

struct KeywordSearchResult
{
    // Keywords in their typed order, the occurrences of each in document order.
    QList<KeywordMatch> matches;
    QList<int> pagesWithoutText; // pages without a text layer (scans): nothing can be found there
    int pageCount = 0;
};

// The keywords of the typed text, in order, empty ones included.
QStringList SplitPdfKeywords(const QString &typed);

// Finds every occurrence of each keyword, literally: letter case, full-width and half-width
// characters and blanks all count, so "（盖章）" does not find "(盖章)". Occurrences of one keyword
// do not overlap (the search goes on after the end of each). A keyword may run on from one line
// to the next: the line break the text layer puts between two lines is not part of the text.
// The source is only read.
//
// Throws JobError as PdfTextLayer does. Progress: pages read of all pages, once before the first;
// the callback may throw to stop the search.
KeywordSearchResult FindPdfKeywords(const KeywordSearchOptions &options, const JobProgress &progress = {});
// The same in a text layer already open (the window keeps one per PDF shown).
KeywordSearchResult FindPdfKeywords(PdfTextLayer &layer, const QString &keywords, const JobProgress &progress = {},
                                    bool boxes = true);

// The next occurrence of one keyword after the occurrence `after` in reading order (from the
// start of the document when after is null), going round to page 1 after the last page; its
// page is 0 when the keyword occurs nowhere, or is empty.
KeywordMatch FindNextPdfKeyword(PdfTextLayer &layer, const QString &keyword, const KeywordMatch *after = nullptr);
