// The batch find and replace as the Word batch page runs it (replaceButton): the two balloons
// in both languages, the keyword-count notice that starts nothing, a run over a folder with a
// damaged document (the status bar's progress, the output folder and the log opened, one closing
// notice naming the failed document), a cancelled run, and an error that ends the job.

#include "docxwriter.h"
#include "runservices.h"
#include "widgets/glyphbutton.h"
#include "wordbatchpage/wordbatchpage.h"

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

using DocxWriter::plain;

// Each test gets a fresh RunServices and WordBatchPage from init() and drops them in cleanup().
// The temporary root, with every folder made in it, lasts for the whole test run.
class TestWordReplaceRun : public QObject
{
    Q_OBJECT

private:
    // Makes the folder under the temporary root, creating any parents. Returns an empty string if
    // mkpath fails.
    QString newFolder(const QString &name);

    // Holds every folder and settings file the tests create.
    QTemporaryDir m_root;
    std::unique_ptr<RunServices> m_services;
    // Built over *m_services, so it has to be destroyed before the services are.
    std::unique_ptr<WordBatchPage> m_page;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingInputs_data();
    void missingInputs();
    void unequalCounts();
    void runOverFolder();
    void cancelKeepsTheDocumentsDone();
    void missingFolder();
};

QString TestWordReplaceRun::newFolder(const QString &name)
{
    const QString folder = m_root.filePath(name);
    return QDir().mkpath(folder) ? folder : QString();
}

void TestWordReplaceRun::initTestCase()
{
    // Every folder and settings file sits under m_root, so no test can run without it.
    QVERIFY(m_root.isValid());
}

void TestWordReplaceRun::init()
{
    // A settings file per test, kept inside the root. The tests later read RunServices members:
    // captured notices, busyCalls and recordingShell.opened.
    m_services = std::make_unique<RunServices>(m_root.filePath(QStringLiteral("setup.ini")));
    // Both start hidden, so the checks after a run show they are hidden again once it has
    // finished.
    m_services->gauge.hide();
    m_services->activity.hide();
    m_page = std::make_unique<WordBatchPage>(*m_services);
    m_page->show();
    m_page->activateWindow();
    // Waiting for activation lets clicks and the focus check in missingInputs reach the page.
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
}

void TestWordReplaceRun::cleanup()
{
    // The page goes first, because it was built over the services.
    m_page.reset();
    m_services.reset();
}

void TestWordReplaceRun::missingInputs_data()
{
    // folder empty picks the missing-folder case, and "/tmp" with an empty keyword picks the
    // missing-keyword case. control is the object name the balloon must point at.
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("folder, Chinese") << true << QString() << QStringLiteral("scGPGlyphButton2") << QStringLiteral("提示")
                                     << QStringLiteral("请选择Word所在的文件夹。");
    QTest::newRow("folder, English") << false << QString() << QStringLiteral("scGPGlyphButton2") << QStringLiteral("Prompt")
                                     << QStringLiteral("Please select the folder where the word are located.");
    QTest::newRow("keywords, Chinese") << true << QStringLiteral("/tmp") << QStringLiteral("scEdit14") << QStringLiteral("提示")
                                       << QStringLiteral("请输入要查找的关键字。");
    QTest::newRow("keywords, English") << false << QStringLiteral("/tmp") << QStringLiteral("scEdit14") << QStringLiteral("prompt")
                                       << QStringLiteral("Please enter the keyword you want to query.");
}

void TestWordReplaceRun::missingInputs()
{
    QFETCH(bool, chinese);
    QFETCH(QString, folder);
    QFETCH(QString, control);
    QFETCH(QString, title);
    QFETCH(QString, text);
    m_services->chinese = chinese;
    m_page->replaceFolderEdit->setText(folder);
    // The replacement is filled in and the keyword left empty. In the folder rows both inputs are
    // missing, yet the expected balloon is the folder one, so the folder is checked first.
    m_page->findTextEdit->clear();
    m_page->replaceTextEdit->setText(QStringLiteral("X"));
    // Focus is moved elsewhere first, so the later hasFocus check shows that the click itself
    // moved focus to the keyword field.
    m_page->documentPathEdit->setFocus();
    QTest::mouseClick(m_page->replaceButton, Qt::LeftButton);

    verifyInputBalloon(m_services->captured, control, title, text);
    // A failed QVERIFY inside a helper returns only from that helper, so this check stops the test
    // before further checks are made on top of a failure.
    if (QTest::currentTestFailed())
        return;
    // Only the balloon appears: no notice and no busy call, so no job was started.
    QVERIFY(m_services->captured.notices.isEmpty());
    QVERIFY(m_services->busyCalls.isEmpty());
    if (control == QLatin1String("scEdit14"))
        QVERIFY(m_page->findTextEdit->hasFocus());
}

