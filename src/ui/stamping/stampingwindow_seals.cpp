// Seals by hand in the flexible-stamping window: the seal picture, stamping mode, placing,
// batch placing, deleting, dragging and the cross-page seal, each change undoable.
#include "stampingwindow.h"

#include "crosspage/crosspagesettingsbutton.h"
#include "crosspage/sealmillimetresbox.h"
#include "joberror.h"
#include "jobs/joberrortext.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "pagekit/filedialogs.h"
#include "pagekit/recentpicturesmenu.h"
#include "sealbackground/sealbackgrounddialog.h"
#include "pageview.h"
#include "placesealsjob.h"
#include "sealcommands.h"
#include "widgets/glyphbutton.h"
#include "widgets/titlebar.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

void StampingWindow::connectHandlers()
{
    connect(pdfChooserButton, &QAbstractButton::clicked, this, &StampingWindow::choosePdf);
    connect(sealChooserButton, &QAbstractButton::clicked, this, &StampingWindow::chooseSealPicture);
    connect(sealChooserButton, &GlyphButton::rightMouseDown, this, &StampingWindow::showRecentSeals);
    connect(pageJumpEdit, &QSpinBox::valueChanged, this, &StampingWindow::jumpToPage);
    connect(minimizeButton, &QAbstractButton::clicked, this, &StampingWindow::minimizeClicked);
    connect(maximizeButton, &QAbstractButton::clicked, this, &StampingWindow::maximizeClicked);
    connect(closeButton, &QAbstractButton::clicked, this, &StampingWindow::closeClicked);
    connect(stampButton, &QPushButton::clicked, this, &StampingWindow::toggleStampingMode);
    connect(batchStampButton, &QPushButton::clicked, this, &StampingWindow::stampEveryPage);
    connect(crossPageSealButton, &QPushButton::clicked, this, &StampingWindow::paintCrossPageSeal);
    connect(saveButton, &QPushButton::clicked, this, &StampingWindow::save);
    connect(signButton, &QPushButton::clicked, this, &StampingWindow::signAtSeal);
    connect(deleteSealItem, &QAction::triggered, this, &StampingWindow::deleteMenuSeal);
    connect(pageView, &PageView::pageClicked, this, &StampingWindow::placeSealAt);
    connect(pageView, &PageView::sealMenuRequested, this, &StampingWindow::showSealMenu);
    connect(pageView, &PageView::sealDropped, this, &StampingWindow::sealDropped);
    connect(pageView, &PageView::wheelTurned, this, &StampingWindow::handleWheel);
    connect(pageView, &PageView::shownPageChanged, this, &StampingWindow::updateStatus);
    connect(pageView, &PageView::renderFailed, this,
            [this](int page) { showError(QStringLiteral("Error rendering page %1").arg(page)); });
    connect(undoButton, &QToolButton::clicked, &m_undo, &QUndoStack::undo);
    connect(redoButton, &QToolButton::clicked, &m_undo, &QUndoStack::redo);
    connect(&m_undo, &QUndoStack::canUndoChanged, undoButton, &QWidget::setEnabled);
    connect(&m_undo, &QUndoStack::canRedoChanged, redoButton, &QWidget::setEnabled);
    // QUndoStack only signals when undo or redo availability changes, so both buttons must start
    // disabled to match the empty stack.
    undoButton->setEnabled(false);
    redoButton->setEnabled(false);
    // Zoom 1 shows one pixel per point, the scale at which seal offsets and picture sizes are
    // kept.
    connect(zoomActualButton, &QToolButton::clicked, this, [this] { setZoom(1); });
    connect(zoomFitButton, &QToolButton::clicked, this, [this] { setZoom(pageView->fitWidthZoom()); });
}

void StampingWindow::chooseSealPicture()
{
    // The picture dialog starts at the current seal's path, under the preview frame's object name.
    m_dialogs->startNextAt(m_sealPath, sealPreviewFrame->objectName());
    const QStringList paths = m_dialogs->openPictures(this, QStringLiteral("PNG image file|*.PNG"));
    if (paths.isEmpty())
        return;
    // Only the first chosen picture is used, even when the dialog returns several paths.
    QString path = paths.constFirst();
    // Only a PNG carries the transparency a seal needs: a scan or photo would stamp its paper as
    // an opaque box over the text, so it is taken only once its background is removed.
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0) {
        // An empty path means no background-free PNG came back, so the current seal and the recent
        // list stay as they are.
        path = SealBackgroundDialog::askToRemoveBackground(m_services, path, this);
        if (path.isEmpty())
            return;
    }
    // The recent-pictures list only gains pictures that loaded.
    if (loadSeal(path))
        RememberRecentPicture(m_services, path);
}

void StampingWindow::showRecentSeals()
{
    m_recentPictures->popUpFor(sealChooserButton, QStringLiteral("png"));
}

