#include "pdfpagetree.h"

#include "joberror.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <QFile>

namespace PdfPageTree {

namespace {

constexpr qint64 kMaxBytesInMemory = 64 * 1024 * 1024;

} // namespace

QString brokenTree(const QString &path)
{
    QPDF qpdf;
    qpdf.setSuppressWarnings(true);
    QByteArray bytes;
    try {
        // qpdf reads the cross-reference table and then only the objects of the page tree, each
        // with a seek and a small read of its own: a file of common size is read in one go.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxBytesInMemory) {
            bytes = file.readAll();
            qpdf.processMemoryFile(QFile::encodeName(path).constData(), bytes.constData(), static_cast<size_t>(bytes.size()));
        } else {
            qpdf.processFile(QFile::encodeName(path).constData(), "");
        }
        qpdf.getAllPages();
    } catch (const QPDFExc &error) {
        if (error.getErrorCode() == qpdf_e_pages)
            return QString::fromStdString(error.getMessageDetail());
    } catch (const std::exception &) {
    }
    return {};
}

void requireWalkable(const QString &path)
{
    const QString reason = brokenTree(path);
    if (!reason.isEmpty())
        throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, path, reason);
}

} // namespace PdfPageTree
