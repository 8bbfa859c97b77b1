#pragma once

#include <QString>

#include <stdexcept>

// Errors of the picture watermarking jobs. The message is the text the user sees.
class ImagingError : public std::runtime_error
{
public:
    explicit ImagingError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};

// A file extension that has no picture encoder. It ends the job that meets it: the folder and
// .docx jobs never pass such a file, so only a picture picked by name can raise it.
class UnsupportedImageFormat : public ImagingError
{
public:
    UnsupportedImageFormat()
        : ImagingError(QStringLiteral("Unsupported image format based on file extension"))
    {
    }
};

// One picture could not be read or its output could not be written. The batch jobs record the
// picture among the failures and go on with the next one.
class PictureError : public ImagingError
{
public:
    using ImagingError::ImagingError;
};
