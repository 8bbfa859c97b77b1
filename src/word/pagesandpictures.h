#pragma once

#include "worddocument.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

// Pages of a laid-out document and pictures placed on them: what the seal on every page, the
// signature after a keyword and the pictures of a PDF need. Pages are the document's pages as
// printed, counted from 1 at the first one: a blank page that a word processor inserts on its own
// (where a section must begin on an odd page) is not among them, as Word and a PDF export have none.
namespace Word {

class TextMatch;

// The page set-up of a section, in Word's meaning: the page's real width and height as it lies
// (a landscape page is wider than high), and margins measured from the page edge to the body
// text, so a header or footer lies inside its margin.
struct PageSetup
{
    double pageWidth = 0;
    double pageHeight = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    double bottomMargin = 0;

    bool operator==(const PageSetup &) const = default;
};

// A picture floating in front of the text, placed relative to the page's top-left corner (not to
// its margins: Writer moves its margin area down under a header taller than the top margin,
// Word does not). The position is that of the unrotated picture's top-left corner; rotation
// turns it about its centre.
struct FloatingPicture
{
    QString path;
    QSizeF size;
    QPointF position;
    int rotation = 0;
};

// A picture floating in front of the text right after a found text. Without a size it has its
// own size, as the word processor derives it from the picture's resolution. Its top lies lowerBy
// below the top of the found text's line, where Word leaves a picture inserted at that place and
// made floating, moved down by lowerBy.
struct PictureAfterText
{
    QString path;
    std::optional<QSizeF> size;
    double lowerBy = 0;
};

// A floating picture added on a page, as long as its document is open.
class PlacedPicture
{
public:
    virtual ~PlacedPicture() = default;
    // The page the picture lies on in the document as last laid out by pageCount().
    virtual int page() = 0;
    // Takes the picture out of the document.
    virtual void remove() = 0;
};

class PagesAndPictures : public DocumentCapability
{
public:
    static constexpr const char *kWhat = "place pictures on pages";

    // Number of pages of the whole document laid out as it stands now (footnotes and endnotes
    // not counted apart). A word processor may lay out lazily; this waits for all of it.
    virtual int pageCount() = 0;
    // The page set-up of that page (1 = first page) as the last pageCount() laid it out: its own
    // size and margins, so a landscape page of a later section has its own. Each length to the
    // word processor's own precision (a twentieth of a point), so 90.5 points stays 90.5.
    virtual PageSetup pageSetup(int page) = 0;
    // Adds a floating picture anchored at the start of page (1 = first page), in front of the
    // text, so that it cannot move the text.
    virtual std::unique_ptr<PlacedPicture> addFloatingPictureOnPage(int page, const FloatingPicture &picture) = 0;
    // Adds a floating picture right after an occurrence found by this document's TextSearch.
    virtual void addPictureAfter(const TextMatch &match, const PictureAfterText &picture) = 0;
    // Appends the picture as an inline picture at the end of the document, followed by a
    // paragraph break. A picture larger than the text area is scaled down to fit it.
    virtual void appendInlinePicture(const QString &path) = 0;
};

} // namespace Word
