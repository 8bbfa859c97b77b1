#pragma once

#include <QHash>
#include <QImage>
#include <QList>

// The rendered pages the flexible-stamping window keeps, within a budget of bytes. A page is
// kept with the scale it was rendered at (zoom × device pixel ratio), so a stale picture can be
// shown stretched until its sharp one arrives. Inserting beyond the budget evicts the pages used
// longest ago, never the pages named as kept (those in view).
class PageCache
{
public:
    explicit PageCache(qint64 budgetBytes);

    struct Entry
    {
        QImage image;
        double scale = 0;
    };

    // The entry of the page, marking it used now; null when the page is not kept.
    const Entry *use(int page);
    // The entry of the page without marking it used; null when the page is not kept.
    const Entry *find(int page) const;

    void insert(int page, const QImage &image, double scale, const QList<int> &keep);
    void clear();

    qint64 bytes() const { return m_bytes; }
    qint64 budget() const { return m_budget; }
    QList<int> pages() const { return m_entries.keys(); }

private:
    struct Kept
    {
        Entry entry;
        quint64 lastUse = 0;
    };

    void evict(const QList<int> &keep);

    QHash<int, Kept> m_entries;
    qint64 m_budget;
    qint64 m_bytes = 0;
    quint64 m_clock = 0;
};
