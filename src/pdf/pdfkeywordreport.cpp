/*
 * Formats keyword search results as report lines, and page lists as compact ranges.
 */
#include "pdfkeywordreport.h"

#include "keywordsearch.h"

#include <QSet>

namespace PdfKeywordReport {

QStringList lines(const KeywordSearchResult &result)
{
    QStringList lines;
    // Each (keyword, page) pair gives one line however often it matches on that page; lines follow
    // the order of first matches in result.matches.
    QSet<std::pair<QString, int>> listed;
    for (const KeywordMatch &match : result.matches) {
        if (listed.contains({match.keyword, match.page}))
            continue;
        listed.insert({match.keyword, match.page});
        // One arg() call: a keyword holding "%1" stays as typed.
        lines.append(QStringLiteral("关键字 \"%1\" 出现在第 %2 页").arg(match.keyword, QString::number(match.page)));
    }
    return lines;
}

QString pageRanges(const QList<int> &pages, const QString &separator)
{
    QStringList ranges;
    // Pages 3, 5, 6, 7, 9 with ", " give "3, 5–7, 9": the run from index 1 extends to index 3. An
    // empty list gives an empty string; a repeated page is not consecutive, so 5, 5 gives "5, 5".
    for (qsizetype i = 0; i < pages.size();) {
        qsizetype last = i;
        while (last + 1 < pages.size() && pages.at(last + 1) == pages.at(last) + 1)
            ++last;
        ranges.append(last == i ? QString::number(pages.at(i))
                                : QStringLiteral("%1–%2").arg(pages.at(i)).arg(pages.at(last)));
        i = last + 1;
    }
    return ranges.join(separator);
}

} // namespace PdfKeywordReport
