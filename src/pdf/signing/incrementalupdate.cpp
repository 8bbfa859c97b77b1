/*
 * Builds the bytes of an incremental update. setObject keeps the objects sorted by number in a
 * map. write() lays them out after the original's length and records each object's offset. It then
 * adds a cross-reference section of the same kind as the original's last one, either a table or a
 * stream, and a trailer whose /Prev chains to the original's startxref. Offsets are absolute
 * positions in the combined file, so every setObject call comes before write(), and bodyOffset()
 * only has answers after it. lastStartXref reads the original's final startxref, which the caller
 * puts in Trailer.previousXref.
 */
#include "incrementalupdate.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Consecutive runs of object numbers: the subsections of a table, the /Index of a stream.
QList<QPair<int, int>> runsOf(const QList<int> &numbers)
{
    // The numbers arrive ascending (map keys), so a number extends the last run exactly when it
    // equals first + count. For example 5, 6, 7, 12 gives {5,3},{12,1}, and an empty list gives no
    // runs.
    QList<QPair<int, int>> runs;
    for (int number : numbers) {
        if (!runs.isEmpty() && runs.last().first + runs.last().second == number)
            ++runs.last().second;
        else
            runs.append({number, 1});
    }
    return runs;
}

// Both section kinds share these entries; /Prev always names the original's last section so a
// reader walks back to it.
QByteArray trailerEntries(const IncrementalUpdate::Trailer &trailer, qint64 size)
{
    QByteArray entries = "/Size " + QByteArray::number(size) + " /Root " + trailer.root;
    if (!trailer.info.isEmpty())
        entries += " /Info " + trailer.info;
    if (!trailer.id.isEmpty())
        entries += " /ID " + trailer.id;
    return entries + " /Prev " + QByteArray::number(trailer.previousXref);
}

} // namespace

IncrementalUpdate::IncrementalUpdate(const QByteArray &original, const Trailer &trailer)
    : m_original(original)
    , m_trailer(trailer)
    , m_nextNumber(trailer.size)
{
}

int IncrementalUpdate::newObjectNumber()
{
    // Returns the current value, then advances; it starts at trailer.size, the first number the
    // original does not use.
    return static_cast<int>(m_nextNumber++);
}

void IncrementalUpdate::setObject(int number, int generation, const QByteArray &body)
{
    // A number given twice would give one entry two bodies; only debug builds check it.
    Q_ASSERT(!m_objects.contains(number));
    m_objects.insert(number, {generation, body});
    // Objects numbered by the caller (new objects qpdf made) keep later numbers above them too.
    m_nextNumber = std::max<qint64>(m_nextNumber, number + 1);
}

QByteArray IncrementalUpdate::write()
{
    // The update's bytes start right after the original, so every offset is base plus the position
    // in out.
    const qint64 base = m_original.size();
    QByteArray out;
    // The update starts on a line of its own even after a file whose %%EOF ends without one.
    if (!m_original.endsWith('\n') && !m_original.endsWith('\r'))
        out += '\n';
    // QMap iterates in ascending key order, which the subsections built from these keys rely on.
    QMap<int, qint64> offsets;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        offsets.insert(it.key(), base + out.size());
        out += QByteArray::number(it.key()) + ' ' + QByteArray::number(it->generation) + " obj\n";
        // Points past the "N G obj\n" header at the first byte of the body, which
        // SignatureField::locate searches from.
        m_bodyOffsets.insert(it.key(), base + out.size());
        out += it->body + "\nendobj\n";
    }
    // Keeps /Size at least the original's even when no object above it was added.
    qint64 size = std::max<qint64>(m_nextNumber, m_trailer.size);
    // The section starts here, and this value is what startxref names.
    const qint64 xrefAt = base + out.size();
    // xrefStream numbers itself and may raise size, which is why it takes size by reference.
    out += m_trailer.xrefStream ? xrefStream(offsets, size, xrefAt) : xrefTable(offsets, size);
    out += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

QByteArray IncrementalUpdate::xrefTable(const QMap<int, qint64> &offsets, qint64 size) const
{
    QByteArray table = "xref\n";
    for (const auto &[first, count] : runsOf(offsets.keys())) {
        table += QByteArray::number(first) + ' ' + QByteArray::number(count) + '\n';
        for (int number = first; number < first + count; ++number)
            table += QByteArray::number(offsets.value(number)).rightJustified(10, '0') + ' '
                     + QByteArray::number(m_objects.value(number).generation).rightJustified(5, '0') + " n\r\n";
    }
    return table + "trailer\n<< " + trailerEntries(m_trailer, size) + " >>\n";
}

// A cross-reference stream is itself an object, numbered after the others, and lists itself.
QByteArray IncrementalUpdate::xrefStream(QMap<int, qint64> offsets, qint64 &size, qint64 at)
{
    // Taken after all objects are placed, so the stream's number is the highest and its own entry
    // ends the last run.
    const int self = newObjectNumber();
    size = std::max<qint64>(size, self + 1);
    offsets.insert(self, at);
    QByteArray rows;
    QByteArray index;
    for (const auto &[first, count] : runsOf(offsets.keys())) {
        index += QByteArray::number(first) + ' ' + QByteArray::number(count) + ' ';
        for (int number = first; number < first + count; ++number) {
            // The stream itself is not in m_objects; it is always generation 0.
            const int generation = number == self ? 0 : m_objects.value(number).generation;
            // Each row matches /W [1 8 2]: type 1 (object in use), an 8-byte big-endian offset, a
            // 2-byte big-endian generation, 11 bytes in all.
            char row[1 + 8 + 2];
            row[0] = 1;
            qToBigEndian<quint64>(static_cast<quint64>(offsets.value(number)), row + 1);
            qToBigEndian<quint16>(static_cast<quint16>(generation), row + 9);
            rows += QByteArray(row, sizeof row);
        }
    }
    // Drops the space after the last pair.
    index.chop(1);
    // The rows go unfiltered with no /Filter, so /Length is 11 bytes per listed object.
    return QByteArray::number(self) + " 0 obj\n<< /Type /XRef " + trailerEntries(m_trailer, size) + " /Index ["
           + index + "] /W [1 8 2] /Length " + QByteArray::number(rows.size()) + " >>\nstream\n" + rows
           + "\nendstream\nendobj\n";
}

qint64 IncrementalUpdate::lastStartXref(const QByteArray &data)
{
    // The last occurrence belongs to the file's latest revision.
    const qsizetype at = data.lastIndexOf("startxref");
    if (at < 0)
        return -1;
    // Skips the 9 characters of "startxref", then any spaces and line ends.
    qsizetype digits = at + 9;
    while (digits < data.size() && (data.at(digits) == ' ' || data.at(digits) == '\r' || data.at(digits) == '\n'))
        ++digits;
    qsizetype end = digits;
    while (end < data.size() && data.at(end) >= '0' && data.at(end) <= '9')
        ++end;
    bool ok = false;
    // With no digits the slice is empty, toLongLong sets ok to false, and the result is -1.
    const qint64 offset = data.mid(digits, end - digits).toLongLong(&ok);
    return ok ? offset : -1;
}
