// Seals by hand in the flexible-stamping window: the seal picture, stamping mode, placing,
// batch placing, deleting, dragging and the cross-page seal, each change undoable.
#include "stampingwindow.h"

#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "pagekit/filedialogs.h"
#include "pagekit/recentpicturesmenu.h"
#include "pageview.h"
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
    connect(scGPGlyphButton17, &QAbstractButton::clicked, this, &StampingWindow::scGPGlyphButton17Click);
    connect(scGPGlyphButton19, &QAbstractButton::clicked, this, &StampingWindow::scGPGlyphButton19Click);
    connect(scGPGlyphButton19, &GlyphButton::rightMouseDown, this, &StampingWindow::scGPGlyphButton19MouseDown);
    connect(scNumericEdit1, &QSpinBox::valueChanged, this, &StampingWindow::scNumericEdit1Change);
    connect(MinButton, &QAbstractButton::clicked, this, &StampingWindow::MinButtonClick);
    connect(MaxButton, &QAbstractButton::clicked, this, &StampingWindow::MaxButtonClick);
    connect(CloseButton, &QAbstractButton::clicked, this, &StampingWindow::CloseButtonClick);
    connect(scButton1, &QPushButton::clicked, this, &StampingWindow::scButton1Click);
    connect(scButton2, &QPushButton::clicked, this, &StampingWindow::scButton2Click);
    connect(scButton4, &QPushButton::clicked, this, &StampingWindow::scButton4Click);
    connect(scButton3, &QPushButton::clicked, this, &StampingWindow::scButton3Click);
    connect(N5, &QAction::triggered, this, &StampingWindow::N5Click);
    connect(ScrollBox1, &PageView::pageClicked, this, &StampingWindow::ImageClick);
    connect(ScrollBox1, &PageView::sealMenuRequested, this, &StampingWindow::ImageMouseDown);
    connect(ScrollBox1, &PageView::sealDropped, this, &StampingWindow::sealDropped);
    connect(ScrollBox1, &PageView::wheelTurned, this, &StampingWindow::FormMouseWheel);
    connect(ScrollBox1, &PageView::shownPageChanged, this, &StampingWindow::updateStatus);
    connect(ScrollBox1, &PageView::renderFailed, this,
            [this](int page) { showError(QStringLiteral("Error rendering page %1").arg(page)); });
    connect(undoButton, &QToolButton::clicked, &m_undo, &QUndoStack::undo);
    connect(redoButton, &QToolButton::clicked, &m_undo, &QUndoStack::redo);
    connect(&m_undo, &QUndoStack::canUndoChanged, undoButton, &QWidget::setEnabled);
    connect(&m_undo, &QUndoStack::canRedoChanged, redoButton, &QWidget::setEnabled);
    undoButton->setEnabled(false);
    redoButton->setEnabled(false);
    connect(zoomActualButton, &QToolButton::clicked, this, [this] { setZoom(1); });
    connect(zoomFitButton, &QToolButton::clicked, this, [this] { setZoom(ScrollBox1->fitWidthZoom()); });
}

void StampingWindow::scGPGlyphButton19Click()
{
    m_dialogs->startNextAt(m_sealPath, Panel1->objectName());
    const QStringList paths = m_dialogs->openPictures(this, QStringLiteral("PNG image file|*.PNG"));
    if (paths.isEmpty())
        return;
    const QString &path = paths.constFirst();
    if (loadSeal(path))
        RememberRecentPicture(m_services, path);
}

void StampingWindow::scGPGlyphButton19MouseDown()
{
    m_recentPictures->popUpFor(scGPGlyphButton19, QStringLiteral("png"));
}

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
    Image1->setPixmap(QPixmap::fromImage(picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    Image4->setPixmap(QPixmap::fromImage(picture));
    Image4->resize(picture.size());
    Panel1->setToolTip(path);
    Panel2->setText(QStringLiteral("尺寸 %1×%2").arg(picture.width()).arg(picture.height()));
    Panel1->setText(QString());
    Panel4->setText(QString());
    return true;
}

bool StampingWindow::checkInputs()
{
    if (m_seal.isNull()) {
        m_services.notices().showInputBalloon(scGPGlyphButton19, QStringLiteral("请选择一个PNG图片。"), true);
        return false;
    }
    if (!QFileInfo(scEdit9->text().trimmed()).isFile()) {
        m_services.notices().showInputBalloon(scGPGlyphButton17, QStringLiteral("请选择PDF文件。"), true);
        return false;
    }
    return true;
}

void StampingWindow::setStampingMode(bool on)
{
    m_stampingMode = on;
    scButton1->setText(on ? QStringLiteral("停止签章") : QStringLiteral("开始签章"));
    ScrollBox1->setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    ScrollBox1->viewport()->setCursor(ScrollBox1->cursor());
}

void StampingWindow::scButton1Click()
{
    if (checkInputs())
        setStampingMode(!m_stampingMode);
}

void StampingWindow::ImageClick(int page, const QPoint &contentPoint)
{
    if (!m_stampingMode || m_seal.isNull())
        return;
    // Centred on the click: the left half of an odd width is the smaller one.
    const QPoint offset = ScrollBox1->offsetOnPage(page, contentPoint)
                          - QPoint(m_seal.width() / 2, m_seal.height() / 2);
    const TImageInfo record{0, page, page, offset.x(), offset.y(), m_sealPath};
    m_undo.push(new PlaceSealsCommand(m_seals, {record}, m_seal, QStringLiteral("签章")));
}

void StampingWindow::scButton2Click()
{
    if (!checkInputs() || ScrollBox1->pageCount() == 0)
        return;
    const PageLayout &layout = ScrollBox1->completeLayout();
    QList<TImageInfo> records;
    for (int page = 1; page <= layout.pageCount(); ++page) {
        const QSize size = layout.pageSizeAtOneZoom(page);
        records.append({0, page, page, size.width() / 2 - m_seal.width() / 2, size.height() / 2 - m_seal.height() / 2,
                        m_sealPath});
    }
    m_undo.push(new PlaceSealsCommand(m_seals, records, m_seal, QStringLiteral("批量签章")));
}

void StampingWindow::ImageMouseDown(int image, const QPoint &globalPosition)
{
    m_menuSeal = image;
    PopupMenu3->popup(globalPosition);
}

void StampingWindow::N5Click()
{
    const int image = m_menuSeal;
    m_menuSeal = 0;
    if (image && m_seals.indexOf(image) >= 0)
        m_undo.push(new DeleteSealCommand(m_seals, image));
}

void StampingWindow::sealDropped(int image, int page, const QPoint &offset)
{
    const TImageInfo &record = m_seals.list().at(m_seals.indexOf(image));
    if (record.LastTag != page || record.RelativeX != offset.x() || record.RelativeY != offset.y())
        m_undo.push(new MoveSealCommand(m_seals, image, page, offset));
}

void StampingWindow::scButton4Click()
{
    if (m_seals.crossPagePainted()) {
        m_services.notices().ShowNotice(QStringLiteral("已经签了骑缝章，请勿重复操作。"));
        return;
    }
    if (!checkInputs() || ScrollBox1->pageCount() == 0)
        return;
    // The even rule of the on-screen cross-page seal: equal strips for up to six pages.
    PlacedSeals::CrossPage crossPage{m_sealPath, m_seal.convertToFormat(QImage::Format_ARGB32),
                                     SealStrips::evenSpans(m_seal.width(), ScrollBox1->pageCount())};
    m_undo.push(new CrossPageCommand(m_seals, crossPage));
}
