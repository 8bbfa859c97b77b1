/*
 * Turns a failed PDF stamping run into notice text: PdfErrorText looks for a PdfError and, only
 * for the Chinese interface, passes it to chineseText, which words it by kind; every other case
 * returns what() decoded as UTF-8.
 */
#include "pdferrortext.h"

#include "pdferror.h"

namespace {

QString chineseText(const PdfError &error)
{
    switch (error.kind()) {
    case PdfError::Kind::CannotOpen:
        return QStringLiteral("无法打开PDF文件 %1：%2").arg(error.path(), error.detail());
    case PdfError::Kind::Damaged:
        return QStringLiteral("无法打开PDF文件 %1：文件已损坏或不是PDF文件（%2）。").arg(error.path(), error.detail());
    case PdfError::Kind::NeedsPassword:
        return QStringLiteral("PDF文件 %1 设有打开密码，无法处理。").arg(error.path());
    case PdfError::Kind::NoPages:
        return QStringLiteral("PDF文件 %1 没有页面。").arg(error.path());
    case PdfError::Kind::SealUnreadable:
        return QStringLiteral("无法读取签章图片 %1：%2").arg(error.path(), error.detail());
    case PdfError::Kind::OutputNotWritable:
        return QStringLiteral("无法写入输出文件 %1：%2").arg(error.path(), error.detail());
    // Other, and any kind not listed here, leaves the switch and returns the error's own
    // message().
    case PdfError::Kind::Other:
        break;
    }
    return error.message();
}

} // namespace

QString PdfErrorText(const std::exception &failure, bool chineseUi)
{
    const auto *pdfError = dynamic_cast<const PdfError *>(&failure);
    // The English interface gets what() even when the failure is a PdfError.
    if (chineseUi && pdfError)
        return chineseText(*pdfError);
    return QString::fromUtf8(failure.what());
}
