// Saving in the flexible-stamping window: the placed seals and the cross-page seal written as a
// new PDF beside the source, and the question before seals not saved would be lost.
#include "stampingwindow.h"

#include "joberror.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "jobs/protectedpdfquestion.h"
#include "jobs/signedpdfquestion.h"
#include "pageview.h"
#include "placesealsjob.h"
#include "sealmeasure.h"
#include "shell.h"
#include "widgets/glyphbutton.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include <utility>

namespace {

// The message after "Error: ": a source that cannot be read says so in the words of the
// classic window; anything else in the job's own words.
QString saveErrorText(const std::exception &error)
{
    if (const auto *failure = dynamic_cast<const JobError *>(&error)) {
        switch (failure->kind()) {
        case JobError::Kind::CannotOpen:
        case JobError::Kind::Damaged:
        case JobError::Kind::NeedsPassword:
            if (failure->subject() == JobError::Subject::Pdf)
                return QStringLiteral("Unable to load PDF file.");
            break;
        default:
            break;
        }
    }
    return QString::fromUtf8(error.what());
}

} // namespace

PlaceSealsOptions StampingWindow::saveOptions()
{
    PlaceSealsOptions options;
    options.pdfPath = pdfPathEdit->text();
    // A seal over the edge between two pages goes onto both, each page showing its part.
    const PageLayout &layout = pageView->completeLayout();
    for (const SealRecord &record : m_seals.list()) {
        const QSize size = m_seals.picture(record.image).size();
        // A seal placed at a size in millimetres is saved at the size shown, one point per pixel.
        const QSizeF sizeMm = size == SealMeasure::GetImagePixelSize(record.picturePath).toSize() ? QSizeF()
                                                                                                  : QSizeF(size) * 25.4 / 72;
        for (const PageLayout::SealPart &part : layout.sealParts(record.savePage, QPoint(record.x, record.y), size))
            options.seals.append({part.page, QPointF(part.offset), record.picturePath, sizeMm});
    }
    options.crossPageSealPath = m_seals.crossPage().path;
    options.crossPageSettings = m_seals.crossPage().settings;
    options.sealSizeMm = m_seals.crossPage().sealMm;
    return options;
}

void StampingWindow::save()
{
    saveStamped();
}

bool StampingWindow::saveStamped()
{
    if (m_saving)
        return false;
    if (m_seals.list().isEmpty() && !m_seals.crossPagePainted()) {
        m_services.notices().ShowNotice(QStringLiteral("没有进行如何签章，无法保存。"));
        return false;
    }
    // The save runs on a worker while the window goes on: nothing may change the seals or start
    // another save meanwhile, and the window must outlive it (closeEvent waits). It is the one
    // job of the program while it runs.
    JobRun run(m_services, {});
    if (!run.started())
        return false;
    m_saving = true;
    pageView->setEnabled(false);
    sealPanel->setEnabled(false);
    pdfChooserButton->setEnabled(false);
    PlaceSealsOptions options = saveOptions();
    const bool saving = mayStampSigned(run, options);
    QString output;
    QString error;
    if (saving) {
        QProgressBar bar(pageView);
        bar.setObjectName(QStringLiteral("saveProgress"));
        bar.resize(300, 20);
        bar.move((pageView->width() - bar.width()) / 2, (pageView->height() - bar.height()) / 2);
        bar.setRange(0, 0);
        bar.show();
        run.showProgressOn(&bar);
        try {
            output = run.work([&] { return SaveStampedPdf(options, run.progress()).outputPath; });
        } catch (const std::exception &failure) {
            error = QStringLiteral("Error: ") + saveErrorText(failure);
        }
        run.end();
    }
    pdfChooserButton->setEnabled(true);
    sealPanel->setEnabled(true);
    pageView->setEnabled(true);
    m_saving = false;
    if (!saving) {
        // Nothing written: the seals stay unsaved.
    } else if (error.isEmpty()) {
        m_seals.markSaved();
        m_services.shell().showResult(QFileInfo(options.pdfPath.trimmed()).absolutePath(), output);
    } else {
        showError(error);
    }
    // Only now, with the outcome told: the boxes above run event loops of their own, and the
    // window they belong to must not close under them.
    if (m_closeAfterSave || !m_pdfAfterSave.isEmpty())
        QTimer::singleShot(0, this, &StampingWindow::afterSave);
    return saving && error.isEmpty();
}

// A signed source is saved as the user answers: as an incremental update that keeps the
// signature valid, rewritten, or not at all.
bool StampingWindow::mayStampSigned(JobRun &run, PlaceSealsOptions &options)
{
    const ProtectedPdfs found = run.work([&] { return FindProtectedPdfs({options.pdfPath.trimmed()}); });
    if (found.signedFiles.isEmpty())
        return true;
    bool rewrite = false; // the save's own way, for any file
    return TakeSignedPdfAnswer(AskSignedPdfWrite(m_services.notices(), SignedPdfStamp::Seals, found.signedFiles,
                                                 m_services.IsChineseUi(), false),
                               options.incremental, rewrite);
}

void StampingWindow::afterSave()
{
    if (!isVisible())
        return;
    if (std::exchange(m_closeAfterSave, false)) {
        close();
        if (!isVisible())
            return;
    }
    const QString pdf = std::exchange(m_pdfAfterSave, QString());
    if (!pdf.isEmpty())
        openPdf(pdf);
}

bool StampingWindow::mayDropSeals()
{
    const int unsaved = m_seals.unsavedCount();
    if (unsaved == 0)
        return true;
    switch (m_services.notices().AskSaveChanges(tr("%n 个印章尚未保存，是否保存？", nullptr, unsaved))) {
    case Notices::SaveChoice::Save:
        return saveStamped();
    case Notices::SaveChoice::Discard:
        return true;
    case Notices::SaveChoice::Cancel:
        break;
    }
    return false;
}

void StampingWindow::closeEvent(QCloseEvent *event)
{
    if (m_saving) {
        m_closeAfterSave = true;
        event->ignore();
        return;
    }
    if (!mayDropSeals()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
