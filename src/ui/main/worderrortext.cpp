/*
 * Turns a failed Word job into message text: WordErrorText looks for a JobError and, only for the
 * Chinese interface, passes it to chineseText, which words it by kind; anything else returns
 * what() decoded as UTF-8.
 */
#include "worderrortext.h"

#include "joberror.h"

namespace {

QString chineseText(const JobError &error)
{
    using Kind = JobError::Kind;
    switch (error.kind()) {
    case Kind::CannotOpen:
        return QStringLiteral("无法打开Word文档 %1。").arg(error.path());
    case Kind::NotFound:
        return QStringLiteral("找不到Word文档 %1。").arg(error.path());
    case Kind::Damaged:
        return QStringLiteral("Word文档 %1 已损坏或不是Word文档。").arg(error.path());
    case Kind::InUse:
        return QStringLiteral("Word文档 %1 已被其他程序打开，请关闭后再处理。").arg(error.path());
    case Kind::NeedsPassword:
        return QStringLiteral("Word文档 %1 设有打开密码，无法处理。").arg(error.path());
    case Kind::PictureUnreadable:
        return QStringLiteral("无法读取图片 %1。").arg(error.path());
    // OfficeGone names no path, because the word processor failed rather than a document.
    case Kind::OfficeGone:
        return QStringLiteral("文字处理程序已意外退出。");
    case Kind::CannotWrite:
        return QStringLiteral("无法写入 %1：%2").arg(error.path(), error.detail());
    // Kinds without a case here leave the switch and return the error's own message().
    default:
        break;
    }
    return error.message();
}

} // namespace

QString WordErrorText(const std::exception &failure, bool chineseUi)
{
    const auto *jobError = dynamic_cast<const JobError *>(&failure);
    // With the English interface a JobError also shows what(), so its Chinese wording is never
    // used there.
    if (chineseUi && jobError)
        return chineseText(*jobError);
    return QString::fromUtf8(failure.what());
}
