// The PDF page's "预览" button: the watermark preview window on a page of the chosen PDF (the
// first PDF of the chosen folder), following every change of the page's watermark settings.

#include "pdfpage.h"

#include "jobs/mainwindowservices.h"
#include "pdfwatermarkjob.h"
#include "preview/watermarkpreviewwindow.h"
#include "widgets/listgrouppanel.h"

#include <QLineEdit>
#include <QStackedWidget>

void PdfPage::openPreview()
{
    if (const std::optional<PageKit::MissingInput> missing = missingInput(m_services.IsChineseUi())) {
        showMissingInput(*missing);
        return;
    }
    m_preview = WatermarkPreviewWindow::open(m_preview, m_services, true, this,
                                             {modeGroup, filesGroup, typeGroup, typeSheets},
                                             [this] { updatePreview(); });
    updatePreview();
}

void PdfPage::updatePreview()
{
    if (!m_preview || !m_preview->isVisible())
        return;
    const bool chinese = m_services.IsChineseUi();
    if (const std::optional<PageKit::MissingInput> missing = missingInput(chinese)) {
        m_preview->showMissingInput(missing->text);
        return;
    }
    const std::optional<PdfWatermarkOptions> options = watermarkOptions(chinese);
    if (!options) {
        m_preview->showMissingInput(noFontText(chinese));
        return;
    }
    m_preview->setCompute(
        [options = *options](int page) {
            const PdfPagePreview preview = PreviewPdfPage(options, page, kPreviewDpi);
            return PreviewPicture{preview.picture, preview.pageCount};
        },
        options->pdfPath);
}
