// The Word pictures page's "预览" button: the watermark preview window on the first picture of
// the chosen .docx or folder (or the chosen picture), following every change of the page's
// watermark settings.

#include "wordpicturespage.h"

#include "imagewatermarkjob.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "preview/watermarkpreviewwindow.h"
#include "widgets/listgrouppanel.h"
#include "wordpicturespage_watermarkrun.h"

#include <QLineEdit>
#include <QStackedWidget>

void WordPicturesPage::openPreview()
{
    const bool chinese = m_services.IsChineseUi();
    if (const std::optional<PageKit::MissingInput> missing = missingInput(chinese, false)) {
        m_services.notices().showInputBalloon(missing->control, missing->text, chinese);
        return;
    }
    m_preview = WatermarkPreviewWindow::open(m_preview, m_services, false, this,
                                             {modeGroup, filesGroup, typeGroup, typeSheets},
                                             [this] { updatePreview(); });
    updatePreview();
}

void WordPicturesPage::updatePreview()
{
    if (!m_preview || !m_preview->isVisible())
        return;
    const bool chinese = m_services.IsChineseUi();
    if (const std::optional<PageKit::MissingInput> missing = missingInput(chinese, false)) {
        m_preview->showMissingInput(missing->text);
        return;
    }
    const QString source = sourcePathEdit->text();
    m_preview->setCompute(
        [source, options = PictureWatermarkOptions(*this, chinese)](int) {
            return PreviewPicture{PreviewPictureWatermark(source, options), 1};
        },
        source);
}
