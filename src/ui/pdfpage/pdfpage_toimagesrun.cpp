// The PDF page's start button "运行PDF文件转图片": the range of pages of the chosen PDF becomes
// picture files in a folder beside it, or, with "仅插入Word文档中" on, pictures in a new document
// of the word processor. The jobs live in pdftoimagesjob.h and insertimagesjob.h; this file only
// translates between the page and the jobs.

#include "pdfpage.h"

#include "connectwordprocessor.h"
#include "filehelpers.h"
#include "insertimagesjob.h"
#include "joberror.h"
#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "jobs/wordpagerun.h"
#include "pdftoimagesjob.h"
#include "shell.h"
#include "widgets/glyphbutton.h"
#include "widgets/toggleswitch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <optional>

namespace {

// Errors of this job read "Error: " and the reason, the prefix the same in both languages.
QString errorText(const std::exception &failure, bool chineseUi)
{
    return QStringLiteral("Error: ") + JobErrorText(failure, chineseUi);
}

} // namespace

void PdfPage::convertToImages()
{
    const bool chinese = m_services.IsChineseUi();
    Notices &notices = m_services.notices();
    if (pdfPathEdit->text().isEmpty()) {
        notices.showInputBalloon(pdfChooser,
                                 chinese ? QStringLiteral("请选择一个PDF文件。") : QStringLiteral("Please select a PDF file."),
                                 chinese);
        return;
    }

    PdfToImagesOptions options;
    options.pdfPath = pdfPathEdit->text();
    options.format = PictureFormatAt(pictureFormatList->currentIndex());
    options.quality = pictureQualityList->currentIndex();
    options.firstPage = firstPageEdit->value();
    options.lastPage = lastPageEdit->value();

    JobRun run(m_services, QList<QWidget *>{toImagesButton, startButton});
    if (!run.started())
        return;
    run.showBusy();
    const bool intoWord = wordOnlySwitch->isChecked();
    // Pictures for the Word step live only until they are in the document: they go to a private
    // temporary folder, removed with everything in it when the job ends. Nothing is made or
    // removed beside the PDF, where a folder of that name may hold the user's own files.
    std::optional<QTemporaryDir> wordPictures;
    PdfToImagesResult result;
    run.allowCancel();
    try {
        if (intoWord) {
            wordPictures.emplace(FileHelpers::PrivateTemporaryFolder());
            options.folder = wordPictures->path();
        }
        result = run.work([&] {
            // A page at 600 dpi takes seconds: Cancel also ends the page under way.
            return ConvertPdfToImages(options, run.progress(), [&run] { return run.isCancelled(); });
        });
    } catch (const std::exception &failure) {
        run.end();
        // Worded once the job is over, in the language of that moment.
        notices.ShowNotice(IsCancellation(failure) ? run.cancelledText(JobRun::Unit::Pages, m_services.IsChineseUi())
                                                   : errorText(failure, m_services.IsChineseUi()));
        return;
    }
    m_services.progressBar()->hide();
    // One notice for all the pages the document does not have.
    for (const JobFailure &failure : std::as_const(result.failures))
        notices.ShowNotice(JobErrorText(failure.error, m_services.IsChineseUi()));

    if (!intoWord) {
        run.end();
        notices.ShowNotice(QStringLiteral("转换完成，点击确定后，软件会自动打开图片所在文件夹。"));
        m_services.shell().exploreFolder(result.folder);
        return;
    }
    try {
        run.work([&] {
            const std::unique_ptr<Word::WordProcessor> processor = Word::ConnectWordProcessor(WordPageConnectOptions());
            Word::InsertImagesIntoWord(*processor, result.pictures, run.progress());
        });
        run.end();
        notices.ShowChineseBox(QStringLiteral("提示"), QStringLiteral("图片插入Word文档中成功！"),
                               Notices::BoxIcon::Information);
    } catch (const std::exception &failure) {
        run.end();
        if (IsCancellation(failure))
            notices.ShowNotice(run.cancelledText(JobRun::Unit::Pictures, m_services.IsChineseUi()));
        else
            notices.ShowError(errorText(failure, m_services.IsChineseUi()));
    }
}
