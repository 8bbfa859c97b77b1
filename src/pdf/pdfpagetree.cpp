#include "pdfpagetree.h"

#include "joberror.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <QFile>

namespace PdfPageTree {

QString brokenTree(const QString &path)
{
    QPDF qpdf;
    qpdf.setSuppressWarnings(true);
    try {
        // qpdf reads the cross-reference table and then only the objects of the page tree.
        qpdf.processFile(QFile::encodeName(path).constData(), "");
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
