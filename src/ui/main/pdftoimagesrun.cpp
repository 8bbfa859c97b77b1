// The PDF page's start button "运行PDF文件转图片": the range of pages of the chosen PDF becomes
// picture files in a folder beside it, or, with "仅插入Word文档中" on, pictures in a new document
// of the word processor. The jobs live in pdftoimagesjob.h and insertimagesjob.h; this file only
// translates between the page and the jobs.

#include "pdfpage.h"

#include "applicationerror.h"
#include "connectwordprocessor.h"
#include "imagefiles.h"
#include "insertimagesjob.h"
#include "joberror.h"
#include "mainwindowservices.h"
#include "notices.h"
#include "pdftoimagesjob.h"
#include "shell.h"
#include "worderrortext.h"
#include "wordpagerun.h"
#include "widgets/glyphbutton.h"
#include "widgets/toggleswitch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>

namespace {

// The failure in the interface language: the job's own English text, or its Chinese wording.
QString failureText(const std::exception &failure, bool chineseUi)
{
    const auto *error = dynamic_cast<const JobError *>(&failure);
    if (!chineseUi || !error || error->subject() == JobError::Subject::WordDocument)
        return WordErrorText(failure, chineseUi);
    using Kind = JobError::Kind;
    switch (error->kind()) {
    case Kind::NotFound:
        return QStringLiteral("找不到PDF文件 %1。").arg(error->path());
    case Kind::CannotOpen:
        return QStringLiteral("无法打开PDF文件 %1。").arg(error->path());
    case Kind::Damaged:
        return QStringLiteral("PDF文件 %1 已损坏或不是PDF文件。").arg(error->path());
    case Kind::NeedsPassword:
        return QStringLiteral("PDF文件 %1 设有打开密码，无法处理。").arg(error->path());
    case Kind::PagesMissing:
        return QStringLiteral("PDF文件 %1 中没有第 %2 页。").arg(error->path(), error->detail());
    case Kind::CannotCreateFolder:
        return QStringLiteral("无法创建文件夹 %1：%2").arg(error->path(), error->detail());
    default:
        break;
    }
    return WordErrorText(failure, chineseUi);
}

// Errors of this job read "Error: " and the reason, the prefix the same in both languages.
QString errorText(const std::exception &failure, bool chineseUi)
{
    return QStringLiteral("Error: ") + failureText(failure, chineseUi);
}

// Holds the window for one run: the start button off, the busy indicator on; end() or the
// destructor puts both back and hides the progress bar, also when a job throws.
class RunningConversion
{
public:
    RunningConversion(QWidget *startButton, MainWindowServices &services)
        : m_startButton(startButton)
        , m_services(services)
    {
        m_startButton->setEnabled(false);
        m_services.SetBusy(1);
    }
    ~RunningConversion() { end(); }
    RunningConversion(const RunningConversion &) = delete;
    RunningConversion &operator=(const RunningConversion &) = delete;

    // Moves the progress bar and lets the window repaint once per step.
    JobProgress progress()
    {
        return [this](int done, int total) {
            QProgressBar *gauge = m_services.gauge1();
            if (done == 0) {
                gauge->setRange(0, total);
                gauge->show();
            }
            gauge->setValue(done);
            QCoreApplication::processEvents();
        };
    }

    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_services.gauge1()->hide();
        m_services.SetBusy(0);
        m_startButton->setEnabled(true);
    }

private:
    QWidget *m_startButton;
    MainWindowServices &m_services;
    bool m_ended = false;
};

} // namespace

void PdfPage::scGPGlyphButton23Click()
{
    const bool chinese = m_services.IsChineseUi();
    Notices &notices = m_services.notices();
    if (scEdit9->text().isEmpty()) {
        notices.showInputBalloon(scGPGlyphButton17,
                                 chinese ? QStringLiteral("请选择一个PDF文件。") : QStringLiteral("Please select a PDF file."),
                                 chinese);
        return;
    }

    PdfToImagesOptions options;
    options.pdfPath = scEdit9->text();
    options.format = PictureFormatAt(scComboBox1->currentIndex());
    options.quality = scComboBox2->currentIndex();
    options.firstPage = scSpinEdit1->value();
    options.lastPage = scSpinEdit2->value();

    RunningConversion run(scGPGlyphButton23, m_services);
    PdfToImagesResult result;
    try {
        result = ConvertPdfToImages(options, run.progress());
    } catch (const std::exception &failure) {
        run.end();
        // Worded once the job is over, in the language of that moment.
        notices.ShowNotice(errorText(failure, m_services.IsChineseUi()));
        return;
    }
    m_services.gauge1()->hide();
    // One notice for all the pages the document does not have.
    for (const JobFailure &failure : std::as_const(result.failures))
        notices.ShowNotice(failureText(failure.error, m_services.IsChineseUi()));

    if (!scGPSwitch15->isChecked()) {
        run.end();
        notices.ShowNotice(QStringLiteral("转换完成，点击确定后，软件会自动打开图片所在文件夹。"));
        m_services.shell().exploreFolder(result.folder);
        return;
    }
    // The pictures are embedded in the new document, so their folder goes afterwards, also when
    // the word processor failed.
    try {
        const std::unique_ptr<Word::WordProcessor> processor = Word::ConnectWordProcessor(WordPageConnectOptions());
        Word::InsertImagesIntoWord(*processor, result.pictures, run.progress());
        run.end();
        ShowChineseBox(window(), QStringLiteral("提示"), QStringLiteral("图片插入Word文档中成功！"), QMessageBox::Information);
    } catch (const std::exception &failure) {
        run.end();
        ShowApplicationError(errorText(failure, m_services.IsChineseUi()));
    }
    DeleteDirectoryTree(result.folder);
}
