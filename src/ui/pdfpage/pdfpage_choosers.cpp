// The handlers of the PDF page: its settings handlers, its choosers, and the clipboard and
// recent-pictures menus of its choosers.

#include "pdfpage.h"

#include "crosspage/crosspagesettingsbutton.h"
#include "filehelpers.h"
#include "jobs/mainwindowservices.h"
#include "pagekit/filedialogs.h"
#include "pagekit/fileinput.h"
#include "pagekit/recentpicturesmenu.h"
#include "pdfpagerenderer.h"
#include "widgets/toggleswitch.h"

#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QtConcurrent/QtConcurrentRun>
#include <QStackedWidget>

// Each call makes every connection anew, so a second call would run each handler twice per signal.
void PdfPage::connectHandlers()
{
    // Only the button being turned on acts, so a switch between two types redraws the sheet once
    // and not twice.
    for (QRadioButton *button : {textTypeButton, sealTypeButton, textAndSealTypeButton})
        connect(button, &QRadioButton::toggled, this, [this](bool on) { if (on) showTypeSheet(); });
    connect(singlePdfButton, &QRadioButton::clicked, this, &PdfPage::pdfModeClicked);
    connect(pdfFolderButton, &QRadioButton::clicked, this, &PdfPage::pdfModeClicked);
    // A file chosen for one mode is no input of the other.
    connect(pdfFolderButton, &QRadioButton::toggled, this, [this] {
        // The toggled signal fires on both checking and unchecking pdfFolderButton, so a switch in
        // either direction clears the path and resets the caption and prompt, which
        // retranslatePdfField reads from isFolderMode.
        pdfPathEdit->clear();
        retranslatePdfField();
    });
    // Any width or height change turns off "原图大小", so the custom size is the one stamped.
    connect(sealWidthEdit, &QSpinBox::valueChanged, this, &PdfPage::sealSizeChanged);
    connect(sealHeightEdit, &QSpinBox::valueChanged, this, &PdfPage::sealSizeChanged);
    connect(crossPageOnlySwitch, &ToggleSwitch::ChangeState, this, &PdfPage::crossPageOnlyChanged);
    // updatePreview returns at once unless the preview window is open and visible.
    connect(crossPageSettingsButton, &CrossPageSettingsButton::changed, this, &PdfPage::updatePreview);

    connect(pdfChooser, &GlyphButton::clicked, this, &PdfPage::pickPdf);
    connect(outputFolderChooser, &GlyphButton::clicked, this, &PdfPage::pickOutputFolder);
    connect(sealChooser, &GlyphButton::clicked, this, &PdfPage::pickSeal);
    connect(pdfChooser, &GlyphButton::rightMouseDown, this, &PdfPage::offerClipboardPdf);
    connect(sealChooser, &GlyphButton::rightMouseDown, this,
            [this] { m_recentPictures->popUpFor(sealChooser, QStringLiteral("png")); });
    // A picture chosen from the recent-pictures menu for PdfSeal fills sealPathEdit.
    m_recentPictures->setTarget(RecentPicturesMenu::PdfSeal, [this](const QString &path) { sealPathEdit->setText(path); });
}

void PdfPage::showTypeSheet()
{
    // Sheet 0 is the text sheet; seal and text+seal both show sheet 1, which dropFile takes to
    // mean the seal sheet.
    typeSheets->setCurrentIndex(textTypeButton->isChecked() ? 0 : 1);
}

void PdfPage::sealSizeChanged()
{
    // This runs on any value change, including one set by code.
    sealOwnSizeSwitch->setChecked(false);
}

