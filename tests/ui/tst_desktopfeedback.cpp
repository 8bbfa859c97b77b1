// What the window does for the user around the desktop: Qt's own dialogs and the colour names
// in the interface language, choosers that open where the user works, and a notice naming the
// result when the desktop cannot open it.

#include "capturingnotices.h"

#include "inifile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/uilanguage.h"
#include "pagekit/filedialogs.h"
#include "shell.h"
#include "widgets/colorbox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Qt's own text for the file dialog's folder box, as the user reads it now.
QString lookInText()
{
    // This is read through Qt's translator, so it gives the Chinese catalogue's text while that is
    // active and the English source text otherwise.
    return QCoreApplication::translate("QFileDialog", "Look in:");
}

// A fresh button box takes its Cancel text from Qt's translations when it is built, so the result
// follows the language active at the call.
QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

// The folder the next modal file dialog shows; the dialog is cancelled at once.
QString folderOfNextDialog(const std::function<void()> &open)
{
    QString shown;
    // A zero-delay timer fires only once an event loop runs, which here is the modal dialog's own
    // loop started inside open(). There the dialog's folder is read and the dialog rejected, so
    // open() returns. If no QFileDialog is modal at that moment, shown stays empty.
    QTimer::singleShot(0, [&shown] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog) {
            shown = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    open();
    return shown;
}

} // namespace

