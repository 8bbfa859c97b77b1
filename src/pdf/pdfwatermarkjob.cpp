/*
 * Stamps a PDF loaded with PdfDocument with rows of text, a whole seal and cross-page seal strips.
 * StampPdfFile saves the whole document, while PreviewPdfPage renders one stamped page. Both first
 * check the options, then open the source and call drawStamps. drawStamps sets up the seal image,
 * the strips and the font once, then draws page by page. StampPdfFile also reads the document's
 * protection to choose between an incremental save and a refusal. The preview copies its single
 * page into a PDF in memory and renders it with PdfPageRenderer.
 */
#include "pdfwatermarkjob.h"

#include "crosspagestrips.h"
#include "filehelpers.h"
#include "joberror.h"
#include "pagegeometry.h"
#include "pdfdocument.h"
#include "pdffolderjob.h"
#include "pdfpagerenderer.h"
#include "pdfprotection.h"
#include "sealmeasure.h"
#include "sealscale.h"
#include "textrowlayout.h"

#include <QFileInfo>

namespace {

// TextAndSeal draws both text and seal.
bool drawsText(PdfWatermarkMode mode)
{
    return mode != PdfWatermarkMode::Seal;
}

bool drawsSeal(PdfWatermarkMode mode)
{
    return mode != PdfWatermarkMode::Text;
}

[[noreturn]] void refuseOptions(const QString &why)
{
    throw JobError(JobError::Kind::Other, JobError::Subject::Pdf, {}, why);
}

void checkOptions(const PdfWatermarkOptions &options)
{
    // Only the fields that the mode uses are checked, so a seal-only job may have empty text and
    // zero rows.
    if (drawsText(options.mode) && options.text.isEmpty())
        refuseOptions(QStringLiteral("No watermark text was given."));
    if (drawsText(options.mode) && options.rows < 1)
        refuseOptions(QStringLiteral("The number of text rows must be at least 1."));
    if (drawsSeal(options.mode) && options.sealPath.isEmpty())
        refuseOptions(QStringLiteral("No seal picture was given."));
    if (drawsSeal(options.mode) && options.crossPageOnly && !options.crossPage)
        refuseOptions(QStringLiteral("如果打开了仅仅骑缝章开关，则必须勾选骑缝章选项。"));
}

void refuseProtected(const PdfProtection &protection, const QString &pdfPath)
{
    // A signature is checked before PDF/A, so a signed PDF/A file is refused as Signed. The detail
    // lists each kind of signature found, joined by commas.
    if (protection.isSigned()) {
        QStringList found;
        if (protection.signedField)
            found.append(QStringLiteral("a signed signature field"));
        if (protection.permissions)
            found.append(QStringLiteral("a certification or usage-rights entry, /Perms"));
        throw JobError(JobError::Kind::Signed, JobError::Subject::Pdf, pdfPath, found.join(QStringLiteral(", ")));
    }
    if (protection.pdfA)
        throw JobError(JobError::Kind::PdfA, JobError::Subject::Pdf, pdfPath);
}

// The PDF a preview shows for a path: the file, or the first PDF a folder run takes.
QString previewedPdf(const QString &path)
{
    // Any path that is not a folder is returned as it is, even one that does not exist; openSource
    // then reports it.
    if (!QFileInfo(path).isDir())
        return path;
    const QList<FolderFile> pdfs = ListPdfFiles(path).pdfs;
    if (pdfs.isEmpty())
        throw JobError(JobError::Kind::NothingToProcess, JobError::Subject::Pdf, path);
    return pdfs.first().path;
}

void openSource(PdfDocument &document, const QString &pdfPath)
{
    // RequireFile runs before the load so that a missing file is reported with its own error
    // rather than as a failure to load.
    FileHelpers::RequireFile(pdfPath, JobError::Subject::Pdf);
    document.LoadFromFile(pdfPath);
    if (document.PageCount() == 0)
        throw JobError(JobError::Kind::NoPages, JobError::Subject::Pdf, pdfPath);
}

// Draws the stamps of pages firstPage … lastPage of the open document. The cross-page strips are
// cut for all its pages, so a page gets the strip it has in the whole document.
void drawStamps(PdfDocument &document, const PdfWatermarkOptions &options, const QString &pdfPath, int firstPage,
                int lastPage, const JobProgress &progress)
{
    const int pages = document.PageCount();
    // The total is always the document's page count, even when only some pages are drawn.
    if (progress)
        progress(0, pages);

    int sealId = 0;
    QSizeF sealMm;
    QHash<int, CrossPageStrips::PageStrip> strips;
    if (drawsSeal(options.mode)) {
        sealMm = SealSizeMm(options);
        sealId = document.AddImageFromFile(options.sealPath);
        if (options.crossPage) {
            // With the seal at its own size, the strips are cut from the picture's pixel size.
            // Otherwise they are cut from the pixel size scaled to the millimetre size.
            const QSize cutSize = options.sealOwnSize ? SealMeasure::GetImagePixelSize(options.sealPath).toSize()
                                                      : SealScale::ScaledSealPixelSize(options.sealPath, sealMm.width(), sealMm.height());
            // Strips are cut for all pages and kept by page number, so a one-page preview draws
            // the same strip as the full run.
            strips = CrossPageStrips::Add(document, sealId, options.sealPath, cutSize, sealMm, options.crossPageSettings,
                                          pages, pdfPath);
        }
    }
    // fontId stays 0 unless text is drawn, and the page loop draws text only when it is nonzero.
    int fontId = 0;
    if (drawsText(options.mode)) {
        // One font for the whole document: its subset is embedded once, not once per page.
        fontId = document.AddTrueTypeSubsettedFont(options.fontFamily, options.text);
        document.SelectFont(fontId);
        document.SetTextSize(options.textSize);
        document.SetTextColor(options.color.toRgb());
    }

    for (int page = firstPage; page <= lastPage; ++page) {
        document.SelectPage(page);
        const QSizeF pageMm(document.PageWidth(), document.PageHeight());
        if (fontId) {
            // The line is measured with the font, size and colour selected once above, on each
            // page after SelectPage.
            const QSizeF line(document.GetTextWidth(options.text), document.GetTextHeight());
            for (const QRectF &band : TextRowLayout::bands(pageMm, line, options.angle, options.rows))
                document.DrawRotatedTextBox(band.x(), band.y(), line.width(), line.height(), options.angle, options.text);
        }
        // Seals lie over the text; the strip goes under the whole seal.
        if (const auto strip = strips.constFind(page); strip != strips.constEnd())
            CrossPageStrips::Draw(document, options.crossPageSettings, strip.value());
        // A whole seal is drawn only with a seal loaded, strips-only mode off and a position
        // given. An empty position therefore leaves only the strips, if any.
        if (sealId && !options.crossPageOnly && options.position) {
            const QPointF corner = SealCornerFlush(*options.position, pageMm, sealMm);
            document.SelectImage(sealId);
            document.DrawRotatedImage(corner.x(), corner.y(), sealMm.width(), sealMm.height(), 0);
        }
        if (progress)
            progress(page, pages);
    }
}

} // namespace

