#pragma once

#include <QString>

#include <stdexcept>

// A failure of the PDF adapter or of a PDF job. what() is the English text the user sees and
// names the file it concerns ("Cannot open the PDF file /a/b.pdf: ..."); kind(), path() and
// detail() let a window word the same failure in its own language.
class PdfError : public std::runtime_error
{
public:
    enum class Kind {
        Other,             // what() is the whole story (options a window never passes)
        CannotOpen,        // the PDF cannot be read; detail: the system's or qpdf's reason
        Damaged,           // not a PDF, or damaged beyond repair; detail: qpdf's reason
        NeedsPassword,     // opening needs a user password
        NoPages,           // the PDF has no pages
        SealUnreadable,    // the seal picture cannot be read; detail: the image reader's reason
        OutputNotWritable, // the output file cannot be written or put in place; detail: the reason
    };

    // A failure of kind Other with this message.
    explicit PdfError(const QString &message);

    // A failure of the given kind about the file at path; the message is composed in English.
    PdfError(Kind kind, const QString &path, const QString &detail = {});

    Kind kind() const { return m_kind; }
    QString path() const { return m_path; }
    QString detail() const { return m_detail; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Kind m_kind = Kind::Other;
    QString m_path;
    QString m_detail;
};
