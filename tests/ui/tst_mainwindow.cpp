/*
 * Tests of the main window: the interface language read from the settings file and switched from
 * the menu, font substitutes, the build stamp, the frameless frame and its fixed layout,
 * stay-on-top, the about text, the home-page button, minimising, dragging, the activity bar, the
 * PDF page's mode buttons, and closing while a job runs. Each test builds a fresh window with
 * shownForm over one settings file in a temporary folder, which init empties first. The notices
 * object records every notice, question and error and gives a set answer to questions. The shell
 * records each address it is asked to open.
 */
#include "capturingnotices.h"

#include "fontsubstitutes.h"
#include "inifile.h"
#include "mainwindow/buildstamp.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/uilanguage.h"
#include "pdfpage/pdfpage.h"
#include "shell.h"
#include "widgets/activitybar.h"
#include "widgets/titlebar.h"
#include "widgets/toolpager.h"
#include "wordpicturespage/wordpicturespage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so every test writes into the same folder; init clears
    // what sits at the settings path.
    QTemporaryDir m_dir;
    QString m_path;
    // The answer it gives to questions is reset to yes by init, so only tests that set it see a
    // no.
    CapturingNotices m_notices;
    RecordingShell m_shell;
    // Rebuilt by init after the old file is gone, so each test reads fresh settings; held by
    // pointer because each window is built over a reference to it.
    std::unique_ptr<IniFile> m_settings;

    // Writes the bytes unchanged, so the tests set the exact section and key case and the CRLF
    // line ends; a failed open records the failure and leaves the file as it was.
    void writeSettings(const QByteArray &bytes)
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Takes the settings, notices and shell as they stand, so anything a test stores must be
    // written before this call; showing the window gives it a geometry and a native window handle
    // for the checks that follow.
    std::unique_ptr<MainWindow> shownForm()
    {
        auto form = std::make_unique<MainWindow>(*m_settings, m_notices, m_shell);
        form->show();
        return form;
    }

    // Searches all descendants of the main menu by object name; gives null when no action has that
    // name.
    static QAction *item(MainWindow &form, const char *name)
    {
        return form.mainMenu()->findChild<QAction *>(QLatin1String(name));
    }

    static QString versionText(MainWindow &form)
    {
        // The Panel1 label in the status bar holds the version text.
        return form.findChild<QLabel *>(QStringLiteral("Panel1"))->text();
    }

    // Everything that follows the interface language, checked in one place.
    static void verifyLanguage(MainWindow &form, bool chinese)
    {
        QCOMPARE(form.IsChineseUi(), chinese);
        QAction *chineseItem = item(form, "china1");
        QAction *englishItem = item(form, "china2");
        QCOMPARE(chineseItem->isChecked(), chinese);
        QCOMPARE(englishItem->isChecked(), !chinese);
        QCOMPARE(chineseItem->font().bold(), chinese);
        QCOMPARE(englishItem->font().bold(), !chinese);
        // Both language items keep the same text in either language; only the check mark and the
        // bold font follow the choice.
        QCOMPARE(chineseItem->text(), QStringLiteral("Simplified Chinese"));
        QCOMPARE(englishItem->text(), QStringLiteral("English"));

        // Captions are in pager order, index 0 being the home page; index 2 is the batch-signature
        // page, whose object name is scGPToolPagerPage5.
        const QStringList captions = chinese
            ? QStringList{QStringLiteral("软件首页"), QStringLiteral("Word图片加文字水印或签章"),
                          QStringLiteral("Word批量签章签名加水印"), QStringLiteral("PDF文件加文字水印或签章")}
            : QStringList{QStringLiteral("HomePage"), QStringLiteral("Word images with watermark"),
                          QStringLiteral("Word batch signature with watermark"), QStringLiteral("PDF files with watermark")};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(form.toolPager()->pageCaption(i), captions.at(i));
        QCOMPARE(item(form, "N1")->text(), chinese ? QStringLiteral("关于...") : QStringLiteral("About..."));
        // N4 keeps its Chinese text in both languages while unchecked.
        QCOMPARE(item(form, "N4")->text(), QStringLiteral("软件置顶"));
        QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("cancelJobButton"))->text(),
                 chinese ? QStringLiteral("取消") : QStringLiteral("Cancel"));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("scLabel25"))->text(),
                 chinese ? QStringLiteral("加强风险意识，重视风险防控，保护资源安全。")
                         : QStringLiteral("Add text watermark or signature to Word images and PDFs"));
        // All three status-bar widgets change font family with the language and keep a 12-pixel
        // size.
        for (const char *name : {"scStatusBar1", "Panel1", "scButton10"}) {
            const QFont statusFont = form.findChild<QWidget *>(QLatin1String(name))->font();
            QCOMPARE(statusFont.family(), chinese ? QStringLiteral("微软雅黑") : QStringLiteral("Arial"));
            QCOMPARE(statusFont.pixelSize(), 12);
        }
        // The version label ends in Build followed by twelve digits, the yyyyMMddHHmm form that
        // GetBuildStamp returns.
        QVERIFY(QRegularExpression(QStringLiteral("^Ver 1\\.79 beta Build\\d{12}$")).match(versionText(form)).hasMatch());
    }

