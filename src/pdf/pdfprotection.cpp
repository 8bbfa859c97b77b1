#include "pdfprotection.h"

#include "pdfdocument.h"

#include <stdexcept>

PdfProtection InspectPdfProtection(const QString &path)
{
    PdfDocument document;
    try {
        document.LoadFromFile(path);
    } catch (const std::exception &) {
        return {};
    }
    return document.Protection();
}
