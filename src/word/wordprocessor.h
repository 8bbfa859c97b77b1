#pragma once

#include "worderror.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

// The word processor as the Word jobs see it: a small task-level interface, so the jobs do not
// depend on how a backend reaches its office. Lengths are points, angles degrees clockwise (as in
// Word). Every call may throw WordError, including when the office has gone away mid-job.
namespace Word {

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
};

// A picture floating in front of the text, placed relative to the page's margins (the text
// area). The position is that of the unrotated picture's top-left corner; rotation turns it
// about its centre.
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

// One occurrence of a searched text, valid while its document is open.
class TextMatch
{
public:
    virtual ~TextMatch() = default;
    // The page on which the occurrence ends (1 = first page).
    virtual int page() const = 0;
};

// An open document. A document opened hidden is closed without saving when this object is
// destroyed; a visible one stays open in the word processor for the user.
class WordDocument
{
public:
    virtual ~WordDocument() = default;

    // Number of pages of the laid-out document (footnotes and endnotes not counted apart).
    virtual int pageCount() = 0;
    // The page set-up that governs the first page.
    virtual PageSetup firstPageSetup() = 0;
    // Adds a floating picture anchored at the start of page (1 = first page).
    virtual void addFloatingPictureOnPage(int page, const FloatingPicture &picture) = 0;
    // The next occurrence of text in the main text (body and its tables) after `after`, or from
    // the start of the document when `after` is null; null when there is none. Case is ignored;
    // the text is matched literally.
    virtual std::unique_ptr<TextMatch> findNext(const QString &text, const TextMatch *after) = 0;
    // Adds a floating picture right after the occurrence.
    virtual void addPictureAfter(const TextMatch &match, const PictureAfterText &picture) = 0;
    // Appends the picture as an inline picture at the end of the document, followed by a
    // paragraph break. A picture larger than the text area is scaled down to fit it.
    virtual void appendInlinePicture(const QString &path) = 0;
    // Writes a copy in the format the name's extension gives (.docx: Word 2007 XML, .pdf, .odt),
    // whole or not at all; the document stays open under its own name.
    virtual void saveAs(const QString &path) = 0;
};

// Whether documents are shown to the user (the window's case) or worked on hidden (command line,
// tests). A hidden office is one we started ourselves and also end ourselves.
struct ConnectOptions
{
    bool visible = false;
    // The office's private profile folder; our own office is found again through it. Empty: a
    // folder under the per-user application data.
    QString profileFolder;
    // How long to wait for a started office to answer.
    int startTimeoutMs = 60000;
};

class WordProcessor
{
public:
    virtual ~WordProcessor() = default;

    virtual bool isVisible() const = 0;
    // Opens an existing document (shown or hidden as the processor is). Throws WordError when
    // the file is missing, damaged, protected or open in another program.
    virtual std::unique_ptr<WordDocument> open(const QString &path) = 0;
    // A new empty document.
    virtual std::unique_ptr<WordDocument> create() = 0;
    // Ends the office if we started it hidden, closing what we left open; an office that shows
    // documents to the user is never ended. Called by the destructor as well.
    virtual void quit() = 0;
};

// Attaches to our own office through its pipe, else starts one with our private profile. Throws
// ConnectError when neither works.
std::unique_ptr<WordProcessor> ConnectWordProcessor(const ConnectOptions &options = {});

} // namespace Word
