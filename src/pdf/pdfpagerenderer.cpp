/*
 * Opens a PDF with QtPdf, either from a file or from bytes in memory, then sizes and renders its
 * pages at a given dpi. It maps QtPdf's open failures to JobError and lays rendered pages onto
 * white. Before QtPdf loads a file, the file is checked first for being readable and then for a
 * walkable page tree; the in-memory constructor skips both checks. Pages are numbered from 1 here
 * and passed to QtPdf as index page − 1.
 */
#include "pdfpagerenderer.h"

#include "joberror.h"
#include "pdfpagetree.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>

#include <algorithm>
#include <cmath>

namespace {


// In the default rounding mode, nearbyint rounds ties to even. A 595-point width at 150 dpi is
// 1239.58, giving 1240.
int roundToPixels(double points, int dpi)
{
    return static_cast<int>(std::nearbyint(points * dpi / 72.0));
}

// At 150 dpi, 150 / 0.0254 = 5905.5…, which qRound makes 5906 dots per metre.
constexpr double kInchesPerMetre = 1 / 0.0254;

} // namespace

PdfPageRenderer::PdfPageRenderer(const QString &path)
    : m_path(path)
    , m_document(std::make_unique<QPdfDocument>())
{
    // Readability comes first, so a missing or locked file gets NotFound or the system's reason.
    // The tree check comes before load, so a looping page tree never reaches QtPdf.
    RequireReadableFile(path);
    PdfPageTree::requireWalkable(path);
    const QPdfDocument::Error error = m_document->load(path);
    if (error != QPdfDocument::Error::None)
        throw QtPdfOpenError(error, path);
}

PdfPageRenderer::PdfPageRenderer(const QByteArray &pdf, const QString &name)
    : m_path(name)
    , m_bytes(std::make_unique<QBuffer>())
    , m_document(std::make_unique<QPdfDocument>())
{
    // m_bytes is declared before m_document, so the document is destroyed before the buffer it
    // reads from.
    m_bytes->setData(pdf);
    m_bytes->open(QIODevice::ReadOnly);
    // A device in memory is read at once: the document is loaded, or failed, when load returns.
    m_document->load(m_bytes.get());
    // The return of load is not used; the status decides.
    if (m_document->status() != QPdfDocument::Status::Ready)
        throw QtPdfOpenError(m_document->error(), name);
}

PdfPageRenderer::~PdfPageRenderer() = default;

int PdfPageRenderer::pageCount() const
{
    return m_document->pageCount();
}

QSize PdfPageRenderer::pixelSize(int page, int dpi) const
{
    const QSizeF points = m_document->pagePointSize(page - 1);
    return QSize(roundToPixels(points.width(), dpi), roundToPixels(points.height(), dpi));
}

QImage PdfPageRenderer::render(int page, int dpi) const
{
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    QImage image = m_document->render(page - 1, pixelSize(page, dpi), options);
    // A null image means PDFium produced nothing, for example when the pixels could not be
    // allocated.
    if (image.isNull())
        throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, m_path,
                       QStringLiteral("page %1 cannot be rendered at %2 dpi").arg(page).arg(dpi));
    const int dotsPerMetre = qRound(dpi * kInchesPerMetre);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

void RequireReadableFile(const QString &path)
{
    // The existence check separates NotFound from CannotOpen; only the open gives a system reason.
    if (!QFileInfo::exists(path))
        throw JobError(JobError::Kind::NotFound, JobError::Subject::Pdf, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw JobError(JobError::Kind::CannotOpen, JobError::Subject::Pdf, path, file.errorString());
}

JobError QtPdfOpenError(QPdfDocument::Error error, const QString &path)
{
    using Kind = JobError::Kind;
    switch (error) {
    case QPdfDocument::Error::InvalidFileFormat:
        return JobError(Kind::Damaged, JobError::Subject::Pdf, path);
    case QPdfDocument::Error::IncorrectPassword:
        return JobError(Kind::NeedsPassword, JobError::Subject::Pdf, path);
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return JobError(Kind::CannotOpen, JobError::Subject::Pdf, path, QStringLiteral("unsupported encryption"));
    default:
        break;
    }
    // Any other code becomes Damaged, with the numeric code in the detail.
    return JobError(Kind::Damaged, JobError::Subject::Pdf, path, QStringLiteral("PDFium error %1").arg(int(error)));
}

int PdfPageCount(const QString &path)
{
    try {
        // Only JobError is turned into -1; other exceptions propagate.
        return PdfPageRenderer(path).pageCount();
    } catch (const JobError &) {
        return -1;
    }
}

void PaintOnWhite(QImage &page)
{
    // PaintRowOnWhite reads non-premultiplied ARGB32, so other formats are converted first.
    if (page.format() != QImage::Format_ARGB32)
        page.convertTo(QImage::Format_ARGB32);
    // In place: a 600-dpi page is 140 MB, a second buffer would double that.
    for (int y = 0; y < page.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(page.scanLine(y));
        PaintRowOnWhite(row, row, page.width());
    }
    // Only the format tag changes; every pixel already has alpha 255, so no pixels are copied.
    page.reinterpretAsFormat(QImage::Format_RGB32);
}

namespace {

QRgb onWhite(QRgb colour)
{
    const uint alpha = qAlpha(colour);
    // The added 127 rounds the division by 255 to nearest. Red 200 at alpha 128 gives (25600 +
    // 32512) / 255 = 227.
    const uint paper = 255 * (255 - alpha) + 127;
    return qRgb((qRed(colour) * alpha + paper) / 255, (qGreen(colour) * alpha + paper) / 255,
                (qBlue(colour) * alpha + paper) / 255);
}

} // namespace

void PaintRowOnWhite(const QRgb *in, QRgb *out, int width)
{
    // Most of a page is bare paper (alpha 0) or solid ink (alpha 255) in runs: eight pixels are
    // looked at together and only mixed ones blended one by one. Plain pointers: a call per pixel
    // through QImage costs more than the blending.
    constexpr int kRun = 8;
    for (; width >= kRun; width -= kRun, in += kRun, out += kRun) {
        // The alpha of any is 0 only when all eight alphas are 0, and the alpha of all is 255 only
        // when all eight are 255.
        QRgb all = in[0];
        QRgb any = in[0];
        for (int i = 1; i < kRun; ++i) {
            all &= in[i];
            any |= in[i];
        }
        if (qAlpha(any) == 0) {
            std::fill(out, out + kRun, QRgb(0xffffffff));
        } else if (qAlpha(all) == 255) {
            // When the row is stored in place, opaque pixels are already right.
            if (out != in)
                std::copy(in, in + kRun, out);
        } else {
            for (int i = 0; i < kRun; ++i)
                out[i] = onWhite(in[i]);
        }
    }
    // Fewer than eight pixels are left here, each blended on its own.
    for (; width > 0; --width, ++in, ++out)
        *out = onWhite(*in);
}