QString MakeStampedFileName(const QString &sourcePath, const QString &outputFolder, const QDateTime &when)
{
    const QFileInfo source(sourcePath);
    QString name = source.completeBaseName() + u'_' + FileHelpers::stampWithUnderscore(when);
    if (!source.suffix().isEmpty())
        name += u'.' + source.suffix();
    return FileHelpers::withTrailingSeparator(outputFolder) + name;
}

QSizeF SealSizeMm(const PdfWatermarkOptions &options)
{
    return options.sealOwnSize ? SealMeasure::GetImageSizeMm(options.sealPath)
                               : QSizeF(options.sealWidthMm, options.sealHeightMm);
}

PdfWatermarkResult StampPdfFile(const PdfWatermarkOptions &options, const JobProgress &progress)
{
    checkOptions(options);
    const QString pdfPath = options.pdfPath.trimmed();
    FileHelpers::RequireFileNotInUse(pdfPath, JobError::Subject::Pdf);
    PdfDocument document;
    openSource(document, pdfPath);
    const PdfProtection protection = document.Protection();
    // Protection is checked only when the copy is neither allowed nor written incrementally.
    const bool incremental = StampsIncrementally(protection, options.incremental, pdfPath);
    if (!options.allowSigned && !incremental)
        refuseProtected(protection, pdfPath);
    drawStamps(document, options, pdfPath, 1, document.PageCount(), progress);

    const QString folder = options.outputFolder.isEmpty() ? QFileInfo(pdfPath).absolutePath() : options.outputFolder;
    PdfWatermarkResult result;
    // An invalid stampTime means the current time. FirstFreeName numbers the name when that file
    // already exists.
    result.outputPath = FileHelpers::FirstFreeName(MakeStampedFileName(
        options.pdfPath, folder, options.stampTime.isValid() ? options.stampTime : QDateTime::currentDateTime()));
    if (incremental)
        document.SaveIncrementalToFile(result.outputPath);
    else
        document.SaveToFile(result.outputPath);
    result.warnings = document.Warnings();
    return result;
}

PdfPagePreview PreviewPdfPage(const PdfWatermarkOptions &options, int page, int dpi)
{
    checkOptions(options);
    const QString pdfPath = previewedPdf(options.pdfPath.trimmed());
    PdfDocument document;
    openSource(document, pdfPath);
    PdfPagePreview preview;
    preview.pageCount = document.PageCount();
    // The page is checked before anything is drawn, so a missing page costs no seal or font work.
    if (page < 1 || page > preview.pageCount)
        throw JobError(JobError::Kind::PagesMissing, JobError::Subject::Pdf, pdfPath, QString::number(page));
    drawStamps(document, options, pdfPath, page, page, {});
    // The page saved alone becomes page 1 of the PDF in memory, which is why page 1 is rendered.
    const PdfPageRenderer renderer(document.SavePageToMemory(page), pdfPath);
    preview.picture = renderer.render(1, dpi);
    PaintOnWhite(preview.picture);
    return preview;
}