private slots:
    // Runs before each test and each data row; a folder as well as a file may sit at the path,
    // because failedSettingsWriteKeepsOldTexts makes one there.
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("setup.ini"));
        QFile::remove(m_path);
        QDir(m_path).removeRecursively();
        m_settings = std::make_unique<IniFile>(m_path);
        m_notices.notices.clear();
        m_notices.questions.clear();
        m_notices.answer = true;
        m_shell.opened.clear();
    }

    void everyEnglishCatalogueIsBuiltIn()
    {
        // Each translations/*_en.ts of the source tree becomes one catalogue that English installs.
        const QDir sources(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../translations"));
        QStringList expected;
        // The list is sorted by name to match QDir::Name; completeBaseName drops the .ts, so
        // x_en.ts becomes :/i18n/x_en.qm.
        for (const QString &ts : sources.entryList({QStringLiteral("*_en.ts")}, QDir::Files, QDir::Name))
            expected.append(QStringLiteral(":/i18n/") + QFileInfo(ts).completeBaseName() + QStringLiteral(".qm"));
        // Makes sure the scan found the source tree at all, so an empty directory cannot pass by
        // matching an empty list.
        QVERIFY(expected.contains(QStringLiteral(":/i18n/marvessa_en.qm")));
        QCOMPARE(UiLanguage::englishCatalogues(), expected);
    }

    void windowsFontsResolveToInstalledLookAlikes_data()
    {
        QTest::addColumn<QString>("windowsFamily");
        QTest::addColumn<QString>("installed");
        QTest::newRow("宋体") << QStringLiteral("宋体") << QStringLiteral("AR PL UMing CN");
        QTest::newRow("SimHei") << QStringLiteral("SimHei") << QStringLiteral("WenQuanYi Zen Hei");
        QTest::newRow("楷体") << QStringLiteral("楷体") << QStringLiteral("LXGW WenKai");
        QTest::newRow("仿宋") << QStringLiteral("仿宋") << QStringLiteral("cwTeXFangSong");
        QTest::newRow("微软雅黑") << QStringLiteral("微软雅黑") << QStringLiteral("WenQuanYi Micro Hei");
        QTest::newRow("Tahoma") << QStringLiteral("Tahoma") << QStringLiteral("DejaVu Sans");
        QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
        QTest::newRow("Calibri") << QStringLiteral("Calibri") << QStringLiteral("Carlito");
        QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman") << QStringLiteral("Liberation Serif");
    }

    void windowsFontsResolveToInstalledLookAlikes()
    {
        QFETCH(QString, windowsFamily);
        QFETCH(QString, installed);
        // QFontInfo reports the family that was actually resolved, so a row fails when its
        // look-alike font is not installed.
        InstallFontSubstitutes();
        QCOMPARE(QFontInfo(QFont(windowsFamily)).family(), installed);
    }

    // Section and key names match in any case; only the value 2 selects English. A missing file,
    // another number, a value that is not a number or another section all give Chinese.
    void startLanguageComesFromSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("no file") << QByteArray() << true;
        QTest::newRow("upper-case names, 2") << QByteArray("[LANGUAGE]\r\nDEFAULT=2\r\n") << false;
        QTest::newRow("2") << QByteArray("[Language]\r\nDefault=2\r\n") << false;
        QTest::newRow("1") << QByteArray("[Language]\r\nDefault=1\r\n") << true;
        QTest::newRow("7") << QByteArray("[Language]\r\nDefault=7\r\n") << true;
        QTest::newRow("0") << QByteArray("[Language]\r\nDefault=0\r\n") << true;
        QTest::newRow("-1") << QByteArray("[Language]\r\nDefault=-1\r\n") << true;
        QTest::newRow("abc") << QByteArray("[Language]\r\nDefault=abc\r\n") << true;
        QTest::newRow("other section") << QByteArray("[IMG]\r\nDefault=2\r\n") << true;
    }

    void startLanguageComesFromSettings()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, chinese);
        // An empty row writes nothing, so the window starts with no file, which init has removed.
        if (!content.isEmpty())
            writeSettings(content);
        auto form = shownForm();
        verifyLanguage(*form, chinese);
        // UiLanguage::active reports the language whose texts are loaded, which is separate from
        // the menu choice checked by verifyLanguage.
        QCOMPARE(UiLanguage::active(), chinese ? UiLanguage::kChinese : UiLanguage::kEnglish);
    }

    void switchToEnglishAndBack()
    {
        auto form = shownForm();
        verifyLanguage(*form, true);

        item(*form, "china2")->trigger();
        verifyLanguage(*form, false);
        // The lower-case section and key still find the value written under Language and Default,
        // so lookups ignore case.
        QCOMPARE(m_settings->readString(QStringLiteral("language"), QStringLiteral("default")), QStringLiteral("2"));

        item(*form, "china1")->trigger();
        verifyLanguage(*form, true);
        // Reading the raw file checks the section and key are stored with their original case and
        // that the switch back overwrote the value with 1.
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY2(stored.contains("[Language]") && stored.contains("Default=1"), stored.constData());
        // A successful switch raises no notice.
        QVERIFY(m_notices.notices.isEmpty());
    }

    void failedSettingsWriteKeepsOldTexts()
    {
        // A folder where the file should be: reading gives nothing, writing fails.
        QVERIFY(QDir().mkpath(m_path));
        auto form = shownForm();
        verifyLanguage(*form, true);

        item(*form, "china2")->trigger();
        // The error names the absolute path of the settings file.
        QCOMPARE(m_notices.errors, QStringList{QStringLiteral("Unable to write to ") + QFileInfo(m_path).absoluteFilePath()});
        QVERIFY(m_notices.notices.isEmpty());

        // The menu shows the new language while every text stays Chinese.
        QVERIFY(item(*form, "china2")->isChecked());
        QVERIFY(item(*form, "china2")->font().bold());
        // IsChineseUi follows the checked menu item, while UiLanguage::active and the texts stay
        // Chinese because the write failed.
        QVERIFY(!form->IsChineseUi());
        QCOMPARE(UiLanguage::active(), UiLanguage::kChinese);
        QCOMPARE(form->toolPager()->pageCaption(0), QStringLiteral("软件首页"));
        QCOMPARE(item(*form, "N1")->text(), QStringLiteral("关于..."));
    }

    void buildStampOfMissingFile()
    {
        // A missing file gives this fixed message instead of a stamp.
        QCOMPARE(GetBuildStamp(m_dir.filePath(QStringLiteral("no-such-program"))), QStringLiteral("无法获取文件修改时间。"));
        const QString stamp = GetBuildStamp(QCoreApplication::applicationFilePath());
        // The stamp is the file's modification time to the minute, for example 202001021530 for
        // 15:30 on 2 January 2020.
        QCOMPARE(stamp, QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(QStringLiteral("yyyyMMddHHmm")));
    }

    void frameLayout()
    {
        auto form = shownForm();
        QCOMPARE(form->size(), QSize(892, 574));
        QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(form->windowTitle(), QStringLiteral("Marvessa"));
        // The window opens centred on the primary screen's available area, not the whole screen.
        QCOMPARE(form->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
        QCOMPARE(form->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(form->font().pointSize(), 8);
        QVERIFY(form->acceptDrops());

        QCOMPARE(form->titleBar()->height(), 36);
        QLabel *title = form->findChild<QLabel *>(QStringLiteral("scLabel1"));
        QCOMPARE(title->text(), QStringLiteral("Marvessa"));
        QCOMPARE(title->font().pixelSize(), 16);
        for (const char *name : {"scGPGlyphButton4", "MinButton", "CloseButton"})
            QVERIFY2(form->titleBar()->findChild<TitleBarButton *>(QLatin1String(name)), name);

        const QList<QAction *> actions = form->mainMenu()->actions();
        // Six actions: N4, a separator, N1, a separator, then the two language items.
        QCOMPARE(actions.size(), 6);
        QCOMPARE(actions.at(0)->objectName(), QStringLiteral("N4"));
        QVERIFY(actions.at(1)->isSeparator());
        QCOMPARE(actions.at(2)->objectName(), QStringLiteral("N1"));
        QVERIFY(actions.at(3)->isSeparator());
        QCOMPARE(actions.at(4)->objectName(), QStringLiteral("china1"));
        QCOMPARE(actions.at(5)->objectName(), QStringLiteral("china2"));

        QCOMPARE(form->findChild<QWidget *>(QStringLiteral("scStatusBar1"))->height(), 28);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Panel1"))->width(), 289);
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("scButton10"))->width(), 146);
        QProgressBar *gauge = form->progressBar();
        QCOMPARE(gauge->objectName(), QStringLiteral("gauge1"));
        QVERIFY(gauge->isHidden());
        QCOMPARE(gauge->minimum(), 0);
        QCOMPARE(gauge->maximum(), 100);
        QCOMPARE(form->activityBar()->objectName(), QStringLiteral("scGPActivityBar1"));
        QVERIFY(form->activityBar()->isHidden());

        ToolPager *pager = form->toolPager();
        QStringList pages;
        for (int i = 0; i < pager->count(); ++i)
            pages.append(pager->page(i)->objectName());
        // The fifth page object comes third in the pager, matching the caption order in
        // verifyLanguage.
        QCOMPARE(pages, (QStringList{QStringLiteral("scGPToolPagerPage1"), QStringLiteral("scGPToolPagerPage2"),
                                     QStringLiteral("scGPToolPagerPage5"), QStringLiteral("scGPToolPagerPage3")}));
        QCOMPARE(pager->activePage()->objectName(), QStringLiteral("scGPToolPagerPage1"));

        QWidget *home = pager->page(0);
        QLabel *image3 = home->findChild<QLabel *>(QStringLiteral("Image3"));
        QCOMPARE(image3->size(), QSize(477, 173));
        QVERIFY(!image3->pixmap().isNull());
        // Image3 is centred across the home page to within one pixel, since odd widths round, and
        // sits in the upper half.
        QVERIFY(qAbs(image3->geometry().center().x() - home->rect().center().x()) <= 1);
        QVERIFY(image3->geometry().center().y() < home->height() / 2);
        QLabel *slogan = home->findChild<QLabel *>(QStringLiteral("scLabel25"));
        QCOMPARE(slogan->font().family(), QStringLiteral("宋体"));
        // The slogan's family and size change with the language: 宋体 in Chinese, Times New Roman at
        // 21 pixels in English.
        item(*form, "china2")->trigger();
        QCOMPARE(slogan->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(slogan->font().pixelSize(), 21);
    }

    void stayOnTopTwiceLeavesWindowNormal()
    {
        auto form = shownForm();
        const QRect before = form->geometry();
        QAction *n4 = item(*form, "N4");

        n4->trigger();
        QVERIFY(n4->isChecked());
        QCOMPARE(n4->text(), QStringLiteral("取消软件置顶"));
        // The flag must reach the native window too, not just the widget's flags.
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        // Changing window flags hides a Qt widget, so the window must show itself again at its old
        // place.
        QVERIFY(form->isVisible());
        QCOMPARE(form->geometry(), before);

        n4->trigger();
        QVERIFY(!n4->isChecked());
        QCOMPARE(n4->text(), QStringLiteral("软件置顶"));
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(form->isVisible());
        QCOMPARE(form->geometry(), before);
    }

    void aboutTextInBothLanguages()
    {
        // The same text serves both languages, so one trigger before and one after the switch give
        // two equal notices.
        const QString about = QStringLiteral("  .^◡^.  Hello!\nOnly the new version of  Word is supported.");
        auto form = shownForm();
        item(*form, "N1")->trigger();
        item(*form, "china2")->trigger();
        item(*form, "N1")->trigger();
        QCOMPARE(m_notices.notices, (QStringList{about, about}));
    }

    void homePageButtonOpensStoredWebAddress_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("opened");
        // Any stored address that is empty or not http or https falls back to this default.
        const QString fallback = QString::fromLatin1(MainWindow::kDefaultHomeAddress);
        QTest::newRow("none") << QString() << fallback;
        QTest::newRow("https") << QStringLiteral("https://example.org/tender?x=1") << QStringLiteral("https://example.org/tender?x=1");
        QTest::newRow("http") << QStringLiteral("http://example.com/") << QStringLiteral("http://example.com/");
        QTest::newRow("local program") << QStringLiteral("file:///usr/bin/xterm") << fallback;
        QTest::newRow("plain path") << QStringLiteral("/usr/bin/xterm") << fallback;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << fallback;
    }

    void homePageButtonOpensStoredWebAddress()
    {
        QFETCH(QString, stored);
        QFETCH(QString, opened);
        if (!stored.isEmpty())
            m_settings->writeString(QStringLiteral("Home"), QStringLiteral("Address"), stored);
        auto form = shownForm();
        auto *button = form->findChild<QPushButton *>(QStringLiteral("scButton10"));
        QCOMPARE(form->homeAddress(), opened);
        // The tooltip shows the full address, since the button text must fit within its width.
        QCOMPARE(button->toolTip(), opened);
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <= button->width());
        QTest::mouseClick(button, Qt::LeftButton);
        // One click opens exactly one address, the same one the form reports.
        QCOMPARE(m_shell.opened, QList<QUrl>{QUrl(opened)});
    }

    void minimiseTakesTheWholeApplication()
    {
        auto form = shownForm();
        QWidget other;
        other.show();
        // Clicking the title bar's minimise button minimises other top-level windows as well.
        QTest::mouseClick(form->titleBar()->minButton(), Qt::LeftButton);
        QVERIFY(form->isMinimized());
        QVERIFY(other.isMinimized());

        // Minimised from outside (the task bar): the other windows follow.
        form->showNormal();
        other.showNormal();
        QVERIFY(!other.isMinimized());
        form->showMinimized();
        QVERIFY(other.isMinimized());
    }

    void titleLabelDragsTheWindow()
    {
        auto form = shownForm();
        QLabel *title = form->titleBar()->titleLabel();
        const QPoint start = form->pos();
        auto send = [title](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            // A move carries NoButton as its changing button and LeftButton as the held button;
            // press and release name the left button.
            QMouseEvent event(type, local, title->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(title, &event);
        };
        send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(50, 30), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(50, 30), Qt::NoButton);
        // Pressing at (10, 10) and moving to (50, 30) moves the window by (40, 20) and leaves its
        // size alone.
        QCOMPARE(form->pos(), start + QPoint(40, 20));
        QCOMPARE(form->size(), QSize(892, 574));
    }

    void activityBarMovesOnlyWhileShown()
    {
        auto form = shownForm();
        auto *bar = qobject_cast<ActivityBar *>(form->activityBar());
        QVERIFY(bar);
        // The animation runs only while the bar is shown, so a hidden bar costs no timer.
        QVERIFY(!bar->isAnimating());
        bar->show();
        QVERIFY(bar->isAnimating());
        const QImage first = bar->grab().toImage();
        // QTRY_VERIFY keeps the event loop turning until a later frame differs or the wait runs
        // out.
        QTRY_VERIFY(bar->grab().toImage() != first);
        bar->hide();
        QVERIFY(!bar->isAnimating());
    }

    void pdfModeButtonsActOnTheWordPicturesPage()
    {
        // The PDF page's single/batch buttons run the Word pictures page's mode handler, which
        // empties that page's path edits; the PDF page's own edits stay.
        auto form = shownForm();
        WordPicturesPage *pictures = form->wordPicturesPage();
        pictures->sourcePathEdit->setText(QStringLiteral("/tmp/a.docx"));
        pictures->outputFolderEdit->setText(QStringLiteral("/tmp/"));
        form->pdfPage()->pdfPathEdit->setText(QStringLiteral("/tmp/b.pdf"));
        // Called by name, so pdfModeClicked must be a slot or invokable; invokeMethod returns
        // false when no such method exists.
        QVERIFY(QMetaObject::invokeMethod(form->pdfPage(), "pdfModeClicked"));
        QVERIFY(pictures->sourcePathEdit->text().isEmpty());
        QVERIFY(pictures->outputFolderEdit->text().isEmpty());
        QCOMPARE(form->pdfPage()->pdfPathEdit->text(), QStringLiteral("/tmp/b.pdf"));
    }

    void closeButtonClosesTheWindow()
    {
        auto form = shownForm();
        QTest::mouseClick(form->titleBar()->closeButton(), Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    // Closing the window while a job runs asks first. Yes stops the job at its next page and
    // closes the window once it has stopped, keeping the pages done; no lets the job finish.
    void closingDuringAJobAsksFirst_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stop and quit") << true;
        QTest::newRow("go on") << false;
    }
    void closingDuringAJobAsksFirst()
    {
        QFETCH(bool, stop);
        const QString pdf = m_dir.filePath(QStringLiteral("long.pdf"));
        {
            // Each page is 144 by 216 points at 72 dpi, so the drawing rectangle covers the whole
            // page and each page shows its number.
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QSizeF(144, 216), QPageSize::Point));
            writer.setResolution(72);
            QPainter painter(&writer);
            for (int page = 1; page <= 20; ++page) {
                if (page > 1)
                    writer.newPage();
                painter.drawText(QRectF(0, 0, 144, 216), Qt::AlignCenter, QString::number(page));
            }
        }
        // The folder the test counts pictures in; clearing it first keeps an earlier data row's
        // pictures out of the count.
        const QString folder = m_dir.filePath(QStringLiteral("PDF转图片超清品质600"));
        QDir(folder).removeRecursively();
        // Set before the window is built, so the close question gets this answer.
        m_notices.answer = stop;
        auto form = shownForm();
        PdfPage *page = form->pdfPage();
        page->choosePdf(pdf);
        // The last-page spin box is filled after choosePdf returns, so the test polls until it
        // shows 20.
        QTRY_COMPARE(page->lastPageEdit->value(), 20);
        page->pictureQualityList->setCurrentIndex(3);
        page->pictureFormatList->setCurrentIndex(0);
        bool closeTried = false;
        // The window is closed once, when the second page reaches the progress bar; closeTried
        // keeps later values from closing it again.
        connect(form->progressBar(), &QProgressBar::valueChanged, this, [&](int value) {
            if (value >= 2 && !closeTried) {
                closeTried = true;
                form->close();
            }
        });
        // The checks that follow assume the click runs the whole job, including the close and its
        // question, before it returns.
        page->toImagesButton->click();

        // Exactly one question is asked, whatever the answer.
        QCOMPARE(m_notices.questions, QStringList{QStringLiteral("正在处理…，是否停止并退出？")});
        const qsizetype pictures = QDir(folder).entryList(QDir::Files).size();
        if (stop) {
            QTRY_VERIFY(!form->isVisible());
            // Yes stops the job partway: at least the two pages done before the close, never all
            // twenty.
            QVERIFY2(pictures >= 2 && pictures < 20, qPrintable(QString::number(pictures)));
            QCOMPARE(m_notices.notices.size(), 1);
            // The count is the second space-separated field, so 已完成 7 / 20 页，已取消 gives 7.
            const qsizetype counted = m_notices.notices.first().section(u' ', 1, 1).toInt();
            QCOMPARE(m_notices.notices.first(), QStringLiteral("已完成 %1 / 20 页，已取消").arg(counted));
            // The pictures on disk may run ahead of the pages counted by at most two.
            QVERIFY(counted <= pictures && pictures <= counted + 2);
        } else {
            // No lets the job go on: after a short wait the window is still open and all twenty
            // pictures are written.
            QTest::qWait(50);
            QVERIFY(form->isVisible());
            QCOMPARE(pictures, 20);
        }
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
