/*
 * Builds the batch replace's log as UTF-8 lines and writes it whole; each count is taken from the
 * same list that is numbered under it, and ReplaceFailureReason gives the text of each failed
 * file.
 */
#include "replacelog.h"

#include <QSaveFile>

namespace Word {

namespace {

const QString kRule = QStringLiteral("-----------------------------");

// Numbers from 1, one line per path, in the list's order.
void appendNumbered(QStringList &lines, const QStringList &paths)
{
    for (qsizetype i = 0; i < paths.size(); ++i)
        lines.append(QStringLiteral("%1. %2").arg(i + 1).arg(paths.at(i)));
}

} // namespace

QByteArray ReplaceLogText(const BatchReplaceOptions &options, const BatchReplaceResult &result)
{
    QStringList lines = {
        QStringLiteral("共 %1 个文件，查找替换了 %2 个文件").arg(result.fileCount).arg(result.replaced.size()),
        QStringLiteral("查找关键字：") + options.findText,
        QStringLiteral("替换关键字：") + options.replaceText,
        kRule,
        QStringLiteral("查找替换了 %1 个文件:").arg(result.replaced.size()),
    };
    appendNumbered(lines, result.replaced);
    lines.append(kRule);
    lines.append(QStringLiteral("未处理 %1 个文件:").arg(result.unchanged.size()));
    appendNumbered(lines, result.unchanged);
    // The failure section appears only when something failed, while the replaced and unchanged
    // sections are written even when empty.
    if (!result.failures.isEmpty()) {
        lines.append(kRule);
        lines.append(QStringLiteral("处理失败 %1 个文件:").arg(result.failures.size()));
        for (qsizetype i = 0; i < result.failures.size(); ++i) {
            const JobFailure &failure = result.failures.at(i);
            lines.append(QStringLiteral("%1. %2：%3").arg(i + 1).arg(failure.path, ReplaceFailureReason(failure.error)));
        }
    }
    if (result.cancelled) {
        // Files not tried are the total less all three lists. Example: 10 files, 3 replaced, 2
        // unchanged and 1 failed leave 4.
        const qsizetype tried = result.replaced.size() + result.unchanged.size() + result.failures.size();
        lines.append(kRule);
        lines.append(QStringLiteral("已取消：其余 %1 个文件未处理").arg(result.fileCount - tried));
    }
    QByteArray text;
    for (const QString &line : std::as_const(lines))
        text += line.toUtf8() + "\r\n";
    return text;
}

void WriteReplaceLog(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier log at path untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Report, path, file.errorString());
}

QString ReplaceFailureReason(const JobError &error)
{
    using Kind = JobError::Kind;
    switch (error.kind()) {
    case Kind::NotFound:
        return QStringLiteral("文件不存在");
    case Kind::CannotOpen:
        return QStringLiteral("无法打开文件");
    case Kind::Damaged:
    case Kind::UnsafePackage: // entries named outside the package, or a zip bomb
        return QStringLiteral("文件已损坏或不是Word文档");
    case Kind::NeedsPassword:
        return QStringLiteral("文件设有打开密码");
    case Kind::CannotWrite:
        return QStringLiteral("无法保存到输出文件夹");
    // Any other kind falls through to the general text after the switch.
    default:
        break;
    }
    return QStringLiteral("处理时发生错误");
}

} // namespace Word
