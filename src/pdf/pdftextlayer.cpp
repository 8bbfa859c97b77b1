#include "pdftextlayer.h"

#include "joberror.h"
#include "pdfdocument.h"
#include "pdfpagerenderer.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QTransform>

namespace {

constexpr char16_t kFirstKangxiRadical = 0x2F00;
constexpr char16_t kLastKangxiRadical = 0x2FD5;

} // namespace

QString FoldTextLayerCharacters(QString text)
{
    for (QChar &character : text) {
        if (character.unicode() >= kFirstKangxiRadical && character.unicode() <= kLastKangxiRadical) {
            const QString ideograph = character.decomposition();
            if (ideograph.size() == 1)
                character = ideograph.front();
        }
    }
    return text;
}

PdfTextLayer::PdfTextLayer(const QString &path)
    : m_path(path)
    , m_document(std::make_unique<QPdfDocument>())
{
    RequireReadableFile(path);
    // The boxes and turns of the pages, inherited ones included, as the stamping reads them.
    // qpdf reads the page tree first: QtPdf never returns from some trees that loop.
    PdfDocument pages;
    pages.LoadFromFile(path);
    for (int page = 1; page <= pages.PageCount(); ++page)
        m_geometry.append(pages.Geometry(page));
    const QPdfDocument::Error error = m_document->load(path);
    if (error != QPdfDocument::Error::None)
        throw QtPdfOpenError(error, path);
    if (m_document->pageCount() != pageCount())
        throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, path,
                       QStringLiteral("PDFium reads %1 pages, qpdf %2").arg(m_document->pageCount()).arg(pageCount()));
}

PdfTextLayer::~PdfTextLayer() = default;

QSizeF PdfTextLayer::pageSize(int page) const
{
    return m_geometry.at(page - 1).viewSize();
}

const QString &PdfTextLayer::pageText(int page)
{
    auto found = m_texts.find(page);
    if (found == m_texts.end()) {
        const QString text = m_document->getAllText(page - 1).text();
        // Only generated line breaks and blanks: PDFium found no character on the page.
        found = m_texts.insert(page, text.trimmed().isEmpty() ? QString() : FoldTextLayerCharacters(text));
    }
    return found.value();
}

QRectF PdfTextLayer::box(int page, int start, int length) const
{
    const PageGeometry &geometry = m_geometry.at(page - 1);
    // QtPdf's y runs down from the top of the page as shown, but along user space's y axis.
    const double shownHeight = m_document->pagePointSize(page - 1).height();
    const QTransform toView = geometry.placement().inverted();
    const double viewHeight = geometry.viewSize().height();
    QRectF united;
    const QList<QPolygonF> bounds = m_document->getSelectionAtIndex(page - 1, start, length).bounds();
    for (const QPolygonF &polygon : bounds) {
        const QRectF reported = polygon.boundingRect();
        if (reported.isEmpty())
            continue;
        const QRectF user(QPointF(reported.left(), shownHeight - reported.bottom()),
                          QPointF(reported.right(), shownHeight - reported.top()));
        const QRectF up = toView.mapRect(user); // y upwards from the lower-left corner as shown
        const QRectF view(QPointF(up.left(), viewHeight - up.bottom()), QPointF(up.right(), viewHeight - up.top()));
        united = united.isNull() ? view : united.united(view);
    }
    return united;
}
