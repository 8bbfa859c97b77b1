#pragma once

#include "placedseals.h"

#include <QUndoCommand>

// The changes to the placed seals, each undoable. Undoing puts the list back exactly as it was,
// including the place of a deleted record among the others.

// Places seals, one record each, with one picture: a click or a press of "批量签章".
class PlaceSealsCommand : public QUndoCommand
{
public:
    PlaceSealsCommand(PlacedSeals &seals, const QList<SealRecord> &records, const QImage &picture, const QString &text);
    void redo() override;
    void undo() override;

private:
    PlacedSeals &m_seals;
    QList<SealRecord> m_records; // numbered on the first redo
    QImage m_picture;
};

class DeleteSealCommand : public QUndoCommand
{
public:
    DeleteSealCommand(PlacedSeals &seals, int image);
    void redo() override;
    void undo() override;

private:
    PlacedSeals &m_seals;
    int m_image;
    int m_index = -1;
    SealRecord m_record;
    QImage m_picture;
};

// Moves a placed seal to an offset on a page (its savePage).
class MoveSealCommand : public QUndoCommand
{
public:
    MoveSealCommand(PlacedSeals &seals, int image, int page, const QPoint &offset);
    void redo() override;
    void undo() override;

private:
    PlacedSeals &m_seals;
    int m_image;
    int m_fromPage;
    QPoint m_from;
    int m_toPage;
    QPoint m_to;
};

// Paints the cross-page seal on the pages; undo takes it off.
class CrossPageCommand : public QUndoCommand
{
public:
    CrossPageCommand(PlacedSeals &seals, const PlacedSeals::CrossPage &crossPage);
    void redo() override;
    void undo() override;

private:
    PlacedSeals &m_seals;
    PlacedSeals::CrossPage m_crossPage;
};
