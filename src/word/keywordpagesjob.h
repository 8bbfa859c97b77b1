#pragma once

#include "jobprogress.h"
#include "wordprocessor.h"

#include <QString>
#include <QStringList>

// The keyword page report: for each keyword, the page of every occurrence.
namespace Word {

struct KeywordPagesOptions
{
    QString documentPath;
    // As typed: split at every "|" into keywords; spaces stay part of a keyword, and an empty
    // keyword (from "||" or a trailing "|") finds nothing.
    QString keywords;
};

struct KeywordPagesResult
{
    // "关键字 "<keyword>" 出现在第 <page> 页", keywords in their typed order and the occurrences of
    // each in document order. Empty when nothing occurs.
    QStringList lines;
};

// The keywords of the typed text, in order, empty ones included.
QStringList SplitKeywords(const QString &typed);

// Opens the document read-only and searches it; the document is not changed, and a lock file of
// another program does not stop the report. Pages are counted from 1 at the first printed page
// (PagesAndPictures). Throws JobError. Progress: keywords done of all keywords.
KeywordPagesResult FindKeywordPages(WordProcessor &processor, const KeywordPagesOptions &options,
                                    const JobProgress &progress = {});

} // namespace Word
