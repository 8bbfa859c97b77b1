#pragma once

#include "crosspagestrips.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>

// One placed seal, fields in the order the tools of this kind have always kept them.
struct SealRecord
{
    int image = 0;          // the placed seal's number in the page view (its picture); the list does not own it
    qint32 placedPage = 0;  // page that received the seal
    qint32 savePage = 0;    // page the seal is saved on: the page it was dragged to, else placedPage
    qint32 x = 0;           // seal left − page left, in pixels of the page picture at zoom 1 (= points)
    qint32 y = 0;           // seal top − page top, likewise
    QString picturePath;    // the seal picture's path when it was placed
};

// What the flexible-stamping window has put on the pages while a PDF is open: the list of placed
// seals in placing order (later seals lie over earlier ones), each with the picture it was
// placed with, and the painted cross-page seal. Coordinates are those of the page pictures at
// zoom 1, so zooming never changes a record. Emits changed() after every change.
class PlacedSeals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const QList<SealRecord> &list() const { return m_list; }
    // The picture a placed seal shows: its size in pixels is its size in points on the page.
    QImage picture(int image) const { return m_pictures.value(image); }
    int indexOf(int image) const;

    // Puts the record at index of the list (0 … size) with its picture; a record whose image is
    // 0 gets a new number. Returns the number.
    int insert(qsizetype index, SealRecord record, const QImage &picture);
    // Removes the record of the placed seal and gives it back.
    SealRecord remove(int image);
    // Moves a placed seal onto page (its savePage) at the offset.
    void place(int image, int page, const QPoint &relative);
    // Forgets every placed seal and the cross-page seal.
    void clear();

    // Remembers what lies on the pages now as written by a save.
    void markSaved();
    // How many seals, the cross-page seal among them, no save has written where they lie now:
    // what would be lost if the window dropped them.
    int unsavedCount() const;

    // The cross-page seal painted on the pages: the seal, its path, the strips as the save will
    // draw them (only the pages that carry one), the settings and the seal's size in millimetres
    // (empty: at its resolution) they were planned with. Not painted while the path is empty.
    struct CrossPage
    {
        QString path;
        QImage seal;
        QList<CrossPageStrips::PlannedStrip> strips;
        CrossPageSettings settings;
        QSizeF sealMm;
    };
    const CrossPage &crossPage() const { return m_crossPage; }
    bool crossPagePainted() const { return !m_crossPage.path.isEmpty(); }
    void setCrossPage(const CrossPage &crossPage);

signals:
    void changed();

private:
    QList<SealRecord> m_list;
    QHash<int, QImage> m_pictures;
    CrossPage m_crossPage;
    int m_lastImage = 0;
    QSet<QString> m_saved; // savedKey() of each seal the last save wrote
    QString m_savedCrossPage;
};
