#pragma once

#include "worddocument.h"

#include <QColor>
#include <QSizeF>
#include <QString>

// The sections of a document with their headers and footers: what the continuous page numbers
// and the header watermark need.
namespace Word {

// A text box for the page headers: one line of text, no fill and no outline, turned about its
// centre, centred on the text area of the page and behind the text.
struct HeaderTextBox
{
    QString text;
    QString fontName;
    double fontSize = 0; // points
    QColor colour;
    QSizeF size;         // points
    int rotation = 0;    // degrees clockwise
};

class HeadersFooters : public DocumentCapability
{
public:
    static constexpr const char *kWhat = "change headers and footers";

    // Word's sections: the parts of the document between section breaks, each with its own page
    // set-up, headers and footers. Numbered from 1 in document order.
    virtual int sectionCount() = 0;

    // Empties the first-page, primary and even-page footers of the section: text, tables and the
    // pictures and shapes anchored in them. A footer shared with another section is emptied for
    // that section too, as in Word.
    virtual void clearFooters(int section) = 0;

    // Numbers the section's pages on from the previous section (no restart, also where the
    // section had one) and makes each of its footers one centred page-number field: the primary
    // footer, and the first-page and even-page footers where the section has them apart, so every
    // page of the section shows its number. Repeating it for a footer shared with another
    // section leaves one number, not two.
    virtual void addCentredPageNumber(int section) = 0;

    // Adds the box to the section's primary header, and to its first-page and even-page headers
    // where the section has them apart, so it shows on every page of the section. A header that
    // was off is turned on without moving the body text. Returns how many boxes were added.
    virtual int addHeaderTextBox(int section, const HeaderTextBox &box) = 0;
};

} // namespace Word
