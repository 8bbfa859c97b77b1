#pragma once

#include <QString>

#include <stdexcept>

namespace Word {

// A failure of the word processor or of a Word job. what() is the English text the user sees,
// with the file or step it concerns ("Cannot open /a/b.docx: ..."); kind(), path() and detail()
// let a window word the same failure in its own language.
class WordError : public std::runtime_error
{
public:
    enum class Kind {
        Other,             // what() is the whole story
        CannotOpen,        // the document cannot be opened; detail: the office's or system's reason
        NotFound,          // the document does not exist
        Damaged,           // damaged, or not a document the word processor can work on
        InUse,             // the document is open in another program
        NeedsPassword,     // opening the document needs a password
        PictureUnreadable, // the picture is missing or cannot be read; detail: why
        OfficeGone,        // the word processor ended or crashed while the job used it
        CannotSave,        // the document cannot be saved at path; detail: the reason
        CannotWriteReport, // the keyword report file cannot be written; detail: the system's reason
    };

    // message is the English text; kind, path and detail describe it for other wordings.
    explicit WordError(const QString &message, Kind kind = Kind::Other, const QString &path = {},
                       const QString &detail = {})
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
        , m_path(path)
        , m_detail(detail)
    {
    }

    Kind kind() const { return m_kind; }
    QString path() const { return m_path; }
    QString detail() const { return m_detail; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Kind m_kind;
    QString m_path;
    QString m_detail;
};

// No word processor could be reached or started. The window shows its own notice for this case
// ("创建word对象失败！" / "Failed to create Word object!"); the message says why, for the command line.
class ConnectError : public WordError
{
public:
    using WordError::WordError;
};

} // namespace Word
