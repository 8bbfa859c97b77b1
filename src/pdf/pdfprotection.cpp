/*
 * Reads the protection a PDF declares through PdfDocument and decides whether a stamp is written
 * as an incremental update.
 */
#include "pdfprotection.h"

#include "joberror.h"
#include "pdfdocument.h"

#include <stdexcept>

PdfProtection InspectPdfProtection(const QString &path)
{
    PdfDocument document;
    try {
        document.LoadFromFile(path);
    } catch (const std::exception &) {
        // Any load failure yields all flags false.
        return {};
    }
    return document.Protection();
}

bool StampsIncrementally(const PdfProtection &protection, bool incremental, const QString &path)
{
    // Checked before incremental, so a no-changes certification throws even when incremental is
    // false.
    if (protection.changesForbidden)
        throw JobError(JobError::Kind::ChangesForbidden, JobError::Subject::Pdf, path);
    return incremental && protection.isSigned();
}