// A picture that cannot be decoded leaves m_seal, m_sealPath and every preview as they were. A
// good one fills the small preview scaled with its aspect ratio kept, the full-size label at its
// own pixel size, the path tooltip and the size caption, and clears the text of the frame and box
// so only the picture shows.
bool StampingWindow::loadSeal(const QString &path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        showError(QStringLiteral("Cannot read the picture %1: %2").arg(path, reader.errorString()));
        return false;
    }
    m_seal = picture;
    m_sealPath = path;
    sealPreview->setPixmap(
        QPixmap::fromImage(picture.scaled(sealPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    sealFullSize->setPixmap(QPixmap::fromImage(picture));
    sealFullSize->resize(picture.size());
    sealPreviewFrame->setToolTip(path);
    sealSizeLabel->setText(QStringLiteral("尺寸 %1×%2").arg(picture.width()).arg(picture.height()));
    sealPreviewFrame->setText(QString());
    sealPreviewBox->setText(QString());
    return true;
}

bool StampingWindow::checkInputs()
{
    // The seal is checked first, so with neither input given only the seal chooser gets a balloon.
    if (m_seal.isNull()) {
        m_services.notices().showInputBalloon(sealChooserButton, QStringLiteral("请选择一个PNG图片。"), true);
        return false;
    }
    // The path must name an existing file, not just hold text; surrounding spaces are ignored.
    if (!QFileInfo(pdfPathEdit->text().trimmed()).isFile()) {
        m_services.notices().showInputBalloon(pdfChooserButton, QStringLiteral("请选择PDF文件。"), true);
        return false;
    }
    return true;
}

void StampingWindow::setStampingMode(bool on)
{
    m_stampingMode = on;
    stampButton->setText(on ? QStringLiteral("停止签章") : QStringLiteral("开始签章"));
    pageView->setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    // The viewport carries its own cursor, so it is set as well; otherwise the pages would keep
    // the old cursor.
    pageView->viewport()->setCursor(pageView->cursor());
}

void StampingWindow::toggleStampingMode()
{
    // Both inputs are checked before either switch, so turning the mode off also needs a seal
    // picture and an existing PDF.
    if (checkInputs())
        setStampingMode(!m_stampingMode);
}

void StampingWindow::placeSealAt(int page, const QPoint &contentPoint)
{
    // Clicks outside stamping mode only reach here as ordinary page clicks and place nothing.
    if (!m_stampingMode || m_seal.isNull())
        return;
    const QImage seal = placedPicture();
    // Centred on the click: the left half of an odd width is the smaller one.
    const QPoint offset = pageView->offsetOnPage(page, contentPoint)
                          - QPoint(seal.width() / 2, seal.height() / 2);
    const SealRecord record{0, page, page, offset.x(), offset.y(), m_sealPath};
    // Each click is its own undo step.
    m_undo.push(new PlaceSealsCommand(m_seals, {record}, seal, QStringLiteral("签章")));
}

void StampingWindow::stampEveryPage()
{
    // Nothing happens until a PDF with pages is shown.
    if (!checkInputs() || pageView->pageCount() == 0)
        return;
    const PageLayout &layout = pageView->completeLayout();
    const QImage seal = placedPicture();
    QList<SealRecord> records;
    // Pages count from 1. A 595×842 page with a 100×100 seal gives the offset (247,371), centring
    // the seal on each page.
    for (int page = 1; page <= layout.pageCount(); ++page) {
        const QSize size = layout.pageSizeAtOneZoom(page);
        records.append({0, page, page, size.width() / 2 - seal.width() / 2, size.height() / 2 - seal.height() / 2,
                        m_sealPath});
    }
    // All pages go in one command, so one undo removes the whole batch.
    m_undo.push(new PlaceSealsCommand(m_seals, records, seal, QStringLiteral("批量签章")));
}

void StampingWindow::showSealMenu(int image, const QPoint &globalPosition)
{
    // The menu's action fires later without arguments, so the seal it was opened for is kept here.
    m_menuSeal = image;
    sealMenu->popup(globalPosition);
}

void StampingWindow::deleteMenuSeal()
{
    const int image = m_menuSeal;
    // Resetting to 0 means a second trigger deletes nothing. The indexOf check skips a seal
    // already gone from the list, for example after an undo while the menu was open.
    m_menuSeal = 0;
    if (image && m_seals.indexOf(image) >= 0)
        m_undo.push(new DeleteSealCommand(m_seals, image));
}

void StampingWindow::sealDropped(int image, int page, const QPoint &offset)
{
    const SealRecord &record = m_seals.list().at(m_seals.indexOf(image));
    // A drop back onto the same page and offset pushes nothing, so the history gets no empty step.
    if (record.savePage != page || record.x != offset.x() || record.y != offset.y())
        m_undo.push(new MoveSealCommand(m_seals, image, page, offset));
}

void StampingWindow::paintCrossPageSeal()
{
    // Only one cross-page seal can be painted.
    if (m_seals.crossPagePainted()) {
        m_services.notices().ShowNotice(QStringLiteral("已经签了骑缝章，请勿重复操作。"));
        return;
    }
    if (!checkInputs() || pageView->pageCount() == 0)
        return;
    // The strips the save will draw, painted where it draws them.
    PlacedSeals::CrossPage crossPage{m_sealPath, m_seal.convertToFormat(QImage::Format_ARGB32), {},
                                     crossPageSettingsButton->settings(), sealMmBox->sizeMm()};
    try {
        // If planning fails with a JobError, the message is shown in the interface language and
        // nothing is pushed, so no partial cross-page seal appears.
        crossPage.strips = PlanCrossPageSeal(m_sealPath, crossPage.sealMm, crossPage.settings, pageView->pageCount(),
                                             pdfPathEdit->text().trimmed());
    } catch (const JobError &error) {
        m_services.notices().ShowNotice(JobErrorText(error, m_services.IsChineseUi()));
        return;
    }
    m_undo.push(new CrossPageCommand(m_seals, crossPage));
}

QImage StampingWindow::placedPicture() const
{
    const QSizeF mm = sealMmBox->sizeMm();
    // An empty size in the box, meaning either side is not positive, places the picture at its own
    // pixel size.
    if (mm.isEmpty() || m_seal.isNull())
        return m_seal;
    // Pages are shown at one pixel per point.
    const QSize points(std::max(1, qRound(mm.width() * 72 / 25.4)), std::max(1, qRound(mm.height() * 72 / 25.4)));
    return m_seal.scaled(points, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
