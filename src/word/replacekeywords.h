#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The keyword lists of the batch find-and-replace, as the user types them into two edits.
namespace Word {

// One keyword and what replaces it.
struct ReplacePair
{
    QString find;
    QString replacement;
};

// Item i of the find list with item i of the replacement list, in list order; nothing when the
// two lists have different lengths. Each text is split at every "|" (SplitKeywords): spaces stay
// part of a keyword, and two adjacent separators or a trailing one give an empty item, so "|" is
// two empty replacements and an empty text is one.
std::optional<QList<ReplacePair>> KeywordPairs(const QString &findText, const QString &replaceText);

} // namespace Word
