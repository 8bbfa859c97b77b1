#pragma once

#include <QString>

#include <exception>

// The notice text for a failed PDF stamping run in the interface language. A PdfError of a known
// kind is worded in Chinese for the Chinese interface, naming its file and keeping the
// technical reason as the system or qpdf gave it; the English interface shows the job's own
// English text. Every other failure (texts the job defines once for both languages, unknown
// exceptions) shows what() unchanged.
QString PdfErrorText(const std::exception &failure, bool chineseUi);
