/*
 * Gives the lower-case extensions saveAs accepts, and throws the JobError that require() raises
 * when a backend lacks a capability.
 */
#include "worddocument.h"

#include "joberror.h"

namespace Word {

QStringList SavableSuffixes()
{
    return {QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("pdf")};
}

void WordDocument::throwMissing(const char *what) const
{
    // The error names the document's path, which is empty for a never-saved document, and the
    // capability's kWhat phrase.
    throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, m_path,
                   QStringLiteral("This word processor cannot %1").arg(QString::fromLatin1(what)));
}

} // namespace Word
