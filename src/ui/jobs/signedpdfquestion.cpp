/*
 * Builds the question and the three button texts for stamping signed PDFs, asks them through
 * Notices::AskChoice, and maps the chosen index to a SignedPdfAnswer that TakeSignedPdfAnswer
 * turns into a job's flags. The button order from SignedPdfAnswers and the case numbers in
 * AskSignedPdfWrite must stay in step.
 */
#include "signedpdfquestion.h"

#include "notices.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Chinese as written here, English from the catalogue, whatever translator is installed.
QString text(const char *chinese, bool chineseUi)
{
    // QT_TRANSLATE_NOOP leaves the literal unchanged, so the Chinese source is also the lookup
    // key; translate finds it under the "SignedPdfQuestion" context and returns the source text
    // itself when no translation exists.
    return chineseUi ? QString::fromUtf8(chinese) : QCoreApplication::translate("SignedPdfQuestion", chinese);
}

} // namespace

QString SignedPdfQuestion(SignedPdfStamp stamp, const QStringList &signedFiles, bool chineseUi, bool listFiles)
{
    QString question;
    // Only the watermark question has a wording for several files; the seals question reads the
    // same with or without listFiles.
    if (stamp == SignedPdfStamp::Watermark) {
        question = listFiles ? text(QT_TRANSLATE_NOOP("SignedPdfQuestion",
                                                      "以下PDF文件已有数字签名。请选择加水印的方式：\n"
                                                      "增量更新：水印追加在原文件内容之后，原有签名对签名时的版本仍然有效；"
                                                      "PDF阅读器会把水印列为签名之后所做的修改。\n"
                                                      "重写文件：加水印后签名将失效。"),
                                    chineseUi)
                             : text(QT_TRANSLATE_NOOP("SignedPdfQuestion",
                                                      "此PDF文件已有数字签名。请选择加水印的方式：\n"
                                                      "增量更新：水印追加在原文件内容之后，原有签名对签名时的版本仍然有效；"
                                                      "PDF阅读器会把水印列为签名之后所做的修改。\n"
                                                      "重写文件：加水印后签名将失效。"),
                                    chineseUi);
    } else {
        question = text(QT_TRANSLATE_NOOP("SignedPdfQuestion",
                                          "此PDF文件已有数字签名。请选择保存方式：\n"
                                          "增量更新：印章追加在原文件内容之后，原有签名对签名时的版本仍然有效；"
                                          "PDF阅读器会把印章列为签名之后所做的修改。\n"
                                          "重写文件：保存后签名将失效。"),
                        chineseUi);
    }
    if (listFiles) {
        // Each file goes on its own line, written with native separators.
        for (const QString &file : signedFiles)
            question += u'\n' + QDir::toNativeSeparators(file);
    }
    return question;
}

QStringList SignedPdfAnswers(bool chineseUi, bool listFiles)
{
    // Index 0 is incremental, 1 is rewrite, and 2 is cancel or skip; AskSignedPdfWrite relies on
    // this order.
    return {text(QT_TRANSLATE_NOOP("SignedPdfQuestion", "增量更新"), chineseUi),
            text(QT_TRANSLATE_NOOP("SignedPdfQuestion", "重写文件"), chineseUi),
            listFiles ? text(QT_TRANSLATE_NOOP("SignedPdfQuestion", "跳过这些文件"), chineseUi)
                      : text(QT_TRANSLATE_NOOP("SignedPdfQuestion", "取消"), chineseUi)};
}

SignedPdfAnswer AskSignedPdfWrite(Notices &notices, SignedPdfStamp stamp, const QStringList &signedFiles, bool chineseUi,
                                  bool listFiles)
{
    switch (notices.AskChoice(SignedPdfQuestion(stamp, signedFiles, chineseUi, listFiles), SignedPdfAnswers(chineseUi, listFiles))) {
    case 0:
        return SignedPdfAnswer::Incremental;
    case 1:
        return SignedPdfAnswer::Rewrite;
    // Covers index 2 and any other value, such as the last index that Escape or closing the box
    // gives.
    default:
        return SignedPdfAnswer::Cancel;
    }
}

bool TakeSignedPdfAnswer(SignedPdfAnswer answer, bool &incremental, bool &rewrite)
{
    // Only the flag of the chosen answer is set and neither flag is ever cleared, so the other one
    // keeps whatever the caller put in it.
    switch (answer) {
    case SignedPdfAnswer::Incremental:
        incremental = true;
        return true;
    case SignedPdfAnswer::Rewrite:
        rewrite = true;
        return true;
    case SignedPdfAnswer::Cancel:
        break;
    }
    return false;
}
