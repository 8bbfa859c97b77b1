#pragma once

#include "incrementalupdate.h"

#include <QByteArray>
#include <QString>

class QPDF;

// What appending an incremental update to a PDF needs from the file as qpdf read it: the trailer
// the update repeats, whether an update may be appended at all, and writing the file out with the
// update after its original bytes. Shared by signing and by stamping a signed file.
namespace IncrementalSource {

// The trailer of the source's last revision, for the update's own. bytes are the file as read.
// Throws JobError Damaged naming path when the file has no usable startxref.
IncrementalUpdate::Trailer ReadTrailer(QPDF &qpdf, const QByteArray &bytes, const QString &path);

// A certification signature that allows no changes after it (DocMDP /P 1).
bool ChangesForbidden(QPDF &qpdf);

// Throws JobError naming path when no sound update can be appended: Damaged when qpdf had to
// repair the file (repaired: it warned while reading), since an update chains to the original's
// cross-reference section and would leave the output as broken as the source; Encrypted, since
// the update's objects would have to be encrypted with the file's key; ChangesForbidden.
void RequireAppendable(QPDF &qpdf, bool repaired, const QString &path);

// Writes source followed by update to path, whole or not at all. With sourceDescriptor, an open
// file whose start source is (a mapping of it), the kernel copies those bytes file to file, which
// spares touching a hundred megabytes of scans in memory. Throws JobError CannotWrite.
void WriteWithUpdate(const QString &path, const QByteArray &source, const QByteArray &update, int sourceDescriptor = -1);

} // namespace IncrementalSource
