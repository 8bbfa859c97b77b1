#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text of one paragraph as a word processor's Find sees it, for replacing keywords in it.
// The paragraph is given piece by piece in document order: the text of each text element (a
// run's text, whatever formatting, hyperlink or content control holds it), and the breaks
// between them where something else stands in the line (a tab, a field, a picture), across
// which no keyword runs. Marks that take no place (bookmarks, proofing marks) are simply not
// given, so a keyword runs across them.
namespace Word {

class ParagraphText
{
public:
    // Appends the text of the next text element; its pieces are numbered from 0 in this order.
    void addPiece(const QString &text);
    // Something no keyword runs across.
    void addBreak();

    // Replaces every occurrence of keyword, matched literally and case-sensitively, left to right;
    // the search goes on after each replacement, so a replacement holding its keyword is never
    // searched again. The replacement goes into the piece of the occurrence's first character
    // (it takes that character's formatting); the occurrence's other characters leave their
    // pieces. An empty keyword matches nothing. Returns how many occurrences were replaced.
    int replaceAll(const QString &keyword, const QString &replacement);

    // The text each piece holds now, by piece number.
    QStringList pieces() const;

private:
    // A stretch of text between breaks, with the piece each character belongs to.
    struct Stretch
    {
        QString text;
        QList<int> owners;
    };

    QList<Stretch> m_stretches;
    int m_pieceCount = 0;
};

} // namespace Word