// "仅骑缝章" stamps only the cross-page seal: no position is chosen while it is on.
void PdfPage::crossPageOnlyChanged()
{
    if (crossPageOnlySwitch->isChecked()) {
        for (QRadioButton *button :
             {topLeftButton, topRightButton, centreButton, bottomLeftButton, bottomRightButton}) {
            // An auto-exclusive radio button cannot be unchecked while it is exclusive, so
            // exclusivity is dropped for the uncheck and restored afterwards, leaving no position
            // checked.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        // Cross-page only implies the cross-page seal, so its box is ticked as well.
        crossPageBox->setChecked(true);
    } else {
        // Turning it off brings back the centre as the position.
        centreButton->setChecked(true);
    }
}

void PdfPage::choosePdf(const QString &path)
{
    pdfPathEdit->setText(path);
    // The output folder is the PDF's own folder with a trailing separator.
    outputFolderEdit->setText(FileHelpers::withTrailingSeparator(QFileInfo(path).absolutePath()));
    // The watcher is parented to the page and deletes itself once its result has been read.
    auto *counting = new QFutureWatcher<int>(this);
    connect(counting, &QFutureWatcher<int>::finished, this, [this, counting, path] {
        counting->deleteLater();
        // The count is lowered before the path check, so isCountingPages falls back to false for a
        // stale count too.
        --m_pageCountsPending;
        const int pages = counting->result();
        // A count that arrives after another PDF was chosen is not this PDF's.
        if (pages > 0 && pdfPathEdit->text() == path)
            lastPageEdit->setValue(pages);
    });
    // Raised before the future starts, so isCountingPages is already true when choosePdf returns.
    ++m_pageCountsPending;
    // The path is captured by value for the pool thread. Example: choose A, then B; A's count
    // arrives while the edit holds B and is dropped, and a count of 0 or below never changes
    // lastPageEdit.
    counting->setFuture(QtConcurrent::run([path] { return PdfPageCount(path); }));
}

void PdfPage::dropFile(const QString &path)
{
    // In folder mode only a directory is taken; any dropped file is ignored.
    if (isFolderMode()) {
        if (QFileInfo(path).isDir())
            choosePdfFolder(path);
        return;
    }
    // A PNG dropped while the text sheet is shown is ignored. Dropping a PDF counts no pages, so
    // the page range stays.
    if (HasFileExtension(path, {QStringLiteral(".png")}) && typeSheets->currentIndex() == 1) {
        sealPathEdit->setText(path);
    } else if (HasFileExtension(path, {QStringLiteral(".pdf")})) {
        pdfPathEdit->setText(path);
        outputFolderEdit->setText(FileHelpers::withTrailingSeparator(QFileInfo(path).absolutePath()));
    }
}

void PdfPage::choosePdfFolder(const QString &folder)
{
    pdfPathEdit->setText(folder);
    // In folder mode the output goes into the chosen folder itself.
    outputFolderEdit->setText(FileHelpers::withTrailingSeparator(folder));
}

void PdfPage::pickPdf()
{
    m_dialogs->startNextAt(pdfPathEdit->text(), pdfPathEdit->objectName());
    if (isFolderMode()) {
        // An empty answer, as on cancel, leaves both fields unchanged.
        const QString folder = m_dialogs->pickFolder(this);
        if (!folder.isEmpty())
            choosePdfFolder(folder);
        return;
    }
    const QString file = m_dialogs->openFile(
        this, m_services.IsChineseUi() ? QStringLiteral("所有PDF文档|*.PDF") : QStringLiteral("All PDF documents|*.PDF"));
    if (!file.isEmpty())
        choosePdf(file);
}

void PdfPage::pickOutputFolder()
{
    m_dialogs->startNextAt(outputFolderEdit->text(), outputFolderEdit->objectName());
    const QString folder = m_dialogs->pickFolder(this);
    if (!folder.isEmpty())
        outputFolderEdit->setText(FileHelpers::withTrailingSeparator(folder));
}

void PdfPage::pickSeal()
{
    m_dialogs->startNextAt(sealPathEdit->text(), sealPathEdit->objectName());
    // Several pictures may come back; only the first becomes the seal.
    const QStringList files = m_dialogs->openPictures(
        this, m_services.IsChineseUi() ? QStringLiteral("PNG图片文件|*.PNG") : QStringLiteral("PNG image file|*.PNG"));
    if (!files.isEmpty())
        sealPathEdit->setText(files.first());
}

// A right click offers the PDF file that was copied in the file manager, if there is one.
void PdfPage::offerClipboardPdf()
{
    const QString path = GetClipboardFileName();
    // Anything other than an existing file with a pdf suffix in any case gives no menu and keeps
    // the previous one as clipboardMenu().
    if (!QFileInfo(path).isFile() || QFileInfo(path).suffix().toLower() != QStringLiteral("pdf"))
        return;
    // The old menu is deleted later, so m_clipboardMenu always names the latest menu.
    if (m_clipboardMenu)
        m_clipboardMenu->deleteLater();
    m_clipboardMenu = new QMenu(this);
    // QMenu reads '&' as a shortcut mark, so "A&B.pdf" is shown through the text "A&&B.pdf"; the
    // unchanged path is kept in the action's data.
    QAction *entry = m_clipboardMenu->addAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
    entry->setData(path);
    connect(m_clipboardMenu, &QMenu::triggered, this, &PdfPage::clipboardPdfPicked);
    m_clipboardMenu->popup(QCursor::pos());
}

void PdfPage::clipboardPdfPicked(QAction *item)
{
    // Unlike a dropped PDF, a PDF taken from the clipboard also has its pages counted into
    // lastPageEdit.
    if (item)
        choosePdf(item->data().toString());
}
