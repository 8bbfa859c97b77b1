#pragma once

#include <QList>
#include <QPdfDocument>
#include <QSizeF>
#include <QString>

// The page sizes of the PDF in the flexible-stamping window, in points as the pages are shown
// (after their rotation), read as they are needed. Reading the size of every page of a
// 1000-page PDF takes longer than rendering its first page, so the window reads the first pages
// when it opens the PDF and the rest a chunk at a time. A page not read yet is taken to be the
// size of the last page read, which is what most PDFs hold; reading tells when that was wrong.
class PageSizes
{
public:
    // Pages read when a PDF opens and on each later step: more than a screen holds at any zoom.
    static constexpr int kChunk = 64;

    // Opens the PDF and reads its first chunk; false (and nothing open) when it cannot be read
    // or has no pages.
    bool open(const QString &path);
    void close();

    int pageCount() const { return static_cast<int>(m_points.size()); }
    int pagesRead() const { return m_read; }
    bool complete() const { return m_read == pageCount(); }
    // Every page, page 1 first; those past the pages read are assumed.
    const QList<QSizeF> &points() const { return m_points; }

    // Reads the pages up to page, if not read yet. Returns whether a page turned out to be other
    // than assumed.
    bool readThrough(int page);

private:
    QPdfDocument m_document;
    QList<QSizeF> m_points;
    int m_read = 0;
};
