#pragma once

#include <QString>

#include <stdexcept>

// A failure of the PDF adapter or of a PDF job. The message is the English text the user sees
// and names the file it concerns ("Cannot open the PDF file /a/b.pdf: ...").
class PdfError : public std::runtime_error
{
public:
    explicit PdfError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};
