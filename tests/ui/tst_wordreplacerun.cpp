// The batch find and replace as the Word batch page runs it (replaceButton): the two balloons
// in both languages, the keyword-count notice that starts nothing, a run over a folder with a
// damaged document (the status bar's progress per document, the window kept painting, the output
// folder and the log opened, one closing notice naming the failed document), and an error that
// ends the job.

#include "docxwriter.h"
#include "runservices.h"
#include "widgets/glyphbutton.h"
#include "wordbatchpage/wordbatchpage.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using DocxWriter::plain;

class TestWordReplaceRun : public QObject
{
    Q_OBJECT

private:
    QString newFolder(const QString &name);

    QTemporaryDir m_root;
    std::unique_ptr<RunServices> m_services;
    std::unique_ptr<WordBatchPage> m_page;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingInputs_data();
    void missingInputs();
    void unequalCounts();
    void runOverFolder();
    void missingFolder();
};

QString TestWordReplaceRun::newFolder(const QString &name)
{
    const QString folder = m_root.filePath(name);
    return QDir().mkpath(folder) ? folder : QString();
}

void TestWordReplaceRun::initTestCase()
{
    QVERIFY(m_root.isValid());
}

void TestWordReplaceRun::init()
{
    m_services = std::make_unique<RunServices>(m_root.filePath(QStringLiteral("setup.ini")));
    m_services->gauge.hide();
    m_services->activity.hide();
    m_page = std::make_unique<WordBatchPage>(*m_services);
    m_page->show();
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
}

void TestWordReplaceRun::cleanup()
{
    m_page.reset();
    m_services.reset();
}

void TestWordReplaceRun::missingInputs_data()
{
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
    m_page->findTextEdit->clear();
    m_page->replaceTextEdit->setText(QStringLiteral("X"));
    m_page->documentPathEdit->setFocus();
    QTest::mouseClick(m_page->replaceButton, Qt::LeftButton);

    verifyInputBalloon(m_services->captured, control, title, text);
    if (QTest::currentTestFailed())
        return;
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
    m_page->findTextEdit->setText(QStringLiteral("甲|乙"));
    m_page->replaceTextEdit->setText(QStringLiteral("丙"));
    QTest::mouseClick(m_page->replaceButton, Qt::LeftButton);

    QCOMPARE(m_services->captured.notices, QStringList{QStringLiteral("查找和替换关键字的数量不一致，请检查输入。")});
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("a.docx")});
}

void TestWordReplaceRun::runOverFolder()
{
    // The English interface: the job's texts stay Chinese all the same.
    m_services->chinese = false;
    const QString folder = newFolder(QStringLiteral("投标 文件"));
    for (const QString &name : {QStringLiteral("商务标.docx"), QStringLiteral("技术标.docx")}) {
        DocxWriter::Section section;
        section.body = {plain(QStringLiteral("滨江新区管廊工程"))};
        section.header = plain(QStringLiteral("滨江新区"));
        QVERIFY(DocxWriter::write(QDir(folder).filePath(name), {section}));
    }
    QFile damaged(QDir(folder).filePath(QStringLiteral("资格审查.docx")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("PK\x03\x04 a package cut short");
    damaged.close();

    m_page->replaceFolderEdit->setText(folder);
    m_page->findTextEdit->setText(QStringLiteral("滨江新区"));
    m_page->replaceTextEdit->setText(QStringLiteral("江北新区"));
    QList<int> values;
    QList<bool> shownWhileRunning;
    // The window keeps painting while the job runs: the event loop gets its turn after every
    // document, so what is posted at one step is done before the next.
    QList<int> turns;
    connect(&m_services->gauge, &QProgressBar::valueChanged, this, [&](int value) {
        values.append(value);
        shownWhileRunning.append(m_services->gauge.isVisibleTo(nullptr) && !m_page->replaceButton->isEnabled());
        QTimer::singleShot(0, this, [&turns, &values] { turns.append(values.last()); });
    });
    QTest::mouseClick(m_page->replaceButton, Qt::LeftButton);

    QCOMPARE(turns, (QList<int>{0, 1, 2, 3}));
    QCOMPARE(values, (QList<int>{0, 1, 2, 3}));
    QCOMPARE(shownWhileRunning, (QList<bool>{true, true, true, true}));
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QVERIFY(m_page->replaceButton->isEnabled());
    QVERIFY(m_services->gauge.isHidden());
    QVERIFY(m_services->activity.isHidden());

    const QStringList outputs = QDir(folder).entryList({QStringLiteral("投标 文件_*")}, QDir::Dirs);
    QCOMPARE(outputs.size(), 1);
    const QString output = QDir(folder).filePath(outputs.first());
    const QString log = QDir(output).filePath(QStringLiteral("Log.txt"));
    QCOMPARE(m_services->recordingShell.opened, (QList<QUrl>{QUrl::fromLocalFile(output), QUrl::fromLocalFile(log)}));
    QCOMPARE(m_services->captured.notices,
             QStringList{QStringLiteral("替换完成！\n\n处理失败 1 个文件:\n1. %1：文件已损坏或不是Word文档")
                             .arg(QDir(folder).absoluteFilePath(QStringLiteral("资格审查.docx")))});
    for (const QString &name : {QStringLiteral("商务标.docx"), QStringLiteral("技术标.docx")}) {
        const DocxWriter::Texts texts = DocxWriter::read(QDir(output).filePath(name));
        QCOMPARE(texts.body.first(), QStringLiteral("江北新区管廊工程"));
        QCOMPARE(texts.headers, QStringList{QStringLiteral("江北新区")});
    }
}

void TestWordReplaceRun::missingFolder()
{
    m_services->chinese = true;
    const QString folder = m_root.filePath(QStringLiteral("没有这个文件夹"));
    m_page->replaceFolderEdit->setText(folder);
    m_page->findTextEdit->setText(QStringLiteral("甲"));
    m_page->replaceTextEdit->clear();
    QTest::mouseClick(m_page->replaceButton, Qt::LeftButton);

    QCOMPARE(m_services->captured.notices.size(), 1);
    QVERIFY2(m_services->captured.notices.first().startsWith(QStringLiteral("发生错误：")), qPrintable(m_services->captured.notices.first()));
    QVERIFY(m_services->captured.notices.first().contains(folder));
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(m_page->replaceButton->isEnabled());
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QVERIFY(!QFileInfo::exists(folder));
}

QTEST_MAIN(TestWordReplaceRun)
#include "tst_wordreplacerun.moc"
