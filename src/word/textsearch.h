#pragma once

#include "worddocument.h"

#include <QString>

#include <memory>

// Finding text in the main text of a document: the body and its tables; headers, footers, text
// frames and notes stay out.
namespace Word {

// One occurrence of a searched text, valid while its document is open.
class TextMatch
{
public:
    virtual ~TextMatch() = default;
    // The page on which the occurrence ends (1 = first page).
    virtual int page() const = 0;
};

class TextSearch : public DocumentCapability
{
public:
    static constexpr const char *kWhat = "search the text";

    // The next occurrence of text in the main text after `after`, or from the start of the
    // document when `after` is null; null when there is none. Case is ignored; the text is
    // matched literally.
    virtual std::unique_ptr<TextMatch> findNext(const QString &text, const TextMatch *after) = 0;
};

} // namespace Word
