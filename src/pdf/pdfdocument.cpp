/*
 * Opens a PDF with qpdf, works out where each page shows itself, and records what the drawing
 * calls put on each page as StampOp values in points, for the save code to lay over the pages
 * later. LoadFromFile must come first: it fills pages and geometry and gives each page one empty
 * op list, which the drawing calls index by the selected page. Images and fonts are kept in lists
 * whose 1-based ids are their position plus one. qpdf's warnings stay queued inside qpdf and are
 * gathered into warnings after each step that can raise them.
 */
#include "pdfdocument.h"

#include "pdfdocument_p.h"
#include "joberror.h"
#include "pdffontmap.h"
#include "pictureio.h"
#include "preadinputsource.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>
#include <QFontMetricsF>

namespace {

// 72 points per inch over 25.4 mm per inch, about 2.8346: 210 mm gives 595.28 pt.
constexpr double kPointsPerMm = 72 / 25.4;
// Files up to 64 MiB are read whole into memory; larger ones are read in place through
// PreadInputSource.
constexpr qint64 kMaxBytesInMemory = 64 * 1024 * 1024;

QRectF rectangleOf(QPDFObjectHandle box)
{
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    // normalized() keeps the width and height positive when a box lists its corners the other way
    // round.
    return QRectF(QPointF(r.llx, r.lly), QPointF(r.urx, r.ury)).normalized();
}

PageGeometry geometryOf(QPDFPageObjectHelper &page)
{
    QPDFObjectHandle object = page.getObjectHandle();
    const QRectF media = rectangleOf(page.getMediaBox());
    QPDFObjectHandle crop = object.getKey("/CropBox");
    // A CropBox that is not a rectangle is ignored, so the whole MediaBox shows.
    const QRectF visible = crop.isRectangle() ? media.intersected(rectangleOf(crop)) : media;
    QPDFObjectHandle rotate = object.getKey("/Rotate");
    // A missing or non-integer /Rotate counts as 0.
    return PageGeometry(visible, rotate.isInteger() ? rotate.getIntValueAsInt() : 0);
}

} // namespace

void PdfDocument::Private::collectWarnings()
{
    // qpdf hands over the warnings queued since the last call and clears its own list, so each
    // warning is appended only once.
    for (const QPDFExc &warning : qpdf.getWarnings())
        warnings.append(QString::fromStdString(warning.what()));
}

QFont PdfDocument::Private::selectedFont() const
{
    // font is a 1-based id and 0 means none is selected.
    Q_ASSERT(font > 0);
    QFont selected = fonts.at(font - 1);
    selected.setPointSizeF(textSize);
    return selected;
}

PdfDocument::PdfDocument()
    : d(std::make_unique<Private>())
{
    // Warnings are kept in qpdf's queue instead of being printed, so collectWarnings can gather
    // them.
    d->qpdf.setSuppressWarnings(true);
}

PdfDocument::~PdfDocument() = default;

void PdfDocument::LoadFromFile(const QString &path)
{
    d->path = path;
    try {
        // qpdf reading a file seeks for every object it reads, which costs more than the
        // stamping itself; a file of common size is read once into memory instead, a larger one
        // through a cache of blocks.
        QFile &file = d->file;
        file.setFileName(path);
        // If the file opens but is larger than the limit, it takes the next branch. If it does not
        // open, the last branch lets qpdf try the file itself and report its own error, which the
        // handlers below turn into a JobError.
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxBytesInMemory) {
            // d->source must outlive qpdf's reading, because processMemoryFile reads straight from
            // these bytes.
            d->source = file.readAll();
            file.close();
            d->qpdf.processMemoryFile(QFile::encodeName(path).constData(), d->source.constData(),
                                      static_cast<size_t>(d->source.size()));
        } else if (file.isOpen()) {
            // The file stays open: the input source reads through its descriptor.
            d->qpdf.processInputSource(std::make_shared<PreadInputSource>(file.handle(), file.size(), QFile::encodeName(path).toStdString()));
        } else {
            d->qpdf.processFile(QFile::encodeName(path).constData(), "");
        }
        QPDFPageDocumentHelper document(d->qpdf);
        // Resources, boxes and /Rotate inherited from the page tree move onto the pages, where
        // stamping changes them page by page.
        document.pushInheritedAttributesToPage();
        d->pages = document.getAllPages();
        for (QPDFPageObjectHelper &page : d->pages)
            d->geometry.append(geometryOf(page));
    } catch (const QPDFExc &error) {
        d->collectWarnings();
        // A password error becomes NeedsPassword, any other qpdf error becomes Damaged, and any
        // other exception becomes CannotOpen.
        if (error.getErrorCode() == qpdf_e_password)
            throw JobError(JobError::Kind::NeedsPassword, JobError::Subject::Pdf, path);
        throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, path, QString::fromStdString(error.getMessageDetail()));
    } catch (const std::exception &error) {
        d->collectWarnings();
        throw JobError(JobError::Kind::CannotOpen, JobError::Subject::Pdf, path, QString::fromStdString(error.what()));
    }
    d->collectWarnings();
    // One op list per page, so d->ops[d->page] is valid for any page that SelectPage accepts.
    d->ops.resize(d->geometry.size());
}

