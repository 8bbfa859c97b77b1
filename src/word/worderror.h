#pragma once

#include <QString>

#include <stdexcept>

namespace Word {

// A failure of the word processor or of a Word job. The message is the English text the user
// sees, with the file or step it concerns ("Cannot open /a/b.docx: ...").
class WordError : public std::runtime_error
{
public:
    explicit WordError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};

// No word processor could be reached or started. The window shows its own notice for this case
// ("创建word对象失败！" / "Failed to create Word object!"); the message says why, for the command line.
class ConnectError : public WordError
{
public:
    using WordError::WordError;
};

} // namespace Word