void TestWordReplaceRun::unequalCounts()
{
    m_services->chinese = false;
    const QString folder = newFolder(QStringLiteral("不一致"));
    DocxWriter::Section section;
    section.body = {plain(QStringLiteral("甲乙"))};
    QVERIFY(DocxWriter::write(QDir(folder).filePath(QStringLiteral("a.docx")), {section}));
    m_page->replaceFolderEdit->setText(folder);
    // Two keywords split by "|" against one replacement, a count of 2 against 1, which produces
    // the notice instead of a run.
    m_page->findTextEdit->setText(QStringLiteral("甲|乙"));
    m_page->replaceTextEdit->setText(QStringLiteral("丙"));
    QTest::mouseClick(m_page->replaceButton, Qt::LeftButton);

    QCOMPARE(m_services->captured.notices, QStringList{QStringLiteral("查找和替换关键字的数量不一致，请检查输入。")});
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    // The folder still holds only its source document, so no output folder was made.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("a.docx")});
}

void TestWordReplaceRun::runOverFolder()
{
    // The English interface: the job's texts stay Chinese all the same.
    m_services->chinese = false;
    // The space in the name also appears in the output folder prefix matched below.
    const QString folder = newFolder(QStringLiteral("投标 文件"));
    for (const QString &name : {QStringLiteral("商务标.docx"), QStringLiteral("技术标.docx")}) {
        DocxWriter::Section section;
        section.body = {plain(QStringLiteral("滨江新区管廊工程"))};
        section.header = plain(QStringLiteral("滨江新区"));
        QVERIFY(DocxWriter::write(QDir(folder).filePath(name), {section}));
    }
    // A .docx holding only a few bytes, so it cannot be read as a package. The run must name it in
    // the closing notice and still process the other two documents.
    QFile damaged(QDir(folder).filePath(QStringLiteral("资格审查.docx")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("PK\x03\x04 a package cut short");
    damaged.close();

    m_page->replaceFolderEdit->setText(folder);
    m_page->findTextEdit->setText(QStringLiteral("滨江新区"));
    m_page->replaceTextEdit->setText(QStringLiteral("江北新区"));
    QList<int> values;
    QList<bool> shownWhileRunning;
    // The documents are worked on off the window's thread, which shows the latest count as it
    // comes (how the window goes on meanwhile is JobRun's test).
    QObject scope; // the connection goes with the locals it writes to
    connect(&m_services->gauge, &QProgressBar::valueChanged, &scope, [&](int value) {
        values.append(value);
        // Records, at each count, whether the gauge was visible and the replace button disabled.
        shownWhileRunning.append(m_services->gauge.isVisibleTo(nullptr) && !m_page->replaceButton->isEnabled());
    });
    QTest::mouseClick(m_page->replaceButton, Qt::LeftButton);

    QVERIFY(!values.isEmpty());
    // Three documents are in the folder, the damaged one included, so the last count is 3.
    QCOMPARE(values.last(), 3);
    // The counts never go down.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(!shownWhileRunning.contains(false));
    // The busy state was set once and cleared once, in that order.
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QVERIFY(m_page->replaceButton->isEnabled());
    QVERIFY(m_services->gauge.isHidden());
    QVERIFY(m_services->activity.isHidden());

    // Exactly one output folder, named after the source folder followed by an underscore.
    const QStringList outputs = QDir(folder).entryList({QStringLiteral("投标 文件_*")}, QDir::Dirs);
    QCOMPARE(outputs.size(), 1);
    const QString output = QDir(folder).filePath(outputs.first());
    const QString log = QDir(output).filePath(QStringLiteral("Log.txt"));
    // The output folder is opened first, then its log.
    QCOMPARE(m_services->recordingShell.opened, (QList<QUrl>{QUrl::fromLocalFile(output), QUrl::fromLocalFile(log)}));
    // The failed document is given by its absolute path, and the notice text is Chinese under the
    // English interface.
    QCOMPARE(m_services->captured.notices,
             QStringList{QStringLiteral("替换完成！\n\n处理失败 1 个文件:\n1. %1：文件已损坏或不是Word文档")
                             .arg(QDir(folder).absoluteFilePath(QStringLiteral("资格审查.docx")))});
    for (const QString &name : {QStringLiteral("商务标.docx"), QStringLiteral("技术标.docx")}) {
        const DocxWriter::Texts texts = DocxWriter::read(QDir(output).filePath(name));
        // In each copy, both the body and the header have been replaced.
        QCOMPARE(texts.body.first(), QStringLiteral("江北新区管廊工程"));
        QCOMPARE(texts.headers, QStringList{QStringLiteral("江北新区")});
    }
}

// Cancel during the batch: the documents counted as done are in the output folder, whole; the
// log lists them and says the rest were not tried; the notice counts the documents.
void TestWordReplaceRun::cancelKeepsTheDocumentsDone()
{
    m_services->chinese = true;
    const QString folder = newFolder(QStringLiteral("大批"));
    // Forty documents of 1500 paragraphs each keep the batch running long enough for a cancel at
    // the first count to leave some of them undone.
    constexpr int kDocuments = 40;
    DocxWriter::Section section;
    for (int paragraph = 0; paragraph < 1500; ++paragraph)
        section.body.append(plain(QStringLiteral("滨江新区管廊工程第%1段").arg(paragraph)));
    for (int document = 1; document <= kDocuments; ++document)
        QVERIFY(DocxWriter::write(QDir(folder).filePath(QStringLiteral("标书%1.docx").arg(document, 2, 10, QLatin1Char('0'))), {section}));
    m_page->replaceFolderEdit->setText(folder);
    m_page->findTextEdit->setText(QStringLiteral("滨江新区"));
    m_page->replaceTextEdit->setText(QStringLiteral("江北新区"));
    // Clicks cancel at the first count of 1 or more. The isEnabled check stops a second click once
    // cancel has been disabled.
    connect(&m_services->gauge, &QProgressBar::valueChanged, this, [&](int value) {
        if (value >= 1 && m_services->cancel.isEnabled())
            m_services->cancel.click();
    });
    QTest::mouseClick(m_page->replaceButton, Qt::LeftButton);

    const QStringList outputs = QDir(folder).entryList({QStringLiteral("大批_*")}, QDir::Dirs);
    QCOMPARE(outputs.size(), 1);
    const QDir output(QDir(folder).filePath(outputs.first()));
    QStringList done = output.entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name);
    // At least one document finished and fewer than all 40. The failure message lists the names
    // that were found.
    QVERIFY2(!done.isEmpty() && done.size() < kDocuments, qPrintable(done.join(u' ')));
    // Nothing else in the folder but the log: no copy half written.
    QCOMPARE(output.entryList(QDir::Files | QDir::Hidden).size(), done.size() + 1);
    for (const QString &name : std::as_const(done))
        QCOMPARE(DocxWriter::read(output.filePath(name)).body.last(), QStringLiteral("江北新区管廊工程第1499段"));
    QCOMPARE(m_services->captured.notices,
             QStringList{QStringLiteral("已完成 %1 / %2 个文件，已取消").arg(done.size()).arg(kDocuments)});
    QFile log(output.filePath(QStringLiteral("Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    // The log's opening line gives the total and the number of documents processed.
    QVERIFY2(logText.startsWith(QStringLiteral("共 %1 个文件，查找替换了 %2 个文件").arg(kDocuments).arg(done.size())), qPrintable(logText));
    // For example, with 12 done, the log reads that the other 28 were not processed.
    QVERIFY2(logText.contains(QStringLiteral("已取消：其余 %1 个文件未处理").arg(kDocuments - done.size())), qPrintable(logText));
    QVERIFY(m_services->cancel.isHidden());
    QVERIFY(m_page->replaceButton->isEnabled());
}

void TestWordReplaceRun::missingFolder()
{
    m_services->chinese = true;
    // This folder is never created.
    const QString folder = m_root.filePath(QStringLiteral("没有这个文件夹"));
    m_page->replaceFolderEdit->setText(folder);
    m_page->findTextEdit->setText(QStringLiteral("甲"));
    // An empty replacement still lets the job start, as the busy calls below show.
    m_page->replaceTextEdit->clear();
    QTest::mouseClick(m_page->replaceButton, Qt::LeftButton);

    QCOMPARE(m_services->captured.notices.size(), 1);
    QVERIFY2(m_services->captured.notices.first().startsWith(QStringLiteral("发生错误：")), qPrintable(m_services->captured.notices.first()));
    QVERIFY(m_services->captured.notices.first().contains(folder));
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(m_page->replaceButton->isEnabled());
    // The busy state is still set and then cleared when the job ends in an error.
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    // The failed run does not create the missing folder.
    QVERIFY(!QFileInfo::exists(folder));
}

QTEST_MAIN(TestWordReplaceRun)
#include "tst_wordreplacerun.moc"