int PdfDocument::PageCount() const
{
    return static_cast<int>(d->geometry.size());
}

void PdfDocument::SelectPage(int page)
{
    Q_ASSERT(page >= 1 && page <= PageCount());
    // Stored 0-based: page 1 is index 0.
    d->page = page - 1;
}

double PdfDocument::PageWidth() const
{
    // Points become millimetres: a view 595.28 pt wide gives 210 mm.
    return d->geometry.at(d->page).viewSize().width() / kPointsPerMm;
}

double PdfDocument::PageHeight() const
{
    return d->geometry.at(d->page).viewSize().height() / kPointsPerMm;
}

PageGeometry PdfDocument::Geometry(int page) const
{
    Q_ASSERT(page >= 1 && page <= PageCount());
    return d->geometry.at(page - 1);
}

int PdfDocument::AddImageFromFile(const QString &path)
{
    const QImage picture = PictureIo::readPicture(path, JobError::Subject::Seal);
    // The new entry draws the whole picture, and its id is the new list length.
    d->images.append({picture, QRectF(picture.rect())});
    return static_cast<int>(d->images.size());
}

int PdfDocument::AddImageRegion(int imageId, const QRectF &pixels)
{
    Q_ASSERT(imageId >= 1 && imageId <= d->images.size());
    // The region shares the picture of imageId and draws only its pixels.
    d->images.append({d->images.at(imageId - 1).picture, pixels});
    return static_cast<int>(d->images.size());
}

void PdfDocument::SelectImage(int imageId)
{
    Q_ASSERT(imageId >= 1 && imageId <= d->images.size());
    d->image = imageId;
}

void PdfDocument::DrawRotatedImage(double left, double bottom, double width, double height, double angle)
{
    Q_ASSERT(d->image > 0);
    const Private::Image &image = d->images.at(d->image - 1);
    // An entry with an empty source rectangle also draws nothing.
    if (width <= 0 || height <= 0 || image.source.isEmpty())
        return;
    StampOp op;
    op.kind = StampOp::Kind::Image;
    // Millimetres become points: (10, 20) mm becomes about (28.35, 56.69) pt.
    op.origin = QPointF(left, bottom) * kPointsPerMm;
    op.size = QSizeF(width, height) * kPointsPerMm;
    op.angle = angle;
    op.image = image.picture;
    op.source = image.source;
    // Only recorded on the selected page; nothing reaches the PDF until a save lays the stamps.
    d->ops[d->page].append(op);
}

int PdfDocument::AddTrueTypeSubsettedFont(const QString &englishName, const QString &subsetText)
{
    // Every call appends a new entry, so the same name added twice gets two ids.
    d->fonts.append(PdfFontMap::watermarkFont(englishName, subsetText));
    return static_cast<int>(d->fonts.size());
}

void PdfDocument::SelectFont(int fontId)
{
    Q_ASSERT(fontId >= 1 && fontId <= d->fonts.size());
    d->font = fontId;
}

void PdfDocument::SetTextSize(double points)
{
    d->textSize = points;
}

void PdfDocument::SetTextColor(const QColor &color)
{
    d->textColor = color;
}

double PdfDocument::GetTextWidth(const QString &text) const
{
    // Measured in points with the stamp template's metrics device, then converted to millimetres.
    return QFontMetricsF(d->selectedFont(), d->stampTemplate.metricsDevice()).horizontalAdvance(text) / kPointsPerMm;
}

double PdfDocument::GetTextHeight() const
{
    const QFontMetricsF metrics(d->selectedFont(), d->stampTemplate.metricsDevice());
    return (metrics.ascent() + metrics.descent()) / kPointsPerMm;
}

void PdfDocument::DrawRotatedTextBox(double left, double bottom, double width, double height, double angle,
                                     const QString &text)
{
    StampOp op;
    op.kind = StampOp::Kind::Text;
    op.origin = QPointF(left, bottom) * kPointsPerMm;
    op.size = QSizeF(width, height) * kPointsPerMm;
    op.angle = angle;
    op.text = text;
    // The op keeps its own copy of the font at the current size, so a later SetTextSize or
    // SelectFont does not change text already drawn.
    op.font = d->selectedFont();
    op.color = d->textColor;
    d->ops[d->page].append(op);
}

QStringList PdfDocument::Warnings() const
{
    return d->warnings;
}
