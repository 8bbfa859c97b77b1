/*
 * Signs a PDF with a visible seal. It reads the source bytes, the signing identity and the seal
 * picture, and parses the source with qpdf from memory. It picks the page and rectangle, either
 * from the options or from the first keyword match. It builds an incremental update holding the
 * seal's appearance and a signature field, and qpdf errors inside that phase become JobError
 * NeedsPassword or Damaged. The update's byte range is then filled, its digest signed with
 * CadesSignature and the hex written in, and the source followed by the update is written to the
 * output path.
 */
#include "signpdfjob.h"

#include "cadessignature.h"
#include "filehelpers.h"
#include "incrementalsource.h"
#include "incrementalupdate.h"
#include "joberror.h"
#include "keywordsearch.h"
#include "pagegeometry.h"
#include "pdftextlayer.h"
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

// 72 points per inch and 25.4 mm per inch, about 2.8346 points per millimetre.
constexpr double kPointsPerMm = 72 / 25.4;

QRectF rectangleOf(QPDFObjectHandle box)
{
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    // normalized() gives a positive width and height even when a box lists its corners in reverse.
    return QRectF(QPointF(r.llx, r.lly), QPointF(r.urx, r.ury)).normalized();
}

PageGeometry geometryOf(QPDFPageObjectHelper &page)
{
    const QRectF media = rectangleOf(page.getMediaBox());
    QPDFObjectHandle crop = page.getAttribute("/CropBox", false);
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    // A valid /CropBox narrows the visible area to its overlap with the media box; a missing
    // /Rotate counts as 0.
    return PageGeometry(crop.isRectangle() ? media.intersected(rectangleOf(crop)) : media,
                        rotate.isInteger() ? rotate.getIntValueAsInt() : 0);
}

QSizeF sealSize(const SignPdfOptions &options, const QImage &seal)
{
    // An explicit size wins; otherwise the size in millimetres measured from the seal file is
    // used; failing that, one pixel counts as one point.
    if (!options.size.isEmpty())
        return options.size;
    const QSizeF mm = SealMeasure::GetImageSizeMm(options.sealPath);
    if (mm.isEmpty())
        return QSizeF(seal.size());
    return mm * kPointsPerMm;
}

// Where the seal goes: the page, and on it a corner flush with the page edges or a top-left
// corner as the options give it.
struct Place
{
    int page = 1;
    std::optional<SealPosition> position;
    QPointF offset;
};

// The first occurrence of the keyword, where the seals at keywords go. A document whose pages
// all lack text is a scan: said so, rather than that the keyword is missing.
Place keywordPlace(const SignPdfOptions &options, const QString &pdfPath, const QSizeF &size)
{
    PdfTextLayer layer(pdfPath);
    const KeywordMatch match = FindNextPdfKeyword(layer, options.keyword);
    // Page 0 means the keyword was not found anywhere.
    if (match.page == 0) {
        // The search has read every page's text by now.
        for (int page = 1; page <= layer.pageCount(); ++page) {
            if (!layer.pageText(page).isEmpty())
                throw JobError(Kind::KeywordNotFound, Subject::Pdf, pdfPath);
        }
        throw JobError(Kind::NoTextLayer, Subject::Pdf, pdfPath);
    }
    // No corner position, so viewRect places the seal by this offset.
    return {match.page, std::nullopt, KeywordSeal::topLeft(match, size, options.keywordPlacement)};
}

