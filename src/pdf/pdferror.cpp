/*
 * Builds PdfError's English what() text from a kind, a path and a detail, and keeps those three
 * parts so a window can word the same failure in its own language. The message-only constructor
 * leaves the kind at Other, with an empty path and detail.
 */
#include "pdferror.h"

namespace {

// NeedsPassword and NoPages leave detail out. Kind::Other, and any value outside the listed cases,
// falls through to return the detail alone.
QString englishMessage(PdfError::Kind kind, const QString &path, const QString &detail)
{
    switch (kind) {
    case PdfError::Kind::CannotOpen:
        // A single arg() call with two strings replaces both markers in one pass, so a path that
        // holds "%2" is not filled in again.
        return QStringLiteral("Cannot open the PDF file %1: %2").arg(path, detail);
    case PdfError::Kind::Damaged:
        return QStringLiteral("Cannot open the PDF file %1: it is damaged or not a PDF file (%2).").arg(path, detail);
    case PdfError::Kind::NeedsPassword:
        return QStringLiteral("Cannot open the PDF file %1: it is protected by a password.").arg(path);
    case PdfError::Kind::NoPages:
        return QStringLiteral("The PDF file %1 has no pages.").arg(path);
    case PdfError::Kind::SealUnreadable:
        return QStringLiteral("Cannot read the picture %1: %2").arg(path, detail);
    case PdfError::Kind::OutputNotWritable:
        return QStringLiteral("Cannot write the PDF file %1: %2").arg(path, detail);
    case PdfError::Kind::Other:
        break;
    }
    return detail;
}

} // namespace

// m_kind keeps its default, Other.
PdfError::PdfError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

PdfError::PdfError(Kind kind, const QString &path, const QString &detail)
    : std::runtime_error(englishMessage(kind, path, detail).toStdString())
    , m_kind(kind)
    , m_path(path)
    , m_detail(detail)
{
}
