/*
 * Sorts PDFs into signed and PDF/A groups and turns those groups into one yes/no question.
 * FindProtectedPdfs feeds ProtectedPdfQuestion, and AllowProtectedPdfs asks that question through
 * Notices only when a group has files in it.
 */
#include "protectedpdfquestion.h"

#include "notices.h"
#include "pdfprotection.h"

#include <QDir>

ProtectedPdfs FindProtectedPdfs(const QStringList &pdfs)
{
    ProtectedPdfs found;
    for (const QString &pdf : pdfs) {
        const PdfProtection protection = InspectPdfProtection(pdf);
        // Nothing to ask: the stamping jobs refuse such a file whatever the answer.
        if (protection.changesForbidden)
            continue;
        // Signed wins over PDF/A: a signed PDF/A file goes only to signedFiles, and a file that is
        // neither is left out.
        if (protection.isSigned())
            found.signedFiles.append(pdf);
        else if (protection.pdfA)
            found.pdfAFiles.append(pdf);
    }
    return found;
}

QString ProtectedPdfQuestion(const ProtectedPdfs &found, bool chineseUi, bool listFiles)
{
    const auto paragraph = [listFiles](const QString &question, const QStringList &files) {
        QString text = question;
        // Files are added one per line only when listFiles; otherwise the paragraph is the bare
        // question.
        for (const QString &file : files) {
            if (listFiles)
                text += u'\n' + QDir::toNativeSeparators(file);
        }
        return text;
    };
    QStringList paragraphs;
    if (!found.signedFiles.isEmpty()) {
        paragraphs.append(paragraph(chineseUi ? QStringLiteral("此PDF文件已有数字签名，加水印后签名将失效。是否继续？")
                                              : QStringLiteral("This PDF file is digitally signed; adding a watermark will invalidate the signature. Continue?"),
                                    found.signedFiles));
    }
    if (!found.pdfAFiles.isEmpty()) {
        paragraphs.append(paragraph(chineseUi ? QStringLiteral("此PDF文件符合PDF/A标准，加水印后将不再符合PDF/A标准。是否继续？")
                                              : QStringLiteral("This PDF file is PDF/A-conformant; after adding a watermark it will no longer be PDF/A-conformant. Continue?"),
                                    found.pdfAFiles));
    }
    // A blank line separates the two paragraphs; with both lists empty the result is an empty
    // string.
    return paragraphs.join(QStringLiteral("\n\n"));
}

bool AllowProtectedPdfs(Notices &notices, const ProtectedPdfs &found, bool chineseUi, bool listFiles)
{
    // Short-circuits, so nothing is shown when found is empty.
    return found.isEmpty() || notices.AskYesNo(ProtectedPdfQuestion(found, chineseUi, listFiles));
}
