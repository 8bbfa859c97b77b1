/*
 * Helpers for appending an incremental update to a PDF that qpdf has read. ReadTrailer gathers
 * what the new trailer repeats or points back to: size, root, info, id and the last
 * cross-reference offset. RequireAppendable refuses a repaired, encrypted or no-changes-certified
 * source. WriteWithUpdate writes the source bytes unchanged, then the update, through a QSaveFile,
 * so the target is replaced only on commit.
 */
#include "incrementalsource.h"

#include "joberror.h"

#include <qpdf/QPDF.hh>

#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace IncrementalSource {

IncrementalUpdate::Trailer ReadTrailer(QPDF &qpdf, const QByteArray &bytes, const QString &path)
{
    IncrementalUpdate::Trailer trailer;
    QPDFObjectHandle original = qpdf.getTrailer();
    // A missing or non-integer /Size starts from 0, and the cross-reference table below raises it.
    trailer.size = original.getKey("/Size").isInteger() ? original.getKey("/Size").getIntValue() : 0;
    // A /Size too small for the numbers in use would make new objects replace old ones.
    // (getObjectCount() would do, but it reads every object of the file first.)
    const std::map<QPDFObjGen, QPDFXRefEntry> xref = qpdf.getXRefTable();
    if (!xref.empty())
        trailer.size = std::max<qint64>(trailer.size, xref.rbegin()->first.getObj() + 1);
    trailer.root = QByteArray::fromStdString(qpdf.getRoot().unparse());
    if (original.getKey("/Info").isIndirect())
        trailer.info = QByteArray::fromStdString(original.getKey("/Info").unparse());
    if (original.getKey("/ID").isArray())
        trailer.id = QByteArray::fromStdString(original.getKey("/ID").unparse());
    trailer.previousXref = IncrementalUpdate::lastStartXref(bytes);
    // The offset must point inside the file; 0 or less means none was found.
    if (trailer.previousXref <= 0 || trailer.previousXref >= bytes.size())
        throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, path, QStringLiteral("no usable startxref"));
    // A classic cross-reference section begins with the keyword xref; anything else is taken as a
    // cross-reference stream.
    trailer.xrefStream = !bytes.mid(trailer.previousXref, 4).startsWith("xref");
    return trailer;
}

bool ChangesForbidden(QPDF &qpdf)
{
    // Each step checks the type first: qpdf counts a key looked up in a non-dictionary as a
    // warning, and warnings are what tell a repaired file.
    const auto entry = [](QPDFObjectHandle dictionary, const char *key) {
        return dictionary.isDictionary() ? dictionary.getKey(key) : QPDFObjectHandle::newNull();
    };
    QPDFObjectHandle references = entry(entry(entry(qpdf.getRoot(), "/Perms"), "/DocMDP"), "/Reference");
    for (int i = 0; references.isArray() && i < references.getArrayNItems(); ++i) {
        QPDFObjectHandle permission = entry(entry(references.getArrayItem(i), "/TransformParams"), "/P");
        // In the PDF standard, DocMDP permission 1 allows no changes to a certified document.
        if (permission.isInteger() && permission.getIntValue() == 1)
            return true;
    }
    return false;
}

void RequireAppendable(QPDF &qpdf, bool repaired, const QString &path)
{
    // A repaired file is refused first: qpdf's rebuilt offsets need not match the bytes an update
    // would follow.
    if (repaired)
        throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, path, QStringLiteral("its cross-reference section is damaged"));
    if (qpdf.isEncrypted())
        throw JobError(JobError::Kind::Encrypted, JobError::Subject::Pdf, path);
    if (ChangesForbidden(qpdf))
        throw JobError(JobError::Kind::ChangesForbidden, JobError::Subject::Pdf, path);
}

void WriteWithUpdate(const QString &path, const QByteArray &source, const QByteArray &update, int sourceDescriptor)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Pdf, path, file.errorString());
    qint64 copied = 0;
    if (sourceDescriptor >= 0) {
        // from advances with each call. The null output offset makes the kernel write at the save
        // file's own position, which advances too.
        loff_t from = 0;
        while (copied < source.size()) {
            const ssize_t step = copy_file_range(sourceDescriptor, &from, file.handle(), nullptr,
                                                 static_cast<size_t>(source.size() - copied), 0);
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                break; // a file system that cannot: the rest is written from memory
            copied += step;
        }
    }
    // After a partial or failed kernel copy, the rest of the source is written from memory
    // starting at copied. When nothing was copied, the whole source comes from memory.
    if (!file.seek(copied) || file.write(source.constData() + copied, source.size() - copied) != source.size() - copied
        || file.write(update) != update.size() || !file.commit())
        throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Pdf, path, file.errorString());
}

} // namespace IncrementalSource
