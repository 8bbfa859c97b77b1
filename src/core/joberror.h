#pragma once

#include <QList>
#include <QString>

#include <exception>
#include <stdexcept>

// The one error type of every job library (PDF, pictures, Word). It says what went wrong (kind),
// with which file or folder (path), and the technical reason a library gave (detail). what() is
// an English sentence for the command line and logs; it may carry the detail. What the user
// reads in the window is composed in src/ui from kind and path alone (JobErrorText), in the
// interface language of the moment it is shown: job libraries know nothing of that language.
class JobError : public std::runtime_error
{
public:
    enum class Kind {
        Other,              // detail is the whole story (a caller's mistake, never user input)
        NotFound,           // the file or folder at path does not exist
        InUse,              // the file at path exists and is open in another program
        CannotOpen,         // the file at path cannot be read; detail: the system's reason
        BadFileName,        // the name of the file at path is not valid UTF-8: nothing can open it by that name
        Damaged,            // the file at path is damaged or not of the expected format
        NeedsPassword,      // opening the file at path needs a password
        NoPages,            // the PDF at path has no pages
        PagesMissing,       // pages asked for do not exist in the PDF at path; detail: "21" or "21–99999"
        Signed,             // the PDF at path is signed or certified; stamping would invalidate it; detail: what was found
        PdfA,               // the PDF at path declares PDF/A conformance, which stamping would end
        NothingToProcess,   // the folder or Word document at path holds no file of the subject's kind
                            // that the jobs process: no PDF (subject Pdf), no JPEG or PNG (Picture)
        PictureUnreadable,  // the picture at path cannot be read; detail: the reader's reason
        PictureTooLarge,    // the picture at path is beyond the reader's limit; detail: "W × H"
        UnsupportedFormat,  // no picture encoder for the extension of path
        SealTooNarrow,      // the seal at path is too narrow for its strips; detail: "W px, N strips"
        StripsTooNarrow,    // no grouping gives cross-page strips as wide as asked; detail: "MIN NEEDED WIDTH",
                            // the minimum, the seal width it needs and the seal's width, in mm
        SameFolder,         // the output folder path is the source folder: sources would be overwritten
        CannotCreateFolder, // the folder at path cannot be made; detail: the reason
        CannotWrite,        // the output at path cannot be written or put in place; detail: the reason
        UnsafePackage,      // the package at path holds an entry we refuse; detail: the entry or limit
        OfficeUnavailable,  // no word processor could be reached or started; detail: why
        OfficeGone,         // the word processor ended or crashed while the job used it
        OfficeNotResponding, // the word processor did not answer in time and was ended
        KeywordNotFound,    // no occurrence of the keyword in the document at path
        NoTextLayer,        // the PDF at path has no text layer (a scan): no keyword can be found in it
        Cancelled,          // the user cancelled the job
        WrongPassword,      // the password does not open the certificate file at path
        NoSigningKey,       // the certificate file at path holds no private key with its certificate
        CertificateNotValidNow, // the certificate in the file at path has expired or is not valid yet;
                            // detail: its period of validity, "yyyy-MM-dd – yyyy-MM-dd"
        Encrypted,          // the PDF at path is encrypted, which signing does not support
        ChangesForbidden,   // the PDF at path is certified with no changes allowed after it
    };

    // What the failed thing was, so one kind can be worded for PDFs, Word documents, pictures
    // and folders without a kind per subject.
    enum class Subject { File, Pdf, WordDocument, Picture, Seal, Folder, Report, Certificate };

    JobError(Kind kind, Subject subject, const QString &path = {}, const QString &detail = {});

    Kind kind() const { return m_kind; }
    Subject subject() const { return m_subject; }
    QString path() const { return m_path; }
    QString detail() const { return m_detail; }
    // The English sentence of what(), as a QString.
    QString message() const { return QString::fromStdString(what()); }

private:
    Kind m_kind;
    Subject m_subject;
    QString m_path;
    QString m_detail;
};

// Whatever one step of a job that goes on after a failed file threw (a picture of a folder, a PDF
// of a folder), as the error the user is shown: a JobError as it is; anything else as one of kind
// Other about path and subject, with the exception's what() as detail. Nothing escapes, so one
// file's unexpected failure never ends the run of the others.
JobError JobErrorFrom(const std::exception_ptr &thrown, JobError::Subject subject, const QString &path);

// One file a job that goes on after a failed file could not do (a picture of a folder, a
// document of a batch), with why.
struct JobFailure
{
    QString path;
    JobError error;
};

using JobFailures = QList<JobFailure>;
