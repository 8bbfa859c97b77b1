#pragma once

#include "worddocument.h"

#include <QString>

// Replacing text everywhere a reader of the document sees it: the main text with its tables, and
// every header and footer of every section (first-page and even-page ones included).
namespace Word {

class TextReplace : public DocumentCapability
{
public:
    static constexpr const char *kWhat = "replace text";

    // Replaces every occurrence of text, matched literally and case-sensitively, also where it
    // runs across formatting runs (a keyword half bold); the replacement takes the formatting of
    // the occurrence's first character, as Word's replace does. An empty text matches nothing.
    // Returns how many occurrences were replaced. Throws JobError (OfficeGone when the office
    // has gone).
    virtual int replaceAll(const QString &text, const QString &replacement) = 0;
};

} // namespace Word
