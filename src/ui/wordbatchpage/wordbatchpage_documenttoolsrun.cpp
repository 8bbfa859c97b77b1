// The three document tools of the Word batch page as the window runs them: continuous page
// numbers (pageNumbersButton), the header watermark (headerWatermarkEdit + headerWatermarkButton)
// and deleting all pictures (deletePicturesButton). Each works on the document of
// documentPathEdit and leaves it open, changed and unsaved, in the word processor for the user to
// check and save.

#include "wordbatchpage.h"

#include "deletepicturesjob.h"
#include "headerwatermarkjob.h"
#include "joberror.h"
#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "jobs/wordpagerun.h"
#include "renumberpagesjob.h"

#include <QLineEdit>

bool WordBatchPage::documentToolCanStart()
{
    if (!documentPathEdit->text().isEmpty())
        return true;
    const bool chinese = m_services.IsChineseUi();
    m_services.notices().showInputBalloon(
        documentChooserButton,
        chinese ? QStringLiteral("请选择WORD文档。") : QStringLiteral("Please select a WORD document."), chinese);
    return false;
}

void WordBatchPage::runDocumentTool(bool blankAfterConnectNotice, bool showBusy,
                                    const std::function<void(Word::WordProcessor &, const JobProgress &)> &tool,
                                    const QString &chineseOutcome, const QString &englishOutcome)
{
    JobRun run(m_services, {pageNumbersButton, headerWatermarkButton, deletePicturesButton});
    if (!run.started())
        return;
    // Starting the office takes a moment; the moving bar says the program is at work.
    run.showActivity();
    run.allowCancel();
    try {
        const PageOffice office = ConnectPageOffice(wordOffice, run, m_services, blankAfterConnectNotice);
        if (!office)
            return;
        const JobProgress step = run.progress();
        const JobProgress progress = [&](int done, int total) {
            // The document is open and counted: from here on its sections or pictures are the measure.
            if (done == 0 && showBusy)
                run.showBusy();
            step(done, total);
        };
        run.work([&] { tool(*office, progress); });
    } catch (const std::exception &error) {
        // What the tool changed before it failed or was cancelled stays in the open document.
        run.end();
        if (IsCancellation(error))
            m_services.notices().ShowNotice(run.cancelledText(JobRun::Unit::Pages, m_services.IsChineseUi()));
        else
            m_services.notices().ShowError(JobErrorText(error, m_services.IsChineseUi()));
        return;
    }
    run.end();
    m_services.notices().ShowNotice(m_services.IsChineseUi() ? chineseOutcome : englishOutcome);
}

void WordBatchPage::renumberPages()
{
    if (!documentToolCanStart())
        return;
    Word::RenumberPagesOptions options;
    options.documentPath = documentPathEdit->text();
    // Neither progress bar nor busy indicator: the tool works through the sections at once.
    runDocumentTool(
        false, false,
        [options](Word::WordProcessor &office, const JobProgress &) { Word::RenumberPagesContinuously(office, options); },
        QStringLiteral("页码重排完毕。如果有目录，需要更新目录页，并且要保存文档哦。"),
        QStringLiteral("Page rearrangement completed. Check and remember to save the document"));
}

void WordBatchPage::addHeaderWatermark()
{
    if (!documentToolCanStart())
        return;
    if (headerWatermarkEdit->text().isEmpty()) {
        const bool chinese = m_services.IsChineseUi();
        m_services.notices().showInputBalloon(
            headerWatermarkEdit,
            chinese ? QStringLiteral("请输入水印文字。") : QStringLiteral("Please enter watermark text."), chinese);
        return;
    }
    Word::HeaderWatermarkOptions options;
    options.documentPath = documentPathEdit->text();
    options.text = headerWatermarkEdit->text();
    options.fontName = Word::HeaderWatermarkFont(m_services.IsChineseUi());
    runDocumentTool(
        true, true,
        [options](Word::WordProcessor &office, const JobProgress &progress) {
            Word::AddHeaderWatermark(office, options, progress);
        },
        QStringLiteral("Word文档水印添加完毕，请核对哦。"),
        QStringLiteral("The watermark for the Word document has been added. Please verify."));
}

void WordBatchPage::deleteAllPictures()
{
    if (!documentToolCanStart())
        return;
    Word::DeletePicturesOptions options;
    options.documentPath = documentPathEdit->text();
    runDocumentTool(
        true, false,
        [options](Word::WordProcessor &office, const JobProgress &progress) {
            Word::DeleteAllPictures(office, options, progress);
        },
        QStringLiteral("文档中图片删除完毕，请核对哦。"),
        QStringLiteral("The images in the document have been deleted, please verify."));
}
