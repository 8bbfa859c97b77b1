// The main menu of the main window (stay on top, About, the interface language) and the texts
// and fonts that follow the language.

#include "mainwindow.h"

#include "inifile.h"
#include "jobs/notices.h"
#include "uilanguage.h"
#include "widgets/toolpager.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWindow>

void MainWindow::buildMenu()
{
    m_mainMenu = new QMenu(this);
    m_mainMenu->setObjectName(QStringLiteral("PopupMenu1"));

    m_stayOnTopItem = m_mainMenu->addAction(QStringLiteral("软件置顶"));
    m_stayOnTopItem->setObjectName(QStringLiteral("N4"));
    m_stayOnTopItem->setCheckable(true);
    connect(m_stayOnTopItem, &QAction::triggered, this, &MainWindow::stayOnTopToggled);
    m_mainMenu->addSeparator();
    m_aboutItem = m_mainMenu->addAction(QString());
    m_aboutItem->setObjectName(QStringLiteral("N1"));
    connect(m_aboutItem, &QAction::triggered, this, &MainWindow::showAbout);
    m_mainMenu->addSeparator();

    // The language items keep their English captions in both languages; the tag is the data.
    auto *languages = new QActionGroup(this);
    languages->setExclusive(true);
    m_chineseItem = m_mainMenu->addAction(QStringLiteral("Simplified Chinese"));
    m_chineseItem->setObjectName(QStringLiteral("china1"));
    m_chineseItem->setData(UiLanguage::kChinese);
    m_englishItem = m_mainMenu->addAction(QStringLiteral("English"));
    m_englishItem->setObjectName(QStringLiteral("china2"));
    m_englishItem->setData(UiLanguage::kEnglish);
    for (QAction *item : {m_chineseItem, m_englishItem}) {
        item->setCheckable(true);
        languages->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { languageItemClicked(item); });
    }
    m_chineseItem->setChecked(true);
    markDefaultLanguageItem(m_chineseItem);
}

void MainWindow::markDefaultLanguageItem(QAction *item)
{
    for (QAction *language : {m_chineseItem, m_englishItem}) {
        QFont font = m_mainMenu->font();
        font.setBold(language == item);
        language->setFont(font);
    }
}

void MainWindow::languageItemClicked(QAction *item)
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

void MainWindow::stayOnTopToggled()
{
    const bool topMost = m_stayOnTopItem->isChecked();
    m_stayOnTopItem->setText(topMost ? QStringLiteral("取消软件置顶") : QStringLiteral("软件置顶"));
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

void MainWindow::showAbout()
{
    // The About text is English in both languages. Its line break is "\n": a lone "\r" shows no
    // break in Qt's message box.
    m_notices.ShowNotice(QStringLiteral("  .^◡^.  Hello!") + QLatin1Char('\n')
                         + QStringLiteral("Only the new version of  Word is supported."));
}

void MainWindow::retranslateUi()
{
    m_toolPager->setPageCaption(0, tr("软件首页"));
    m_toolPager->setPageCaption(1, tr("Word图片加文字水印或签章"));
    m_toolPager->setPageCaption(2, tr("Word批量签章签名加水印"));
    m_toolPager->setPageCaption(3, tr("PDF文件加文字水印或签章"));
    m_aboutItem->setText(tr("关于..."));
    m_cancelButton->setText(tr("取消"));
}

void MainWindow::applyLanguageFonts()
{
    // The status bar uses 微软雅黑 in Chinese and Arial in English, 12 pixels.
    QFont statusFont(IsChineseUi() ? QStringLiteral("微软雅黑") : QStringLiteral("Arial"));
    statusFont.setPixelSize(12);
    // Set on every control: a style sheet stops fonts from passing from the bar to its children.
    m_statusBar->setFont(statusFont);
    for (QWidget *child : m_statusBar->findChildren<QWidget *>())
        child->setFont(statusFont);
}
