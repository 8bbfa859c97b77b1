#pragma once

#include <QString>
#include <QStringList>

class Notices;

// The question asked before stamping PDFs that stamping would break: a digital signature (the
// CA seal of an e-tendering platform) no longer verifies, a PDF/A file is no longer conformant.
// Users of other stamping tools learn it only when the platform rejects the bid.

struct ProtectedPdfs
{
    QStringList signedFiles; // signed or certified
    QStringList pdfAFiles;   // PDF/A and not signed

    bool isEmpty() const { return signedFiles.isEmpty() && pdfAFiles.isEmpty(); }
    QStringList all() const { return signedFiles + pdfAFiles; }
};

// Which of the files are signed, certified or PDF/A. Files that cannot be opened are none of
// them, nor files certified to allow no changes: the job reports why it cannot stamp them.
ProtectedPdfs FindProtectedPdfs(const QStringList &pdfs);

// The question in the interface language: "此PDF文件已有数字签名，加水印后签名将失效。是否继续？"
// and its PDF/A counterpart, each followed by its files when listFiles (a folder run).
QString ProtectedPdfQuestion(const ProtectedPdfs &found, bool chineseUi, bool listFiles);

// Asks once when there is anything to ask; true when stamping may go on for all the files (none
// protected, or the user said yes).
bool AllowProtectedPdfs(Notices &notices, const ProtectedPdfs &found, bool chineseUi, bool listFiles);
