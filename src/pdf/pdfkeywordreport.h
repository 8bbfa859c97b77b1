#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct KeywordSearchResult;

// The keyword page report of a PDF, in the words of the Word page's report.
namespace PdfKeywordReport {

// "关键字 "<keyword>" 出现在第 <page> 页" once for each keyword and page it occurs on, keywords in
// their typed order and pages in ascending order. Chinese whatever the interface language, as
// the Word page's report.
QStringList lines(const KeywordSearchResult &result);

// Ascending page numbers as ranges: "3", "5–9" (an en dash), joined by separator.
QString pageRanges(const QList<int> &pages, const QString &separator);

} // namespace PdfKeywordReport
