/*
 * Produces the keyword page report lines. The typed text is split into keywords and the document
 * is opened for reading. Each keyword is then searched through TextSearch, giving one line per
 * occurrence, with progress counted per keyword.
 */
#include "keywordpagesjob.h"

#include "textsearch.h"

namespace Word {

QStringList SplitKeywords(const QString &typed)
{
    // KeepEmptyParts keeps every position: "a||b" gives three keywords, the middle one empty, and
    // an empty typed string gives one empty keyword.
    return typed.split(QLatin1Char('|'), Qt::KeepEmptyParts);
}

KeywordPagesResult FindKeywordPages(WordProcessor &processor, const KeywordPagesOptions &options, const JobProgress &progress)
{
    const QStringList keywords = SplitKeywords(options.keywords);
    const std::unique_ptr<WordDocument> document = processor.open(options.documentPath, OpenFor::Reading);
    TextSearch &search = document->require<TextSearch>();
    const int total = static_cast<int>(keywords.size());
    if (progress)
        progress(0, total);
    KeywordPagesResult result;
    int done = 0;
    for (const QString &keyword : keywords) {
        // A null previous match starts at the beginning; later calls pass the last match, so the
        // loop ends when none follows it.
        std::unique_ptr<TextMatch> match = search.findNext(keyword, nullptr);
        while (match) {
            // One arg() call: a keyword holding "%1" stays as typed.
            result.lines.append(QStringLiteral("关键字 \"%1\" 出现在第 %2 页").arg(keyword, QString::number(match->page())));
            match = search.findNext(keyword, match.get());
        }
        if (progress)
            progress(++done, total);
    }
    return result;
}

} // namespace Word
