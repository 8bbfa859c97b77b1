/*
 * Turns a JobError's kind, subject, path and detail into the English sentence that what() returns.
 * The sentence is composed once, in the constructor. JobErrorFrom turns anything a job step threw
 * into a JobError, so callers handle a single type. The subject only changes how a kind is worded:
 * each kind picks its own sentence, and most of them name the subject's noun phrase and the path.
 */
#include "joberror.h"

namespace {

// Gives the noun phrase with its article that the sentences put before the path. Subject::File,
// and any value not listed, comes out as "the file".
QString subjectName(JobError::Subject subject)
{
    switch (subject) {
    case JobError::Subject::Pdf:
        return QStringLiteral("the PDF file");
    case JobError::Subject::WordDocument:
        return QStringLiteral("the Word document");
    case JobError::Subject::Picture:
        return QStringLiteral("the picture");
    case JobError::Subject::Seal:
        return QStringLiteral("the seal picture");
    case JobError::Subject::Folder:
        return QStringLiteral("the folder");
    case JobError::Subject::Report:
        return QStringLiteral("the report");
    case JobError::Subject::Certificate:
        return QStringLiteral("the certificate file");
    case JobError::Subject::File:
        break;
    }
    return QStringLiteral("the file");
}

// Closes the sentence with a period when there is no detail, or else adds the detail after a colon
// with no period at the end. For example, ("Cannot open the folder /a", "") gives "Cannot open the
// folder /a." and ("Cannot open the folder /a", "Permission denied") gives "Cannot open the folder
// /a: Permission denied".
QString withDetail(const QString &sentence, const QString &detail)
{
    if (detail.isEmpty())
        return sentence + u'.';
    return sentence + QStringLiteral(": ") + detail;
}

// Every kind returns from its case. Only Other, and any value not listed, breaks out of the switch
// and returns the detail as the whole message.
QString englishMessage(JobError::Kind kind, JobError::Subject subject, const QString &path, const QString &detail)
{
    const QString what = subjectName(subject);
    using Kind = JobError::Kind;
    switch (kind) {
    case Kind::NotFound:
        return QStringLiteral("Cannot find %1 %2.").arg(what, path);
    // With a detail, the sentence names the lock file in brackets. Without one, it only asks the
    // user to close the file.
    case Kind::InUse:
        // The detail names the lock file that says so, which the user removes if that program
        // has ended.
        if (!detail.isEmpty())
            return QStringLiteral("Cannot use %1 %2: it is open in another program (%3); please close it.").arg(what, path, detail);
        return QStringLiteral("Cannot use %1 %2: it is open in another program; please close it.").arg(what, path);
    case Kind::CannotOpen:
        return withDetail(QStringLiteral("Cannot open %1 %2").arg(what, path), detail);
    case Kind::BadFileName:
        return QStringLiteral("Cannot open %1 %2: its name is not valid UTF-8; please rename it.").arg(what, path);
    case Kind::Damaged:
        // "the PDF file" → "not a PDF file"
        return withDetail(QStringLiteral("Cannot open %1 %2: it is damaged or not a %3").arg(what, path, what.mid(4)),
                          detail);
    case Kind::NeedsPassword:
        return QStringLiteral("Cannot open %1 %2: it is protected by a password.").arg(what, path);
    case Kind::NoPages:
        return QStringLiteral("The PDF file %1 has no pages.").arg(path);
    case Kind::PagesMissing:
        // An en dash in the detail marks a range and chooses the plural. For example, "21–99999"
        // gives "Pages 21–99999 do not exist in X." and "21" gives "Page 21 does not exist in X."
        return (detail.contains(u'–') ? QStringLiteral("Pages %1 do not exist in %2.")
                                      : QStringLiteral("Page %1 does not exist in %2."))
            .arg(detail, path);
    case Kind::Signed:
        return QStringLiteral("The PDF file %1 is digitally signed (%2); adding a watermark would invalidate the signature.").arg(path, detail);
    case Kind::PdfA:
        return QStringLiteral("The PDF file %1 is PDF/A; after adding a watermark it would no longer be PDF/A-conformant.").arg(path);
    case Kind::NothingToProcess:
        return subject == JobError::Subject::Pdf ? QStringLiteral("There are no PDF files in the folder %1.").arg(path)
                                                 : QStringLiteral("There is no JPEG or PNG picture in %1.").arg(path);
    case Kind::PictureUnreadable:
        return withDetail(QStringLiteral("Cannot read %1 %2").arg(what, path), detail);
    case Kind::PictureTooLarge:
        return withDetail(QStringLiteral("The picture %1 is too large").arg(path), detail);
    case Kind::UnsupportedFormat:
        return path.isEmpty() ? QStringLiteral("Unsupported image format based on file extension")
                              : QStringLiteral("Unsupported image format based on file extension: %1").arg(path);
    case Kind::SealTooNarrow:
        return withDetail(QStringLiteral("The seal picture %1 is too narrow to cut into strips").arg(path), detail);
    case Kind::StripsTooNarrow: {
        // The detail is three numbers separated by blanks, as the header describes. For example,
        // "3 40 25" gives "strips of at least 3 mm need a seal at least 40 mm wide; the seal
        // picture P is 25 mm wide." A number that is not there fills its place with an empty
        // string, because value() gives an empty string past the end.
        const QStringList mm = detail.split(u' ');
        return QStringLiteral("Cross-page strips of at least %1 mm need a seal at least %2 mm wide; the seal picture %3 is %4 mm wide.")
            .arg(mm.value(0), mm.value(1), path, mm.value(2));
    }
    case Kind::SameFolder:
        return QStringLiteral("The output folder %1 must not be the source folder: the sources would be overwritten.").arg(path);
    case Kind::CannotCreateFolder:
        return withDetail(QStringLiteral("Cannot create the folder %1").arg(path), detail);
    case Kind::CannotWrite:
        return withDetail(QStringLiteral("Cannot write %1 %2").arg(what, path), detail);
    case Kind::UnsafePackage:
        return withDetail(QStringLiteral("Refused to process %1 %2").arg(what, path), detail);
    case Kind::OfficeUnavailable:
        // What the user can do about it, in one sentence; the detail only where there is one.
        return QStringLiteral("LibreOffice Writer is not installed or cannot start; install the package libreoffice-writer")
               + (detail.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(detail));
    case Kind::OfficeGone:
        // When the path is empty, the subject's noun phrase takes its place, as in "while working
        // on the Word document".
        return withDetail(QStringLiteral("The word processor ended while working on %1").arg(path.isEmpty() ? what : path), detail);
    case Kind::OfficeNotResponding:
        return withDetail(QStringLiteral("LibreOffice stopped responding while working on %1").arg(path.isEmpty() ? what : path), detail);
    case Kind::KeywordNotFound:
        return QStringLiteral("Keyword not found in %1.").arg(path);
    case Kind::NoTextLayer:
        return QStringLiteral("The PDF file %1 has no text layer (a scan?); keywords cannot be found in it.").arg(path);
    // The path and the detail are ignored here: a cancelled job gives the same sentence whatever
    // it was doing.
    case Kind::Cancelled:
        return QStringLiteral("Cancelled.");
    case Kind::WrongPassword:
        return QStringLiteral("The password does not open the certificate file %1.").arg(path);
    case Kind::NoSigningKey:
        return QStringLiteral("The certificate file %1 holds no private key with its certificate; it cannot sign.").arg(path);
    case Kind::CertificateNotValidNow:
        return QStringLiteral("The certificate in %1 is not valid now (valid %2).").arg(path, detail);
    case Kind::Encrypted:
        return QStringLiteral("The PDF file %1 is encrypted; encrypted PDF files cannot be signed, nor watermarked as an incremental update.").arg(path);
    case Kind::ChangesForbidden:
        return QStringLiteral("The PDF file %1 is certified and allows no changes; it cannot be signed or watermarked.").arg(path);
    case Kind::Other:
        break;
    }
    return detail;
}

} // namespace

// The message is built before the fields are set and is kept by std::runtime_error. The fields
// keep kind, subject, path and detail apart, so the window can word them in its own language.
JobError::JobError(Kind kind, Subject subject, const QString &path, const QString &detail)
    : std::runtime_error(englishMessage(kind, subject, path, detail).toStdString())
    , m_kind(kind)
    , m_subject(subject)
    , m_path(path)
    , m_detail(detail)
{
}

JobError JobErrorFrom(const std::exception_ptr &thrown, JobError::Subject subject, const QString &path)
{
    // Rethrowing is the only way to find the type that the exception_ptr holds.
    try {
        std::rethrow_exception(thrown);
    } catch (const JobError &error) {
        return error;
    } catch (const std::exception &error) {
        return JobError(JobError::Kind::Other, subject, path, QString::fromUtf8(error.what()));
    } catch (...) {
        // An exception with no what() still gets a detail, so the message is never empty.
        return JobError(JobError::Kind::Other, subject, path, QStringLiteral("unknown error"));
    }
}
