/*
 * Turns a JobError into the one sentence the user sees, in Chinese or English. JobErrorText picks
 * chineseText or englishText by the flag. Each of those switches on the error's kind and fills in
 * the noun for its subject, the path and, for some kinds, the detail string. The std::exception
 * overload unwraps a JobError by dynamic_cast and otherwise falls back to what().
 * OfficeUnavailableReason supplies the second line for the unavailable-office kind in both
 * languages.
 */
#include "joberrortext.h"

#include "joberror.h"

#include <QCoreApplication>

namespace {

using Kind = JobError::Kind;
using Subject = JobError::Subject;

// Gives the Chinese noun that goes before the path. Subject::File, and any value not listed in the
// switch, falls through to the generic noun after it, so every input gets a string.
QString chineseNoun(Subject subject)
{
    switch (subject) {
    case Subject::Pdf:
        return QStringLiteral("PDF文件");
    case Subject::WordDocument:
        return QStringLiteral("Word文档");
    case Subject::Picture:
        return QStringLiteral("图片");
    case Subject::Seal:
        return QStringLiteral("签章图片");
    case Subject::Folder:
        return QStringLiteral("文件夹");
    case Subject::Report:
        return QStringLiteral("报告文件");
    case Subject::Certificate:
        return QStringLiteral("证书文件");
    case Subject::File:
        break;
    }
    return QStringLiteral("文件");
}

// Gives the English noun, in lower case because it follows "the". SameFolder adds an "s" to it for
// the plural.
QString englishNoun(Subject subject)
{
    switch (subject) {
    case Subject::Pdf:
        return QStringLiteral("PDF file");
    case Subject::WordDocument:
        return QStringLiteral("Word document");
    case Subject::Picture:
        return QStringLiteral("picture");
    case Subject::Seal:
        return QStringLiteral("seal picture");
    case Subject::Folder:
        return QStringLiteral("folder");
    case Subject::Report:
        return QStringLiteral("report");
    case Subject::Certificate:
        return QStringLiteral("certificate file");
    case Subject::File:
        break;
    }
    return QStringLiteral("file");
}

// "…：reason" when the system gave one, else the sentence ends.
QString withReason(const QString &sentence, const QString &reason, bool chinese)
{
    // With no reason, the sentence gets its language's full stop. Otherwise the reason follows a
    // colon: full-width with no space in Chinese, ASCII plus a space in English. For example
    // "Cannot create the folder /out" with "Permission denied" gives "Cannot create the folder
    // /out: Permission denied", taking no full stop of its own.
    if (reason.isEmpty())
        return sentence + (chinese ? QStringLiteral("。") : QStringLiteral("."));
    return sentence + (chinese ? QStringLiteral("：") : QStringLiteral(": ")) + reason;
}

// Kinds handled in the switch return a sentence built there. Kind Other breaks out, and so does
// any value not listed, so the raw detail is returned as the whole message.
QString chineseText(const JobError &error)
{
    const QString noun = chineseNoun(error.subject());
    const QString path = error.path();
    switch (error.kind()) {
    case Kind::NotFound:
        return QStringLiteral("找不到%1 %2。").arg(noun, path);
    case Kind::InUse:
        // Kind InUse leads with the path and names no noun.
        return path + QStringLiteral("，已经打开了，请关闭。");
    case Kind::CannotOpen:
        return QStringLiteral("无法打开%1 %2。").arg(noun, path);
    case Kind::BadFileName:
        return QStringLiteral("无法打开%1 %2：文件名不是有效的UTF-8编码，请重命名该文件。").arg(noun, path);
    case Kind::Signed:
        return QStringLiteral("PDF文件 %1 已有数字签名，加水印后签名将失效。").arg(path);
    case Kind::PdfA:
        return QStringLiteral("PDF文件 %1 符合PDF/A标准，加水印后将不再符合PDF/A标准。").arg(path);
    case Kind::Damaged:
        if (error.subject() == Subject::Pdf)
            return QStringLiteral("无法打开PDF文件 %1：文件已损坏或不是PDF文件。").arg(path);
        // Here %1 appears twice, so for a picture the noun stands both before the path and at the
        // end of the sentence.
        return QStringLiteral("%1 %2 已损坏或不是%1。").arg(noun, path);
    case Kind::NeedsPassword:
        return QStringLiteral("%1 %2 设有打开密码，无法处理。").arg(noun, path);
    case Kind::NoPages:
        return QStringLiteral("%1 %2 没有页面。").arg(noun, path);
    case Kind::PagesMissing:
        // The detail is inserted exactly as the job gave it, whether one page number or a range.
        return QStringLiteral("%1 %2 中没有第 %3 页。").arg(noun, path, error.detail());
    case Kind::NothingToProcess:
        // Only the Pdf subject gets the PDF-folder wording; every other subject gets the picture
        // wording.
        return error.subject() == Subject::Pdf ? QStringLiteral("文件夹 %1 中没有PDF文件。").arg(path)
                                               : QStringLiteral("%1 中没有JPG或PNG图片。").arg(path);
    case Kind::PictureUnreadable:
        return QStringLiteral("无法读取%1 %2。").arg(noun, path);
    case Kind::PictureTooLarge:
        return QStringLiteral("%1 %2 太大（%3），无法处理。").arg(noun, path, error.detail());
    case Kind::UnsupportedFormat:
        return QStringLiteral("Unsupported image format based on file extension");
    case Kind::SealTooNarrow:
        return QStringLiteral("签章图片 %1 太窄，无法切成骑缝章（%2）。").arg(path, error.detail());
    case Kind::StripsTooNarrow: {
        // The detail holds three numbers separated by single spaces: the minimum strip width, the
        // seal width that needs, and the seal's own width, all in mm. QStringList::value returns
        // an empty string for a missing index, so a shorter detail leaves blanks. For example, "5
        // 20 12" fills in 5, 20, the path and 12.
        const QStringList mm = error.detail().split(u' ');
        return QStringLiteral("骑缝章每条至少 %1 mm 宽，需要至少 %2 mm 宽的印章；签章图片 %3 宽 %4 mm。")
            .arg(mm.value(0), mm.value(1), path, mm.value(2));
    }
    case Kind::SameFolder:
        // A picture subject has a sentence of its own; every other subject repeats the noun in
        // both places.
        if (error.subject() == Subject::Picture)
            return QStringLiteral("输出文件夹不能是图片所在的文件夹，否则原图会被覆盖。");
        return QStringLiteral("输出文件夹不能是%1所在的文件夹，否则原%1会被覆盖。").arg(noun);
    case Kind::CannotCreateFolder:
        return withReason(QStringLiteral("无法创建文件夹 %1").arg(path), error.detail(), true);
    case Kind::CannotWrite:
        // The Report subject names the report file; every other subject says output file, whatever
        // its noun.
        return withReason(error.subject() == Subject::Report ? QStringLiteral("无法写入报告文件 %1").arg(path)
                                                             : QStringLiteral("无法写入输出文件 %1").arg(path),
                          error.detail(), true);
    case Kind::UnsafePackage:
        return QStringLiteral("%1 %2 含有不安全的内容，已拒绝处理。").arg(noun, path);
    case Kind::OfficeUnavailable:
        // The reason goes on its own line under the job's first line.
        return QStringLiteral("创建word对象失败！\n") + OfficeUnavailableReason(true);
    case Kind::OfficeGone:
        return QStringLiteral("文字处理程序已意外退出。");
    case Kind::OfficeNotResponding:
        return QStringLiteral("LibreOffice 没有响应");
    case Kind::KeywordNotFound:
        return QStringLiteral("未找到关键字。");
    case Kind::NoTextLayer:
        return QStringLiteral("PDF文件 %1 没有文字层（可能是扫描件），无法查找关键字。").arg(path);
    case Kind::Cancelled:
        return QStringLiteral("已取消。");
    case Kind::WrongPassword:
        return QStringLiteral("密码错误，无法打开证书文件 %1。").arg(path);
    case Kind::NoSigningKey:
        return QStringLiteral("证书文件 %1 中没有与证书对应的私钥，无法签名。").arg(path);
    case Kind::CertificateNotValidNow:
        return QStringLiteral("证书文件 %1 中的证书不在有效期内（有效期 %2）。").arg(path, error.detail());
    case Kind::Encrypted:
        return QStringLiteral("PDF文件 %1 已加密，无法对加密的PDF文件签名，也无法以增量更新方式加水印。").arg(path);
    case Kind::ChangesForbidden:
        return QStringLiteral("PDF文件 %1 已被认证签名并禁止任何修改，无法签名或加水印。").arg(path);
    case Kind::Other:
        break;
    }
    // Kind Other, and any kind not handled above, shows the detail unchanged.
    return error.detail();
}

// Follows chineseText case by case, with two differences. Damaged has one wording for every
// subject, and CannotWrite names the subject's noun instead of choosing between report and output
// file.
QString englishText(const JobError &error)
{
    const QString noun = englishNoun(error.subject());
    const QString path = error.path();
    switch (error.kind()) {
    case Kind::NotFound:
        return QStringLiteral("Cannot find the %1 %2.").arg(noun, path);
    case Kind::InUse:
        return path + QStringLiteral(", has already been opened, please close.");
    case Kind::CannotOpen:
        return QStringLiteral("Cannot open the %1 %2.").arg(noun, path);
    case Kind::BadFileName:
        return QStringLiteral("Cannot open the %1 %2: its name is not valid UTF-8; please rename it.").arg(noun, path);
    case Kind::Signed:
        return QStringLiteral("The PDF file %1 is digitally signed; adding a watermark would invalidate the signature.").arg(path);
    case Kind::PdfA:
        return QStringLiteral("The PDF file %1 is PDF/A-conformant; after adding a watermark it would no longer be PDF/A-conformant.").arg(path);
    case Kind::Damaged:
        return QStringLiteral("Cannot open the %1 %2: it is damaged or not a %1.").arg(noun, path);
    case Kind::NeedsPassword:
        return QStringLiteral("Cannot open the %1 %2: it is protected by a password.").arg(noun, path);
    case Kind::NoPages:
        return QStringLiteral("The %1 %2 has no pages.").arg(noun, path);
    case Kind::PagesMissing:
        // The plural is chosen only when the detail contains an en dash, not a hyphen. For
        // example, "3–5" gives "Pages 3–5 do not exist in a.pdf.", while "7" gives "Page 7 does
        // not exist in a.pdf."
        return (error.detail().contains(u'–') ? QStringLiteral("Pages %1 do not exist in %2.")
                                              : QStringLiteral("Page %1 does not exist in %2."))
            .arg(error.detail(), path);
    case Kind::NothingToProcess:
        return error.subject() == Subject::Pdf ? QStringLiteral("There are no PDF files in the folder %1.").arg(path)
                                               : QStringLiteral("There is no JPEG or PNG picture in %1.").arg(path);
    case Kind::PictureUnreadable:
        return QStringLiteral("Cannot read the %1 %2.").arg(noun, path);
    case Kind::PictureTooLarge:
        return QStringLiteral("The %1 %2 is too large (%3).").arg(noun, path, error.detail());
    case Kind::UnsupportedFormat:
        return QStringLiteral("Unsupported image format based on file extension");
    case Kind::SealTooNarrow:
        return QStringLiteral("The seal picture %1 is too narrow to cut into strips (%2).").arg(path, error.detail());
    case Kind::StripsTooNarrow: {
        const QStringList mm = error.detail().split(u' ');
        return QStringLiteral("Cross-page strips of at least %1 mm need a seal at least %2 mm wide; the seal picture %3 is %4 mm wide.")
            .arg(mm.value(0), mm.value(1), path, mm.value(2));
    }
    case Kind::SameFolder:
        if (error.subject() == Subject::Picture)
            return QStringLiteral("The output folder must not be the picture folder: the pictures would be overwritten.");
        // The plural is the noun with an "s" appended, giving "PDF files" or "Word documents".
        return QStringLiteral("The output folder must not be the folder of the %1s: they would be overwritten.").arg(noun);
    case Kind::CannotCreateFolder:
        return withReason(QStringLiteral("Cannot create the folder %1").arg(path), error.detail(), false);
    case Kind::CannotWrite:
        // Unlike the Chinese text, this names the subject's own noun for any subject.
        return withReason(QStringLiteral("Cannot write the %1 %2").arg(noun, path), error.detail(), false);
    case Kind::UnsafePackage:
        return QStringLiteral("Refused to process the %1 %2: it holds unsafe content.").arg(noun, path);
    case Kind::OfficeUnavailable:
        return QStringLiteral("Failed to create Word object!\n") + OfficeUnavailableReason(false);
    case Kind::OfficeGone:
        return QStringLiteral("The word processor ended unexpectedly.");
    case Kind::OfficeNotResponding:
        return QStringLiteral("LibreOffice stopped responding");
    case Kind::KeywordNotFound:
        return QStringLiteral("Keyword not found.");
    case Kind::NoTextLayer:
        return QStringLiteral("The PDF file %1 has no text layer (a scanned document?); keywords cannot be found in it.").arg(path);
    case Kind::Cancelled:
        return QStringLiteral("Cancelled.");
    case Kind::WrongPassword:
        return QStringLiteral("Wrong password: it does not open the certificate file %1.").arg(path);
    case Kind::NoSigningKey:
        return QStringLiteral("The certificate file %1 holds no private key with its certificate; it cannot sign.").arg(path);
    case Kind::CertificateNotValidNow:
        return QStringLiteral("The certificate in %1 is not valid now (valid %2).").arg(path, error.detail());
    case Kind::Encrypted:
        return QStringLiteral("The PDF file %1 is encrypted; encrypted PDF files cannot be signed, nor watermarked as an incremental update.").arg(path);
    case Kind::ChangesForbidden:
        return QStringLiteral("The PDF file %1 is certified and allows no changes; it cannot be signed or watermarked.").arg(path);
    case Kind::Other:
        break;
    }
    return error.detail();
}

} // namespace

// The Chinese source text is marked with QT_TRANSLATE_NOOP so translation tools collect it under
// the "JobErrorText" context. The Chinese interface decodes it from UTF-8 as it is. Any other
// interface looks it up with the same context, and QCoreApplication::translate returns the source
// text when no translation is loaded.
QString OfficeUnavailableReason(bool chineseUi)
{
    static const char *const reason = QT_TRANSLATE_NOOP(
        "JobErrorText",
        "LibreOffice Writer 没有安装或无法启动。请安装 libreoffice-writer 软件包（sudo apt install libreoffice-writer）后再试。");
    return chineseUi ? QString::fromUtf8(reason) : QCoreApplication::translate("JobErrorText", reason);
}

QString JobErrorText(const JobError &error, bool chineseUi)
{
    return chineseUi ? chineseText(error) : englishText(error);
}

// A dynamic_cast also accepts classes derived from JobError. Any other exception's what() is read
// as UTF-8.
QString JobErrorText(const std::exception &failure, bool chineseUi)
{
    if (const auto *error = dynamic_cast<const JobError *>(&failure))
        return JobErrorText(*error, chineseUi);
    return QString::fromUtf8(failure.what());
}
