// The handlers of the PDF page: its settings handlers, its choosers, and the clipboard and
// recent-pictures menus of its choosers.

#include "pdfpage.h"

#include "filedialogs.h"
#include "fileinput.h"
#include "filehelpers.h"
#include "mainwindowservices.h"
#include "pdfpagerenderer.h"
#include "recentpicturesmenu.h"
#include "widgets/toggleswitch.h"

#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

void PdfPage::connectHandlers()
{
    for (QRadioButton *button : {scRadioButton19, scRadioButton20, scRadioButton21})
        connect(button, &QRadioButton::toggled, this, [this](bool on) { if (on) scRadioButton19Click(); });
    connect(scRadioButton15, &QRadioButton::clicked, this, &PdfPage::pdfModeClicked);
    connect(scRadioButton16, &QRadioButton::clicked, this, &PdfPage::pdfModeClicked);
    // A file chosen for one mode is no input of the other.
    connect(scRadioButton16, &QRadioButton::toggled, this, [this] {
        scEdit9->clear();
        retranslatePdfField();
    });
    connect(scSpinEdit9, &QSpinBox::valueChanged, this, &PdfPage::scSpinEdit9Change);
    connect(scSpinEdit10, &QSpinBox::valueChanged, this, &PdfPage::scSpinEdit9Change);
    connect(scGPSwitch14, &ToggleSwitch::ChangeState, this, &PdfPage::scGPSwitch14ChangeState);

    connect(scGPGlyphButton17, &GlyphButton::clicked, this, &PdfPage::scGPGlyphButton17Click);
    connect(scGPGlyphButton15, &GlyphButton::clicked, this, &PdfPage::scGPGlyphButton15Click);
    connect(scGPGlyphButton19, &GlyphButton::clicked, this, &PdfPage::scGPGlyphButton19Click);
    connect(scGPGlyphButton17, &GlyphButton::rightMouseDown, this, &PdfPage::scGPGlyphButton17MouseDown);
    connect(scGPGlyphButton19, &GlyphButton::rightMouseDown, this,
            [this] { m_recentPictures->popUpFor(scGPGlyphButton19, QStringLiteral("png")); });
    m_recentPictures->setTarget(RecentPicturesMenu::PdfSeal, [this](const QString &path) { scEdit12->setText(path); });
}

void PdfPage::scRadioButton19Click()
{
    scPageControl2->setCurrentIndex(scRadioButton19->isChecked() ? 0 : 1);
}

void PdfPage::scSpinEdit9Change()
{
    scGPSwitch11->setChecked(false);
}

// "仅骑缝章" stamps only the cross-page seal: no position is chosen while it is on.
void PdfPage::scGPSwitch14ChangeState()
{
    if (scGPSwitch14->isChecked()) {
        for (QRadioButton *button :
             {scGPRadioButton6, scGPRadioButton7, scGPRadioButton8, scGPRadioButton9, scGPRadioButton10}) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        qfzbox2->setChecked(true);
    } else {
        scGPRadioButton8->setChecked(true);
    }
}

void PdfPage::choosePdf(const QString &path)
{
    scEdit9->setText(path);
    scEdit10->setText(FileHelpers::withTrailingSeparator(QFileInfo(path).absolutePath()));
    const int pages = PdfPageCount(path);
    if (pages > 0)
        scSpinEdit2->setValue(pages);
}

void PdfPage::dropFile(const QString &path)
{
    if (isFolderMode()) {
        if (QFileInfo(path).isDir())
            choosePdfFolder(path);
        return;
    }
    if (HasFileExtension(path, {QStringLiteral(".png")}) && scPageControl2->currentIndex() == 1) {
        scEdit12->setText(path);
    } else if (HasFileExtension(path, {QStringLiteral(".pdf")})) {
        scEdit9->setText(path);
        scEdit10->setText(FileHelpers::withTrailingSeparator(QFileInfo(path).absolutePath()));
    }
}

void PdfPage::choosePdfFolder(const QString &folder)
{
    scEdit9->setText(folder);
    scEdit10->setText(FileHelpers::withTrailingSeparator(folder));
}

void PdfPage::scGPGlyphButton17Click()
{
    m_dialogs->startNextAt(scEdit9->text(), scEdit9->objectName());
    if (isFolderMode()) {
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

void PdfPage::scGPGlyphButton15Click()
{
    m_dialogs->startNextAt(scEdit10->text(), scEdit10->objectName());
    const QString folder = m_dialogs->pickFolder(this);
    if (!folder.isEmpty())
        scEdit10->setText(FileHelpers::withTrailingSeparator(folder));
}

void PdfPage::scGPGlyphButton19Click()
{
    m_dialogs->startNextAt(scEdit12->text(), scEdit12->objectName());
    const QStringList files = m_dialogs->openPictures(
        this, m_services.IsChineseUi() ? QStringLiteral("PNG图片文件|*.PNG") : QStringLiteral("PNG image file|*.PNG"));
    if (!files.isEmpty())
        scEdit12->setText(files.first());
}

// A right click offers the PDF file that was copied in the file manager, if there is one.
void PdfPage::scGPGlyphButton17MouseDown()
{
    const QString path = GetClipboardFileName();
    if (!QFileInfo(path).isFile() || QFileInfo(path).suffix().toLower() != QStringLiteral("pdf"))
        return;
    if (m_clipboardMenu)
        m_clipboardMenu->deleteLater();
    m_clipboardMenu = new QMenu(this);
    QAction *entry = m_clipboardMenu->addAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
    entry->setData(path);
    connect(m_clipboardMenu, &QMenu::triggered, this, &PdfPage::MenuItemClick1);
    m_clipboardMenu->popup(QCursor::pos());
}

void PdfPage::MenuItemClick1(QAction *item)
{
    if (item)
        choosePdf(item->data().toString());
}
