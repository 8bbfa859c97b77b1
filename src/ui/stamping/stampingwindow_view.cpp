// The page view of the flexible-stamping window: loading a PDF, moving through its pages, zoom.
#include "stampingwindow.h"

#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "pagekit/filedialogs.h"
#include "pageview.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace {

// setZoom clamps every zoom to 0.25–4, and each Ctrl+wheel notch multiplies the zoom by 1.25. Two
// notches up from 100% give 1.5625, shown as 156%; from 100%, the seventh notch (4.77) is clamped
// to 400%.
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4;
constexpr double kZoomStep = 1.25;

} // namespace

void StampingWindow::choosePdf()
{
    m_dialogs->startNextAt(pdfPathEdit->text(), pdfPathEdit->objectName());
    const QString path = m_dialogs->openFile(this, QStringLiteral("All PDF documents|*.PDF"));
    // An empty result leaves the current document and seals as they are.
    if (!path.isEmpty())
        openPdf(path);
}

void StampingWindow::openPdf(const QString &path)
{
    // While a save or signing runs, the path is only remembered. signAtSeal schedules afterSave
    // when it ends, and the latest path asked for wins.
    if (m_saving) {
        m_pdfAfterSave = path;
        return;
    }
    // If mayDropSeals refuses, neither the path edit nor the pages change.
    if (!mayDropSeals())
        return;
    pdfPathEdit->setText(path);
    if (m_stampingMode)
        setStampingMode(false);
    // A disabled seal panel also makes handleWheel ignore the wheel while the pages load.
    sealPanel->setEnabled(false);
    const bool loaded = loadPages(pdfPathEdit->text());
    // After a failed load nothing can be stamped until a PDF loads.
    sealPanel->setEnabled(loaded);
    if (loaded)
        pageView->setFocus();
}

bool StampingWindow::loadPages(const QString &pdfFile)
{
    // The undo history and the seals belong to the old document, so they go before the new one
    // loads, even when the load then fails.
    m_undo.clear();
    m_seals.clear();
    const bool loaded = pageView->showDocument(pdfFile.trimmed());
    // The status is refreshed on failure too; with no pages the page label goes empty.
    updateStatus();
    if (!loaded)
        showError(QStringLiteral("Unable to load PDF file."));
    return loaded;
}

void StampingWindow::scrollToPage(int page)
{
    // A negative position means the layout has no such page, and the view stays where it is.
    const int position = pageView->completeLayout().scrollPositionOf(page);
    if (position >= 0)
        pageView->setPosition(position);
}

void StampingWindow::jumpToPage()
{
    scrollToPage(pageJumpEdit->value());
}

bool StampingWindow::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Undo and Redo follow the platform's standard key sequences; Ctrl+Shift+Z also redoes.
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
    if (pressed == QKeySequence(QKeySequence::Undo)) {
        m_undo.undo();
        return true;
    }
    if (pressed == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) || pressed == QKeySequence(QKeySequence::Redo)) {
        m_undo.redo();
        return true;
    }
    if (pressed == QKeySequence(Qt::CTRL | Qt::Key_0)) {
        setZoom(1);
        return true;
    }
    // Any other Ctrl or Alt combination is reported as not handled, so the caller can pass it on.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int position = pageView->position();
    const int client = pageView->clientHeight();
    switch (key) {
    case Qt::Key_PageUp:
        pageView->setPosition(PageLayout::pageUpFrom(position, client));
        return true;
    case Qt::Key_PageDown:
        // Only Page Down is given the scroll range, so it can stop at the end of the document.
        pageView->setPosition(PageLayout::pageDownFrom(position, client, pageView->layout().scrollRange()));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Not while typing a page number.
        if (focusWidget() == pageJumpEdit)
            return false;
        pageView->setPosition(key == Qt::Key_Home ? 0 : pageView->completeLayout().scrollRange());
        return true;
    default:
        return false;
    }
}

void StampingWindow::handleWheel(int notches, bool ctrl, const QPoint &viewPoint)
{
    // Nothing moves while a PDF is loading or being saved.
    if (!sealPanel->isEnabled() || !pageView->isEnabled())
        return;
    if (ctrl) {
        // A negative notch count divides instead: one notch down from 100% gives 80%.
        setZoom(pageView->zoom() * std::pow(kZoomStep, notches), viewPoint);
        return;
    }
    // Without Ctrl, each notch scrolls by kWheelLine, and a positive count moves towards the top.
    pageView->setPosition(pageView->position() - notches * PageView::kWheelLine);
}

void StampingWindow::setZoom(double zoom, const QPoint &anchor)
{
    pageView->setZoom(std::clamp(zoom, kMinZoom, kMaxZoom), anchor);
    updateStatus();
}

void StampingWindow::updateStatus()
{
    const int pages = pageView->pageCount();
    // The label reads shown page over page count, for example "3/12"; it is empty while no
    // document is loaded.
    pageStatusLabel->setText(pages > 0 ? QStringLiteral("%1/%2").arg(pageView->shownPage()).arg(pages) : QString());
    // The zoom is shown rounded to whole per cent, so 1.5625 reads "156%".
    zoomLabel->setText(QStringLiteral("%1%").arg(qRound(pageView->zoom() * 100)));
}

void StampingWindow::showError(const QString &message)
{
    m_services.notices().ShowError(message);
}