class TestDesktopFeedback : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Qt's own Chinese texts come from this catalogue file, and the language tests below rely
        // on it; its path is printed if it is missing.
        QVERIFY2(QFile::exists(UiLanguage::QtChineseCatalogue()), qPrintable(UiLanguage::QtChineseCatalogue()));
    }

    void qtsOwnTextsFollowTheLanguage()
    {
        UiLanguage::activate(UiLanguage::kChinese);
        // The Chinese folder label is only checked to differ from the English one, while Cancel is
        // compared exactly.
        QVERIFY2(lookInText() != QStringLiteral("Look in:"), qPrintable(lookInText()));
        QCOMPARE(cancelText(), QStringLiteral("取消"));

        UiLanguage::activate(UiLanguage::kEnglish);
        QCOMPARE(lookInText(), QStringLiteral("Look in:"));
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));

        // Ends in Chinese so the tests that follow start from it.
        UiLanguage::activate(UiLanguage::kChinese);
        QCOMPARE(cancelText(), QStringLiteral("取消"));
    }

    void colourNamesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("chinese");
        // One row each for a standard colour, a system colour and the custom entry; each is
        // selected by its English name.
        QTest::newRow("standard") << QStringLiteral("Black") << QStringLiteral("黑色");
        QTest::newRow("system") << QStringLiteral("3D Light") << QStringLiteral("三维亮色");
        QTest::newRow("custom") << QStringLiteral("Custom...") << QStringLiteral("自定义...");
    }

    void colourNamesFollowTheLanguage()
    {
        QFETCH(QString, name);
        QFETCH(QString, chinese);
        UiLanguage::activate(UiLanguage::kChinese);
        ColorBox box;
        QVERIFY(box.selectByName(name));
        const QColor colour = box.selectedColor();
        QCOMPARE(box.currentText(), chinese);

        UiLanguage::activate(UiLanguage::kEnglish);
        QCOMPARE(box.currentText(), name);
        // selectedName stays the English name in either language, and the selected colour does not
        // change when only the language does.
        QCOMPARE(box.selectedName(), name);
        QCOMPARE(box.selectedColor(), colour);

        UiLanguage::activate(UiLanguage::kChinese);
        QCOMPARE(box.currentText(), chinese);
        QCOMPARE(box.selectedName(), name);
    }

    void everyColourHasAChineseName()
    {
        UiLanguage::activate(UiLanguage::kChinese);
        ColorBox box;
        for (int i = 0; i < box.count(); ++i) {
            const QString shown = box.itemText(i);
            // Any Latin letter in an item's text means that item has no Chinese name; the
            // offending text is printed.
            QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(shown));
        }
    }

    void choosersOpenWhereTheUserWorks()
    {
        // The settings are read back later through a new IniFile on the same path, which shows
        // that remembered folders reach the file and not just memory.
        const QString settingsPath = m_dir.filePath(QStringLiteral("setup.ini"));
        IniFile settings(settingsPath);
        QtFileDialogs dialogs;
        dialogs.rememberFoldersIn(&settings);
        // The space and the non-ASCII characters in the folder name check that paths pass through
        // unchanged.
        const QString work = m_dir.filePath(QStringLiteral("投标 文件"));
        const QString other = m_dir.filePath(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(work) && QDir().mkpath(other));
        // bid.pdf is never created, so the second case opens the folder of a file that does not
        // exist.
        const QString pdf = work + QStringLiteral("/bid.pdf");

        // Nothing chosen yet and nothing remembered: the home folder.
        QCOMPARE(folderOfNextDialog([&] {
                     // The second argument, here scEdit9, is the chooser's key; remembered folders
                     // are stored per key in the Folders section of the settings file.
                     dialogs.startNextAt(QString(), QStringLiteral("scEdit9"));
                     dialogs.openFile(nullptr, QStringLiteral("PDF|*.PDF"));
                 }),
                 QDir::homePath());
        // The folder of the field's file, even when the file itself is gone.
        QCOMPARE(folderOfNextDialog([&] {
                     dialogs.startNextAt(pdf, QStringLiteral("scEdit9"));
                     dialogs.openFile(nullptr, QStringLiteral("PDF|*.PDF"));
                 }),
                 QDir(work).absolutePath());
        // A field holding a folder opens that folder.
        QCOMPARE(folderOfNextDialog([&] {
                     dialogs.startNextAt(other, QStringLiteral("scEdit10"));
                     dialogs.pickFolder(nullptr);
                 }),
                 QDir(other).absolutePath());

        // An empty field: the folder this chooser last used, kept in the settings file.
        dialogs.remember(QStringLiteral("scEdit9"), pdf);
        QCOMPARE(IniFile(settingsPath).readString(QStringLiteral("Folders"), QStringLiteral("scEdit9")),
                 QDir(work).absolutePath());
        // startFolder gives the starting folder directly, so the remaining cases need no dialog.
        QCOMPARE(dialogs.startFolder(QString(), QStringLiteral("scEdit9")), QDir(work).absolutePath());
        // ... not another chooser's.
        QCOMPARE(dialogs.startFolder(QString(), QStringLiteral("scEdit12")), QDir::homePath());
        // A remembered folder that is gone falls back to home.
        QVERIFY(QDir(work).removeRecursively());
        // The folder was remembered, but once it no longer exists the home folder is used instead.
        QCOMPARE(dialogs.startFolder(QString(), QStringLiteral("scEdit9")), QDir::homePath());
    }

    void failedOpeningIsANoticeNamingTheResult_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("Chinese") << true;
        QTest::newRow("English") << false;
    }

    void failedOpeningIsANoticeNamingTheResult()
    {
        QFETCH(bool, chinese);
        IniFile settings(m_dir.filePath(chinese ? QStringLiteral("zh.ini") : QStringLiteral("en.ini")));
        // Language 2 is written before the window is built, and IsChineseUi below confirms that
        // the window read it as English.
        if (!chinese)
            settings.writeString(QStringLiteral("Language"), QStringLiteral("Default"), QStringLiteral("2"));
        bool desktopAnswers = false;
        // The callable stands in for the desktop: its return value says whether opening the URL
        // succeeded, and desktopAnswers switches that during the test.
        DesktopShell shell([&desktopAnswers](const QUrl &) { return desktopAnswers; });
        CapturingNotices notices;
        auto form = std::make_unique<MainWindow>(settings, notices, shell);
        form->show();
        QCOMPARE(form->IsChineseUi(), chinese);

        const QString folder = m_dir.filePath(QStringLiteral("结果"));
        shell.exploreFolder(folder);
        // One failure gives one notice holding the full folder path; only the Chinese row must
        // carry the Chinese phrase.
        QCOMPARE(notices.notices.size(), 1);
        QVERIFY2(notices.notices.first().contains(folder), qPrintable(notices.notices.first()));
        QCOMPARE(notices.notices.first().contains(QStringLiteral("无法自动打开")), chinese);

        desktopAnswers = true;
        shell.exploreFolder(folder);
        // A successful open adds no notice, so the count stays at 1.
        QCOMPARE(notices.notices.size(), 1);

        // Once the window is gone, failures are silent again instead of reaching a dead window.
        form.reset();
        desktopAnswers = false;
        shell.exploreFolder(folder);
        QCOMPARE(notices.notices.size(), 1);
        // Leaves the language Chinese for later tests, whichever row ran.
        UiLanguage::activate(UiLanguage::kChinese);
    }

    void resultAndItsFolderFailAtMostOnce_data()
    {
        QTest::addColumn<bool>("folderOpens");
        QTest::addColumn<bool>("fileOpens");
        QTest::addColumn<QString>("named"); // what the one failure names; empty: none
        QTest::newRow("both open") << true << true << QString();
        QTest::newRow("neither opens") << false << false << QStringLiteral("file");
        QTest::newRow("no viewer for the file") << true << false << QStringLiteral("file");
        QTest::newRow("no file manager") << false << true << QStringLiteral("folder");
    }

    void resultAndItsFolderFailAtMostOnce()
    {
        QFETCH(bool, folderOpens);
        QFETCH(bool, fileOpens);
        QFETCH(QString, named);
        const QString folder = m_dir.filePath(QStringLiteral("结果"));
        const QString file = folder + QStringLiteral("/bid_20261216_101010.pdf");
        QList<QUrl> asked;
        DesktopShell shell([&](const QUrl &url) {
            asked.append(url);
            // The desktop tells the two requests apart by path: the folder gets folderOpens and
            // anything else gets fileOpens.
            return url.toLocalFile() == folder ? folderOpens : fileOpens;
        });
        QList<QUrl> failures;
        shell.setFailureHandler([&failures](const QUrl &url) { failures.append(url); });
        shell.showResult(folder, file);
        // In every row the folder is asked first and the file second, even when the folder fails.
        QCOMPARE(asked, (QList<QUrl>{QUrl::fromLocalFile(folder), QUrl::fromLocalFile(file)}));
        QList<QUrl> expected;
        if (!named.isEmpty())
            expected.append(QUrl::fromLocalFile(named == QLatin1String("file") ? file : folder));
        // At most one failure reaches the handler. It names the file whenever the file fails, and
        // names the folder only when the folder alone fails.
        QCOMPARE(failures, expected);
    }
};

QTEST_MAIN(TestDesktopFeedback)
#include "tst_desktopfeedback.moc"
