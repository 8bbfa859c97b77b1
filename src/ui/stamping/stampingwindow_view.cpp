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

constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4;
constexpr double kZoomStep = 1.25;

} // namespace

void StampingWindow::scGPGlyphButton17Click()
{
    m_dialogs->startNextAt(scEdit9->text(), scEdit9->objectName());
    const QString path = m_dialogs->openFile(this, QStringLiteral("All PDF documents|*.PDF"));
    if (!path.isEmpty())
        openPdf(path);
}

void StampingWindow::openPdf(const QString &path)
{
    if (m_saving) {
        m_pdfAfterSave = path;
        return;
    }
    if (!mayDropSeals())
        return;
    scEdit9->setText(path);
    if (m_stampingMode)
        setStampingMode(false);
    Panel3->setEnabled(false);
    const bool loaded = RenderPDFToScrollBox(scEdit9->text());
    // After a failed load nothing can be stamped until a PDF loads.
    Panel3->setEnabled(loaded);
    if (loaded)
        ScrollBox1->setFocus();
}

bool StampingWindow::RenderPDFToScrollBox(const QString &pdfFile)
{
    m_undo.clear();
    m_seals.clear();
    const bool loaded = ScrollBox1->showDocument(pdfFile.trimmed());
    updateStatus();
    if (!loaded)
        showError(QStringLiteral("Unable to load PDF file."));
    return loaded;
}

void StampingWindow::ScrollToPage(int page)
{
    const int position = ScrollBox1->completeLayout().scrollPositionOf(page);
    if (position >= 0)
        ScrollBox1->setPosition(position);
}

void StampingWindow::scNumericEdit1Change()
{
    ScrollToPage(scNumericEdit1->value());
}

bool StampingWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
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
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int position = ScrollBox1->position();
    const int client = ScrollBox1->clientHeight();
    switch (key) {
    case Qt::Key_PageUp:
        ScrollBox1->setPosition(PageLayout::pageUpFrom(position, client));
        return true;
    case Qt::Key_PageDown:
        ScrollBox1->setPosition(PageLayout::pageDownFrom(position, client, ScrollBox1->layout().scrollRange()));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Not while typing a page number.
        if (focusWidget() == scNumericEdit1)
            return false;
        ScrollBox1->setPosition(key == Qt::Key_Home ? 0 : ScrollBox1->completeLayout().scrollRange());
        return true;
    default:
        return false;
    }
}

void StampingWindow::FormMouseWheel(int notches, bool ctrl, const QPoint &viewPoint)
{
    // Nothing moves while a PDF is loading or being saved.
    if (!Panel3->isEnabled() || !ScrollBox1->isEnabled())
        return;
    if (ctrl) {
        setZoom(ScrollBox1->zoom() * std::pow(kZoomStep, notches), viewPoint);
        return;
    }
    ScrollBox1->setPosition(ScrollBox1->position() - notches * PageView::kWheelLine);
}

void StampingWindow::setZoom(double zoom, const QPoint &anchor)
{
    ScrollBox1->setZoom(std::clamp(zoom, kMinZoom, kMaxZoom), anchor);
    updateStatus();
}

void StampingWindow::updateStatus()
{
    const int pages = ScrollBox1->pageCount();
    StatusPanel1->setText(pages > 0 ? QStringLiteral("%1/%2").arg(ScrollBox1->shownPage()).arg(pages) : QString());
    zoomLabel->setText(QStringLiteral("%1%").arg(qRound(ScrollBox1->zoom() * 100)));
}

void StampingWindow::showError(const QString &message)
{
    m_services.notices().ShowError(message);
}
