// The main menu of the main window (stay on top, About, the interface language) and the texts
// and fonts that follow the language.

#include "mainwindow.h"

#include "inifile.h"
#include "notices.h"
#include "uilanguage.h"
#include "widgets/toolpager.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWindow>

void MainWindow::buildMenu()
{
    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    m_N4 = m_popupMenu1->addAction(QStringLiteral("软件置顶"));
    m_N4->setObjectName(QStringLiteral("N4"));
    m_N4->setCheckable(true);
    connect(m_N4, &QAction::triggered, this, &MainWindow::N4Click);
    m_popupMenu1->addSeparator();
    m_N1 = m_popupMenu1->addAction(QString());
    m_N1->setObjectName(QStringLiteral("N1"));
    connect(m_N1, &QAction::triggered, this, &MainWindow::N1Click);
    m_popupMenu1->addSeparator();

    // The language items keep their English captions in both languages; the tag is the data.
    auto *languages = new QActionGroup(this);
    languages->setExclusive(true);
    m_china1 = m_popupMenu1->addAction(QStringLiteral("Simplified Chinese"));
    m_china1->setObjectName(QStringLiteral("china1"));
    m_china1->setData(UiLanguage::kChinese);
    m_china2 = m_popupMenu1->addAction(QStringLiteral("English"));
    m_china2->setObjectName(QStringLiteral("china2"));
    m_china2->setData(UiLanguage::kEnglish);
    for (QAction *item : {m_china1, m_china2}) {
        item->setCheckable(true);
        languages->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { china1Click(item); });
    }
    m_china1->setChecked(true);
    markDefaultLanguageItem(m_china1);
}

void MainWindow::markDefaultLanguageItem(QAction *item)
{
    for (QAction *language : {m_china1, m_china2}) {
        QFont font = m_popupMenu1->font();
        font.setBold(language == item);
        language->setFont(font);
    }
}

void MainWindow::china1Click(QAction *item)
{
    item->setChecked(true);
    markDefaultLanguageItem(item);
    const int language = item->data().toInt();
    try {
        m_settings.writeString(QStringLiteral("Language"), QStringLiteral("Default"), QString::number(language));
    } catch (const IniFile::WriteError &error) {
        m_notices.ShowError(error.message());
        return;
    }
    UiLanguage::activate(language);
}

void MainWindow::N4Click()
{
    const bool topMost = m_N4->isChecked();
    m_N4->setText(topMost ? QStringLiteral("取消软件置顶") : QStringLiteral("软件置顶"));
    SetTopMost(topMost);
}

void MainWindow::SetTopMost(bool topMost)
{
    // Changing the widget's flags would re-create and hide the window; telling the window system
    // alone keeps its place, size and visibility.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    overrideWindowFlags(flags);
    if (QWindow *window = windowHandle())
        window->setFlags(flags);
}

void MainWindow::N1Click()
{
    // The About text is English in both languages. Its line break is "\n": a lone "\r" shows no
    // break in Qt's message box.
    m_notices.ShowNotice(QStringLiteral("  .^◡^.  Hello!") + QLatin1Char('\n')
                         + QStringLiteral("Only the new version of  Word is supported."));
}

void MainWindow::retranslateUi()
{
    m_scGPToolPager1->setPageCaption(0, tr("软件首页"));
    m_scGPToolPager1->setPageCaption(1, tr("Word图片加文字水印或签章"));
    m_scGPToolPager1->setPageCaption(2, tr("Word批量签章签名加水印"));
    m_scGPToolPager1->setPageCaption(3, tr("PDF文件加文字水印或签章"));
    m_N1->setText(tr("关于..."));
}

void MainWindow::applyLanguageFonts()
{
    // The status bar uses 微软雅黑 in Chinese and Arial in English, 12 pixels.
    QFont statusFont(IsChineseUi() ? QStringLiteral("微软雅黑") : QStringLiteral("Arial"));
    statusFont.setPixelSize(12);
    // Set on every control: a style sheet stops fonts from passing from the bar to its children.
    m_scStatusBar1->setFont(statusFont);
    for (QWidget *child : m_scStatusBar1->findChildren<QWidget *>())
        child->setFont(statusFont);
}
