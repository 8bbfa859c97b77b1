/*
 * Keeps rendered page images keyed by page number and holds a running total of their bytes. Each
 * image is stamped with a value from an increasing counter, taken when it is inserted or used.
 * insert() replaces any older image of the page and then calls evict(). evict() drops the unkept
 * pages with the oldest stamps until the total fits the budget or only kept pages remain.
 */
#include "pagecache.h"

PageCache::PageCache(qint64 budgetBytes)
    : m_budget(budgetBytes)
{
}

const PageCache::Entry *PageCache::use(int page)
{
    const auto found = m_entries.find(page);
    if (found == m_entries.end())
        return nullptr;
    // Only use() moves the stamp; find() leaves it, so a lookup that does not paint does not
    // protect a page from eviction.
    found->lastUse = ++m_clock;
    return &found->entry;
}

const PageCache::Entry *PageCache::find(int page) const
{
    const auto found = m_entries.constFind(page);
    return found == m_entries.constEnd() ? nullptr : &found->entry;
}

void PageCache::insert(int page, const QImage &image, double scale, const QList<int> &keep)
{
    const auto old = m_entries.constFind(page);
    // The replaced image's bytes are taken off first, so m_bytes stays the sum over the images
    // held.
    if (old != m_entries.constEnd())
        m_bytes -= old->entry.image.sizeInBytes();
    m_entries.insert(page, {{image, scale}, ++m_clock});
    m_bytes += image.sizeInBytes();
    evict(keep);
}

void PageCache::evict(const QList<int> &keep)
{
    while (m_bytes > m_budget) {
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            // A full scan for each page evicted. Stamps never repeat, so exactly one oldest page
            // is found among those not kept.
            if (!keep.contains(it.key()) && (oldest == m_entries.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        }
        if (oldest == m_entries.end())
            return; // everything left is in view
        m_bytes -= oldest->entry.image.sizeInBytes();
        m_entries.erase(oldest);
    }
}

void PageCache::clear()
{
    m_entries.clear();
    m_bytes = 0;
}
