#include "pagesizes.h"

#include "pdfpagetree.h"

#include <algorithm>

bool PageSizes::open(const QString &path)
{
    close();
    if (!PdfPageTree::brokenTree(path).isEmpty())
        return false;
    m_document.load(path);
    if (m_document.status() != QPdfDocument::Status::Ready || m_document.pageCount() < 1) {
        m_document.close();
        return false;
    }
    m_points.fill(m_document.pagePointSize(0), m_document.pageCount());
    m_read = 1;
    readThrough(kChunk);
    return true;
}

void PageSizes::close()
{
    m_document.close();
    m_points.clear();
    m_read = 0;
}

bool PageSizes::readThrough(int page)
{
    const int last = std::min(pageCount(), page);
    bool changed = false;
    for (; m_read < last; ++m_read) {
        const QSizeF points = m_document.pagePointSize(m_read);
        changed = changed || points != m_points.at(m_read);
        m_points[m_read] = points;
    }
    // The pages still unread are taken to be like the last one read; when nothing read differed,
    // they already are.
    if (changed)
        std::fill(m_points.begin() + m_read, m_points.end(), m_points.at(m_read - 1));
    // Every size is known: the renderer keeps a document of its own.
    if (complete())
        m_document.close();
    return changed;
}
