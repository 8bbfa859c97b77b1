#pragma once

#include "../imaging/docxfixture.h"

#include <QMap>
#include <QString>

// A .docx package written the way Word writes one, for the find-and-replace tests: every
// namespace Word declares, mc:Ignorable, the East Asian layout settings Word keeps in
// settings.xml, Chinese list numbering, a theme, custom XML parts, footnotes and endnotes, a
// stored picture, core and app properties. The caller gives the body and the header and footer
// parts; the sections of the body refer to them by relationship id ("rIdH1" for header1.xml,
// "rIdF1" for footer1.xml, and so on).
namespace WordStylePackage {

// The namespace declarations of Word's document element, for parts written by the caller.
extern const char *const kNamespaces;

struct Content
{
    QString body;                 // the w:body content, sectPr included
    QMap<int, QString> headers;   // n → the w:hdr content of word/header<n>.xml
    QMap<int, QString> footers;   // n → the w:ftr content of word/footer<n>.xml
    QString footnote = QStringLiteral("<w:r><w:t>footnote</w:t></w:r>"); // runs of footnote 1
};

// A paragraph of runs, and a run of text with Word's run properties (empty: none).
QString p(const QString &runs);
QString r(const QString &text, const QString &properties = {});
// A section's properties naming these header and footer ids (default type).
QString sectPr(const QString &headerId, const QString &footerId);
// A run holding a text box with this text, the way Word writes one: a drawing for new readers,
// and the same text in a VML shape for old ones.
QString textBox(const QString &text);
// The runs of a field: its code, and its result as one run.
QString field(const QString &code, const QString &result);

DocxFixture::Entries entries(const Content &content);
// The package written to path, every part deflated but the picture, which is stored.
bool write(const QString &path, const Content &content);

} // namespace WordStylePackage
