/*
 * Holds a paragraph as stretches of text between breaks, each with a list naming, per character,
 * the piece it came from; replaceAll edits text and owners in step, and pieces() regroups the
 * characters by owner.
 */
#include "paragraphtext.h"

namespace Word {

void ParagraphText::addPiece(const QString &text)
{
    if (m_stretches.isEmpty())
        m_stretches.append(Stretch());
    Stretch &stretch = m_stretches.last();
    stretch.text += text;
    // One owner entry per character keeps owners as long as text; an empty piece adds none but
    // still takes a number, so pieces() gives it back empty.
    stretch.owners.insert(stretch.owners.size(), text.size(), m_pieceCount++);
}

void ParagraphText::addBreak()
{
    // A new stretch is opened only after text, so repeated breaks or a leading break make no empty
    // stretches.
    if (!m_stretches.isEmpty() && !m_stretches.last().text.isEmpty())
        m_stretches.append(Stretch());
}

int ParagraphText::replaceAll(const QString &keyword, const QString &replacement)
{
    if (keyword.isEmpty())
        return 0;
    int count = 0;
    for (Stretch &stretch : m_stretches) {
        qsizetype at = 0;
        while ((at = stretch.text.indexOf(keyword, at, Qt::CaseSensitive)) >= 0) {
            // Example: "ab" over pieces "xa" and "b" has owners [0,0,1]; it is found at 1, so "Z"
            // gives text "xZ" and owners [0,0], and piece 1 becomes empty.
            const int owner = stretch.owners.at(at);
            stretch.text.replace(at, keyword.size(), replacement);
            stretch.owners.remove(at, keyword.size());
            stretch.owners.insert(at, replacement.size(), owner);
            at += replacement.size();
            ++count;
        }
    }
    return count;
}

QStringList ParagraphText::pieces() const
{
    QStringList result(m_pieceCount);
    for (const Stretch &stretch : m_stretches) {
        // A piece's characters stand together, so they are taken a stretch of one owner at a time.
        for (qsizetype from = 0, to = 0; from < stretch.text.size(); from = to) {
            const int owner = stretch.owners.at(from);
            while (to < stretch.text.size() && stretch.owners.at(to) == owner)
                ++to;
            result[owner] += QStringView(stretch.text).mid(from, to - from);
        }
    }
    return result;
}

} // namespace Word
