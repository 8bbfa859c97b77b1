#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

// An incremental update: new and changed objects appended after a PDF's original bytes, which
// stay as they are, with a cross-reference section and a trailer whose /Prev points at the
// previous one. A digital signature covers the bytes of its revision, so a later revision
// appended this way leaves it valid, which rewriting the whole file does not.
//
// The caller reads the file (qpdf) and gives what the new trailer repeats; objects are given as
// their bodies in PDF syntax, "<< … >>" or a dictionary followed by its stream.
class IncrementalUpdate
{
public:
    struct Trailer
    {
        qint64 size = 0;         // the original /Size: one more than the highest object number
        QByteArray root;         // "N G R"
        QByteArray info;         // "N G R" or empty
        QByteArray id;           // "[<…> <…>]" or empty
        qint64 previousXref = 0; // the original's startxref
        bool xrefStream = false; // the original's last section is a cross-reference stream
    };

    IncrementalUpdate(const QByteArray &original, const Trailer &trailer);

    // A number for a new object, above every number in use.
    int newObjectNumber();

    // Writes object number (generation) with body in the update, replacing the original's
    // object of that number or adding a new one (any number free in the original, also one not
    // from newObjectNumber()). Each number once.
    void setObject(int number, int generation, const QByteArray &body);

    // The update: the bytes to append to the original, which is not copied (files of a hundred
    // megabytes are common). bodyOffset() then tells where each object's body starts in the whole
    // file.
    QByteArray write();
    qsizetype bodyOffset(int number) const { return m_bodyOffsets.value(number, -1); }

    // Where the last cross-reference section starts, from the "startxref" near the end of data;
    // -1 when there is none.
    static qint64 lastStartXref(const QByteArray &data);

private:
    struct Entry
    {
        int generation;
        QByteArray body;
    };

    QByteArray xrefTable(const QMap<int, qint64> &offsets, qint64 size) const;
    QByteArray xrefStream(QMap<int, qint64> offsets, qint64 &size, qint64 at);

    const QByteArray &m_original;
    Trailer m_trailer;
    qint64 m_nextNumber;
    QMap<int, Entry> m_objects;
    QMap<int, qsizetype> m_bodyOffsets;
};
