/*
 * Undoable edits of a PlacedSeals, each keeping what it needs to put the list back. Placing
 * appends the records at the end of the list, and undo removes them again by number. Deleting
 * remembers the picture when the command is built and the list index at redo, so undo reinserts
 * the record at its old place. Moving takes its starting point when built, and the cross-page
 * command swaps the painted cross-page seal in and out.
 */
#include "sealcommands.h"

PlaceSealsCommand::PlaceSealsCommand(PlacedSeals &seals, const QList<SealRecord> &records, const QImage &picture,
                                     const QString &text)
    : QUndoCommand(text)
    , m_seals(seals)
    , m_records(records)
    , m_picture(picture)
{
}

void PlaceSealsCommand::redo()
{
    for (SealRecord &record : m_records)
        record.image = m_seals.insert(m_seals.list().size(), record, m_picture);
}

void PlaceSealsCommand::undo()
{
    // Removed last first, the reverse of redo's order.
    for (qsizetype i = m_records.size() - 1; i >= 0; --i)
        m_seals.remove(m_records.at(i).image);
}

DeleteSealCommand::DeleteSealCommand(PlacedSeals &seals, int image)
    : QUndoCommand(QStringLiteral("删除"))
    , m_seals(seals)
    , m_image(image)
    , m_picture(seals.picture(image))
{
}

void DeleteSealCommand::redo()
{
    // The index is read before removal, so undo puts the record back between the same neighbours.
    m_index = m_seals.indexOf(m_image);
    m_record = m_seals.remove(m_image);
}

void DeleteSealCommand::undo()
{
    m_seals.insert(m_index, m_record, m_picture);
}

MoveSealCommand::MoveSealCommand(PlacedSeals &seals, int image, int page, const QPoint &offset)
    : QUndoCommand(QStringLiteral("移动"))
    , m_seals(seals)
    , m_image(image)
    , m_toPage(page)
    , m_to(offset)
{
    // The seal must be in the list when the command is built, and still at its old place, as this
    // becomes what undo restores.
    const SealRecord &record = seals.list().at(seals.indexOf(image));
    m_fromPage = record.savePage;
    m_from = QPoint(record.x, record.y);
}

void MoveSealCommand::redo()
{
    m_seals.place(m_image, m_toPage, m_to);
}

void MoveSealCommand::undo()
{
    m_seals.place(m_image, m_fromPage, m_from);
}

CrossPageCommand::CrossPageCommand(PlacedSeals &seals, const PlacedSeals::CrossPage &crossPage)
    : QUndoCommand(QStringLiteral("骑缝章"))
    , m_seals(seals)
    , m_crossPage(crossPage)
{
}

void CrossPageCommand::redo()
{
    m_seals.setCrossPage(m_crossPage);
}

void CrossPageCommand::undo()
{
    // Undo leaves no cross-page seal at all, not whichever one was painted before.
    m_seals.setCrossPage({});
}
