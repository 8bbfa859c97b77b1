/*
 * Pairs the find and replacement keywords item by item after splitting both texts the same way.
 */
#include "replacekeywords.h"

#include "keywordpagesjob.h"

namespace Word {

std::optional<QList<ReplacePair>> KeywordPairs(const QString &findText, const QString &replaceText)
{
    const QStringList finds = SplitKeywords(findText);
    const QStringList replacements = SplitKeywords(replaceText);
    // Example: "a|b" with "x" gives two finds and one replacement, so no pairs at all.
    if (finds.size() != replacements.size())
        return std::nullopt;
    QList<ReplacePair> pairs;
    pairs.reserve(finds.size());
    for (qsizetype i = 0; i < finds.size(); ++i)
        pairs.append({finds.at(i), replacements.at(i)});
    return pairs;
}

} // namespace Word
