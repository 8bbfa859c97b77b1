/*
 * Holds the placed seals of the open PDF in placing order, their pictures keyed by seal number,
 * the painted cross-page seal, and a snapshot of what the last save wrote. Every change, whether
 * insert, remove, place, clear or a new cross-page seal, emits changed() once. markSaved() takes
 * the snapshot as keys of the current records plus the cross-page path, and unsavedCount()
 * compares the live state against it.
 */
#include "placedseals.h"

namespace {

// A seal where it lies: moved, it is another seal to save.
QString savedKey(const SealRecord &record)
{
    // The key joins number, savePage, x and y, so moving a seal gives a key the snapshot lacks;
    // for example seal 3 on page 2 at (10, 20) gives "3 2 10 20". placedPage and picturePath play
    // no part.
    return QStringLiteral("%1 %2 %3 %4").arg(record.image).arg(record.savePage).arg(record.x).arg(record.y);
}

} // namespace

// Linear search of the list; -1 when no record has that number.
int PlacedSeals::indexOf(int image) const
{
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (m_list.at(i).image == image)
            return static_cast<int>(i);
    }
    return -1;
}

int PlacedSeals::insert(qsizetype index, SealRecord record, const QImage &picture)
{
    // Numbers only count up from m_lastImage, which clear() does not reset, so a new seal never
    // takes an old number; a nonzero number is kept as given.
    if (record.image == 0)
        record.image = ++m_lastImage;
    m_list.insert(index, record);
    m_pictures.insert(record.image, picture);
    emit changed();
    return record.image;
}

SealRecord PlacedSeals::remove(int image)
{
    const int index = indexOf(image);
    // The number must be in the list; callers pass only numbers they got from insert().
    Q_ASSERT(index >= 0);
    const SealRecord record = m_list.takeAt(index);
    m_pictures.remove(image);
    emit changed();
    return record;
}

void PlacedSeals::place(int image, int page, const QPoint &relative)
{
    const int index = indexOf(image);
    Q_ASSERT(index >= 0);
    SealRecord &record = m_list[index];
    record.savePage = page;
    record.x = relative.x();
    record.y = relative.y();
    emit changed();
}

void PlacedSeals::clear()
{
    m_list.clear();
    m_pictures.clear();
    m_crossPage = {};
    m_saved.clear();
    m_savedCrossPage.clear();
    emit changed();
}

void PlacedSeals::markSaved()
{
    m_saved.clear();
    for (const SealRecord &record : std::as_const(m_list))
        m_saved.insert(savedKey(record));
    // The cross-page seal is remembered by its path alone.
    m_savedCrossPage = m_crossPage.path;
}

int PlacedSeals::unsavedCount() const
{
    int unsaved = 0;
    for (const SealRecord &record : m_list) {
        if (!m_saved.contains(savedKey(record)))
            ++unsaved;
    }
    // Counts as one seal, and only while painted; taking it off after a save adds nothing.
    if (crossPagePainted() && m_crossPage.path != m_savedCrossPage)
        ++unsaved;
    return unsaved;
}

void PlacedSeals::setCrossPage(const CrossPage &crossPage)
{
    m_crossPage = crossPage;
    emit changed();
}
