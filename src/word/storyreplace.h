#pragma once

#include "replacekeywords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Find and replace in one story part of a .docx package: the main document (its body with the
// tables) or a header or footer. Only the text a reader sees in that story is searched; text
// boxes, deleted text (tracked changes), field codes and drawings are not, and footnotes,
// endnotes and comments live in parts of their own. The part is edited in place: only the
// contents of the text elements that changed are written anew (a start tag gains
// xml:space="preserve" where the new text begins or ends with a blank), so every other byte of
// the part stays as it was.
namespace Word {

struct StoryReplacement
{
    // The root element's name when the part is WordprocessingML ("document", "hdr", "ftr");
    // empty for any other part, which is left as it is.
    QString root;
    int count = 0;                 // occurrences replaced, over all pairs
    std::optional<QByteArray> xml; // the edited part; nothing when its bytes stay the same
    // The relationship ids of the header and footer parts the part's sections name, each once,
    // in order (a main document's).
    QStringList sectionStories;
};

// Applies the pairs in list order, each to what the earlier ones left (see ParagraphText for how
// an occurrence is found and where its replacement goes). Throws JobError Damaged (subject
// WordDocument, no path) when the part is no well-formed XML, or not UTF-8 where it would change.
StoryReplacement ReplaceInStory(const QByteArray &part, const QList<ReplacePair> &pairs);

} // namespace Word
