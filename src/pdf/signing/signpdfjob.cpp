#include "signpdfjob.h"

#include "cadessignature.h"
#include "filehelpers.h"
#include "incrementalsource.h"
#include "incrementalupdate.h"
#include "joberror.h"
#include "pagegeometry.h"
#include "pdfwatermarkjob.h"
#include "pictureio.h"
#include "sealappearance.h"
#include "sealmeasure.h"
#include "signaturefield.h"
#include "signingidentity.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>
#include <QFileInfo>

namespace {

using Kind = JobError::Kind;
using Subject = JobError::Subject;

constexpr double kPointsPerMm = 72 / 25.4;

QRectF rectangleOf(QPDFObjectHandle box)
{
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    return QRectF(QPointF(r.llx, r.lly), QPointF(r.urx, r.ury)).normalized();
}

PageGeometry geometryOf(QPDFPageObjectHelper &page)
{
    const QRectF media = rectangleOf(page.getMediaBox());
    QPDFObjectHandle crop = page.getAttribute("/CropBox", false);
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    return PageGeometry(crop.isRectangle() ? media.intersected(rectangleOf(crop)) : media,
                        rotate.isInteger() ? rotate.getIntValueAsInt() : 0);
}

QSizeF sealSize(const SignPdfOptions &options, const QImage &seal)
{
    if (!options.size.isEmpty())
        return options.size;
    const QSizeF mm = SealMeasure::GetImageSizeMm(options.sealPath);
    if (mm.isEmpty())
        return QSizeF(seal.size());
    return mm * kPointsPerMm;
}

// The seal's place in the page's view space (lower-left origin, y up).
QRectF viewRect(const SignPdfOptions &options, const PageGeometry &geometry, const QSizeF &size)
{
    const QSizeF page = geometry.viewSize();
    if (options.position)
        return QRectF(SealCornerFlush(*options.position, page, size), size);
    return QRectF(QPointF(options.offset.x(), page.height() - options.offset.y() - size.height()), size);
}

QByteArray readSource(const QString &path)
{
    FileHelpers::RequireFile(path, Subject::Pdf);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw JobError(Kind::CannotOpen, Subject::Pdf, path, file.errorString());
    return file.readAll();
}

} // namespace

SignPdfResult SignPdf(const SignPdfOptions &options, const JobProgress &progress)
{
    const QString pdfPath = options.pdfPath.trimmed();
    if (progress)
        progress(0, 1);
    const QByteArray source = readSource(pdfPath);
    const SigningIdentity identity(options.certificatePath, options.password);
    const QImage seal = PictureIo::readPicture(options.sealPath, Subject::Seal);

    QPDF qpdf;
    qpdf.setSuppressWarnings(true);
    QByteArray update; // appended to the source's bytes
    SignatureField field;
    try {
        qpdf.processMemoryFile(QFile::encodeName(pdfPath).constData(), source.constData(),
                               static_cast<size_t>(source.size()));
        IncrementalSource::RequireAppendable(qpdf, qpdf.anyWarnings(), pdfPath);
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(qpdf).getAllPages();
        if (pages.empty())
            throw JobError(Kind::NoPages, Subject::Pdf, pdfPath);
        if (options.page < 1 || options.page > static_cast<int>(pages.size()))
            throw JobError(Kind::PagesMissing, Subject::Pdf, pdfPath, QString::number(options.page));
        QPDFPageObjectHelper &page = pages.at(static_cast<size_t>(options.page - 1));

        IncrementalUpdate increment(source, IncrementalSource::ReadTrailer(qpdf, source, pdfPath));
        const PageGeometry geometry = geometryOf(page);
        const QSizeF size = sealSize(options, seal);
        const QTransform placement = geometry.placement();
        const QTransform turn(placement.m11(), placement.m12(), placement.m21(), placement.m22(), 0, 0);
        const int appearance = AddSealAppearance(increment, seal, size, turn);

        field.rect = placement.mapRect(viewRect(options, geometry, size));
        field.appearance = appearance;
        field.reason = options.reason;
        field.location = options.location;
        field.signerName = identity.signerName();
        field.contentsBytes = identity.signatureSpace();
        AddSignatureField(increment, qpdf, page.getObjectHandle(), field);
        update = increment.write();
        field.locate(source, update, increment);
    } catch (const QPDFExc &error) {
        if (error.getErrorCode() == qpdf_e_password)
            throw JobError(Kind::NeedsPassword, Subject::Pdf, pdfPath);
        throw JobError(Kind::Damaged, Subject::Pdf, pdfPath, QString::fromStdString(error.getMessageDetail()));
    }

    field.fillByteRange(update);
    field.fillContents(update, CadesSignature(identity, field.digest(source, update)));

    SignPdfResult result;
    result.signerName = identity.signerName();
    result.outputPath = options.outputPath.isEmpty()
                            ? FileHelpers::FirstFreeName(MakeStampedFileName(pdfPath, QFileInfo(pdfPath).absolutePath()))
                            : options.outputPath;
    IncrementalSource::WriteWithUpdate(result.outputPath, source, update);
    if (progress)
        progress(1, 1);
    return result;
}
