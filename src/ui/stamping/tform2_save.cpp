// Saving in the flexible-stamping window: the placed seals and the cross-page seal written as a
// new PDF beside the source.
#include "tform2.h"

#include "joberror.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "pageview.h"
#include "placesealsjob.h"
#include "shell.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>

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

PlaceSealsOptions TForm2::saveOptions() const
{
    PlaceSealsOptions options;
    options.pdfPath = scEdit9->text();
    for (const TImageInfo &record : m_seals.list())
        options.seals.append({record.LastTag, QPointF(record.RelativeX, record.RelativeY), record.imagepath});
    options.crossPageSealPath = m_seals.crossPage().path;
    return options;
}

void TForm2::scButton3Click()
{
    if (m_seals.list().isEmpty() && !m_seals.crossPagePainted()) {
        m_services.notices().ShowNotice(QStringLiteral("没有进行如何签章，无法保存。"));
        return;
    }
    ScrollBox1->setEnabled(false);
    QProgressBar bar(ScrollBox1);
    bar.setObjectName(QStringLiteral("saveProgress"));
    bar.resize(300, 20);
    bar.move((ScrollBox1->width() - bar.width()) / 2, (ScrollBox1->height() - bar.height()) / 2);
    bar.show();
    const PlaceSealsOptions options = saveOptions();
    try {
        const PlaceSealsResult result = SaveStampedPdf(options, [&bar](int done, int total) {
            bar.setRange(0, total);
            bar.setValue(done);
            QApplication::processEvents();
        });
        bar.hide();
        ScrollBox1->setEnabled(true);
        m_services.shell().exploreFolder(QFileInfo(options.pdfPath.trimmed()).absolutePath());
        m_services.shell().openFile(result.outputPath);
    } catch (const std::exception &error) {
        bar.hide();
        ScrollBox1->setEnabled(true);
        showError(QStringLiteral("Error: ") + saveErrorText(error));
    }
}
