#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Word documents written directly as WordprocessingML packages with libzip, so a test decides
// every run, section, header and footer the way Word itself would store them, and the texts of a
// saved package read back paragraph by paragraph.
namespace DocxWriter {

// A run; the text "\f" alone is a page break.
struct Run
{
    QString text;
    bool bold = false;
};

using Paragraph = QList<Run>;

// One section with its own headers and footers (empty: none of that type). A first-page header
// or footer turns on the section's different first page; an even-page one turns on different
// odd and even pages for the whole document. A4, portrait or landscape, with its own margins
// (twips); restartAt > 0 restarts its page numbers at that number.
struct Section
{
    QList<Paragraph> body;
    Paragraph header, footer;
    Paragraph firstHeader, firstFooter;
    Paragraph evenHeader, evenFooter;
    bool landscape = false;
    int left = 1440, right = 1440, top = 1440, bottom = 1440;
    int restartAt = 0;
};

// A paragraph of one plain run.
Paragraph plain(const QString &text);

// Writes the package; false when libzip fails. normalParagraph, when given, is the w:pPr content
// of the Normal style, which every paragraph without a style of its own follows (headers and
// footers too).
bool write(const QString &path, const QList<Section> &sections, const QString &normalParagraph = {});

// The paragraphs of a package's main text (tables included), of all its headers and of all its
// footers, each paragraph's runs joined.
struct Texts
{
    QStringList body;
    QStringList headers;
    QStringList footers;
};
Texts read(const QString &path);

// The runs that hold text, in order, with whether each is bold: of the main text, and of all
// headers and footers.
QList<Run> bodyRuns(const QString &path);
QList<Run> headerAndFooterRuns(const QString &path);

} // namespace DocxWriter