// The seal's place in the page's view space (lower-left origin, y up).
QRectF viewRect(const Place &place, const PageGeometry &geometry, const QSizeF &size)
{
    // A corner position sits flush with the page edges. An offset is measured from the top left
    // with y down, so y becomes pageHeight − offsetY − height; for example 842 − 50 − 100 = 692.
    const QSizeF page = geometry.viewSize();
    if (place.position)
        return QRectF(SealCornerFlush(*place.position, page, size), size);
    return QRectF(QPointF(place.offset.x(), page.height() - place.offset.y() - size.height()), size);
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
    // progress may be empty, so it is tested before each call.
    if (progress)
        progress(0, 1);
    const QByteArray source = readSource(pdfPath);
    // The identity and seal are read before parsing, so certificate and picture errors show before
    // any PDF error.
    const SigningIdentity identity(options.certificatePath, options.password);
    const QImage seal = PictureIo::readPicture(options.sealPath, Subject::Seal);

    QPDF qpdf;
    // Suppressed warnings are still recorded, and anyWarnings() below reports whether qpdf had to
    // repair the file.
    qpdf.setSuppressWarnings(true);
    QByteArray update; // appended to the source's bytes
    SignatureField field;
    try {
        // qpdf reads from source's buffer; source is declared before qpdf and so outlives it.
        qpdf.processMemoryFile(QFile::encodeName(pdfPath).constData(), source.constData(),
                               static_cast<size_t>(source.size()));
        IncrementalSource::RequireAppendable(qpdf, qpdf.anyWarnings(), pdfPath);
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(qpdf).getAllPages();
        if (pages.empty())
            throw JobError(Kind::NoPages, Subject::Pdf, pdfPath);
        const QSizeF size = sealSize(options, seal);
        // The keyword place needs the seal's size because KeywordSeal::topLeft positions by it.
        const Place place = options.keyword.isEmpty() ? Place{options.page, options.position, options.offset}
                                                      : keywordPlace(options, pdfPath, size);
        if (place.page < 1 || place.page > static_cast<int>(pages.size()))
            throw JobError(Kind::PagesMissing, Subject::Pdf, pdfPath, QString::number(place.page));
        QPDFPageObjectHelper &page = pages.at(static_cast<size_t>(place.page - 1));

        // increment refers to source's bytes without copying them, and source lives to the end of
        // the function.
        IncrementalUpdate increment(source, IncrementalSource::ReadTrailer(qpdf, source, pdfPath));
        const PageGeometry geometry = geometryOf(page);
        const QTransform placement = geometry.placement();
        // Only the rotation part is kept; the translation is dropped because the widget's /Rect
        // positions the form.
        const QTransform turn(placement.m11(), placement.m12(), placement.m21(), placement.m22(), 0, 0);
        const int appearance = AddSealAppearance(increment, seal, size, turn);

        // placement maps the view-space rectangle into the page's user space, which /Rect uses.
        field.rect = placement.mapRect(viewRect(place, geometry, size));
        field.appearance = appearance;
        field.reason = options.reason;
        field.location = options.location;
        field.signerName = identity.signerName();
        field.contentsBytes = identity.signatureSpace();
        AddSignatureField(increment, qpdf, page.getObjectHandle(), field);
        update = increment.write();
        // locate runs on the fresh update, before any patch, while the placeholders are still
        // intact.
        field.locate(source, update, increment);
    } catch (const QPDFExc &error) {
        if (error.getErrorCode() == qpdf_e_password)
            throw JobError(Kind::NeedsPassword, Subject::Pdf, pdfPath);
        throw JobError(Kind::Damaged, Subject::Pdf, pdfPath, QString::fromStdString(error.getMessageDetail()));
    }

    // The byte range lies inside the signed bytes, so it is filled before the digest.
    field.fillByteRange(update);
    field.fillContents(update, CadesSignature(identity, field.digest(source, update)));

    SignPdfResult result;
    result.signerName = identity.signerName();
    // Without an explicit output path, the stamped name goes in the chosen folder or beside the
    // source, as the first name not already taken.
    result.outputPath = options.outputPath.isEmpty()
                            ? FileHelpers::FirstFreeName(MakeStampedFileName(
                                  pdfPath, options.outputFolder.isEmpty() ? QFileInfo(pdfPath).absolutePath()
                                                                          : options.outputFolder))
                            : options.outputPath;
    // No descriptor is passed, so the source is written from memory.
    IncrementalSource::WriteWithUpdate(result.outputPath, source, update);
    if (progress)
        progress(1, 1);
    return result;
}
