// The Word batch page's document tools as the window runs them, against a real LibreOffice that
// this program starts headless once: the input checks in both languages, the notice when no
// office can be reached (with its trailing blank where the tools have one), the indicators and
// the outcome of each tool, the document left open and unsaved with the change in it, and a
// failure that puts the window back as it was.

#include "connectwordprocessor.h"
#include "joberror.h"
#include "jobs/joberrortext.h"
#include "libreofficeprocess.h"
#include "mainwindow/uilanguage.h"
#include "officeabsent.h"
#include "officedocumentcopy.h"
#include "runservices.h"
#include "widgets/glyphbutton.h"
#include "wordbatchpage/wordbatchpage.h"
#include "wordfixtures.h"
#include "wordtoolfixtures.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using namespace WordToolFixtures;
using WordFixtures::fileBytes;

class TestWordDocumentToolsRun : public QObject
{
    Q_OBJECT

private:
    // Every file a test writes goes into m_folder, which lives for the whole run, so files from
    // earlier tests stay beside later ones; names carry the row (tool or maximum) where data rows
    // would otherwise share a file.
    QString path(const QString &name) const { return m_folder.filePath(name); }
    // Finds a tool button by its object name; callers click the result unchecked, so each name
    // passed in must match a GlyphButton under the page.
    GlyphButton *button(const QString &name) const { return m_page->findChild<GlyphButton *>(name); }
    // The document as the office holds it now, saved as a copy through a connection that shows
    // documents (and so finds the one the page left open instead of loading the file again).

    QTemporaryDir m_folder;
    // HOME is pointed here for the whole run, so the office profile is created inside this folder
    // and not in the user's home.
    QTemporaryDir m_home;
    // The one profile folder shared by the headless office started in initTestCase and by the
    // page's own connections; sharing it is what lets the page reach that same office.
    QString m_profile;
    // Started once in initTestCase and kept until cleanupTestCase, so every test talks to the same
    // running office and sees the documents earlier tests left open.
    std::unique_ptr<Word::WordProcessor> m_office;
    // Rebuilt for each test in init; it records the notices, errors, balloons, busy calls and
    // gauge state that the tests read back.
    std::unique_ptr<RunServices> m_services;
    // Built from *m_services, so it must go before m_services does; cleanup resets it first.
    std::unique_ptr<WordBatchPage> m_page;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void inputChecks_data();
    void inputChecks();
    void noOfficeReached_data();
    void noOfficeReached();
    void renumber();
    void watermark();
    void deletePictures_data();
    void deletePictures();
    void failureRestoresWindow_data();
    void failureRestoresWindow();
};

void TestWordDocumentToolsRun::initTestCase()
{
    // As both executables do: an office that goes away mid-request must fail the job, not end
    // this process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    QVERIFY(m_folder.isValid());
    QVERIFY(m_home.isValid());
    // HOME and XDG_DATA_HOME must be set before defaultProfileFolder is asked, because the check
    // below requires the profile path to start with the temporary home.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    m_profile = Word::LibreOfficeProcess::defaultProfileFolder();
    QVERIFY2(m_profile.startsWith(m_home.path()), qPrintable(m_profile));
    Word::ConnectOptions options;
    // Headless: the office is started here with no window, and the page later attaches to it
    // through the same profile.
    options.visible = false;
    options.profileFolder = m_profile;
    m_office = Word::ConnectWordProcessor(options);
}

void TestWordDocumentToolsRun::init()
{
    // A fresh settings file path per test; the same name is reused, but RunServices is rebuilt
    // each time.
    m_services = std::make_unique<RunServices>(path(QStringLiteral("setup.ini")));
    m_page = std::make_unique<WordBatchPage>(*m_services);
    // The page attaches to the office started above and leaves its documents open there, as it
    // does with the office it shows on a desktop.
    m_page->wordOffice.visible = true;
    m_page->wordOffice.profileFolder = m_profile;
    m_page->show();
}

void TestWordDocumentToolsRun::cleanup()
{
    // Page first, because it was constructed over the services object.
    m_page.reset();
    m_services.reset();
}

void TestWordDocumentToolsRun::cleanupTestCase()
{
    m_office.reset();
}

void TestWordDocumentToolsRun::inputChecks_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // Six rows: each of the three tools, in each language, clicked with the document path left
    // empty, must point its balloon at scGPGlyphButton1.
    for (const char *tool : {"scGPGlyphButton7", "scGPGlyphButton21", "scGPGlyphButton8"}) {
        QTest::addRow("%s, no document, Chinese", tool) << QString::fromLatin1(tool) << true << false
                                                        << QStringLiteral("scGPGlyphButton1") << QStringLiteral("请选择WORD文档。");
        QTest::addRow("%s, no document, English", tool) << QString::fromLatin1(tool) << false << false
                                                        << QStringLiteral("scGPGlyphButton1") << QStringLiteral("Please select a WORD document.");
    }
    // The watermark tool alone also needs its text: with a document given and scEdit13 empty, the
    // balloon points at that field.
    QTest::newRow("watermark without text, Chinese") << QStringLiteral("scGPGlyphButton21") << true << true
                                                     << QStringLiteral("scEdit13") << QStringLiteral("请输入水印文字。");
    QTest::newRow("watermark without text, English") << QStringLiteral("scGPGlyphButton21") << false << true
                                                     << QStringLiteral("scEdit13") << QStringLiteral("Please enter watermark text.");
}

void TestWordDocumentToolsRun::inputChecks()
{
    QFETCH(QString, tool);
    QFETCH(bool, chinese);
    QFETCH(bool, withDocument);
    QFETCH(QString, control);
    QFETCH(QString, text);
    m_services->chinese = chinese;
    // A document that would be changed if the check let the tool run.
    const QString document = path(QStringLiteral("untouched.docx"));
    QVERIFY(writeSectionedDocx(document));
    const QByteArray before = fileBytes(document);
    if (withDocument)
        m_page->documentPathEdit->setText(document);
    // With withDocument false the path edit stays empty; with it true only the watermark text is
    // missing.
    button(tool)->click();

    // verifyInputBalloon is a helper, so a failed check inside it returns only from the helper;
    // the test must stop here itself.
    verifyInputBalloon(m_services->captured, control, chinese ? QStringLiteral("提示") : QStringLiteral("Prompt"), text);
    if (QTest::currentTestFailed())
        return;
    // Beyond the balloon: nothing else shown, no busy indicator started, and the document is
    // byte-for-byte unchanged.
    QVERIFY(m_services->captured.nothingShown());
    QVERIFY(m_services->busyCalls.isEmpty());
    QCOMPARE(fileBytes(document), before);
}

void TestWordDocumentToolsRun::noOfficeReached_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("notice");
    // All three tools give the same Chinese notice; only the English first line differs between
    // tools.
    const QString chinese = QStringLiteral("创建word对象失败！\nLibreOffice Writer 没有安装或无法启动。请安装 libreoffice-writer "
                                           "软件包（sudo apt install libreoffice-writer）后再试。");
    const QString why = QStringLiteral("\nLibreOffice Writer is not installed or cannot start. Please install the package "
                                       "libreoffice-writer (sudo apt install libreoffice-writer) and try again.");
    QTest::newRow("renumber, Chinese") << QStringLiteral("scGPGlyphButton7") << true << chinese;
    // Renumber's English line ends at the "!", while watermark and delete keep a blank before the
    // line break.
    QTest::newRow("renumber, English") << QStringLiteral("scGPGlyphButton7") << false << QStringLiteral("Failed to create Word object!") + why;
    QTest::newRow("watermark, Chinese") << QStringLiteral("scGPGlyphButton21") << true << chinese;
    QTest::newRow("watermark, English") << QStringLiteral("scGPGlyphButton21") << false << QStringLiteral("Failed to create Word object! ") + why;
    QTest::newRow("delete, Chinese") << QStringLiteral("scGPGlyphButton8") << true << chinese;
    QTest::newRow("delete, English") << QStringLiteral("scGPGlyphButton8") << false << QStringLiteral("Failed to create Word object! ") + why;
}

// No office on the machine: the tool's own first line, then why and what to install.
void TestWordDocumentToolsRun::noOfficeReached()
{
    QFETCH(QString, tool);
    QFETCH(bool, chinese);
    QFETCH(QString, notice);
    if (!chinese)
        UiLanguage::activate(UiLanguage::kEnglish);
    m_services->chinese = chinese;
    // An empty profile folder, so the page cannot attach to the office started with m_profile; it
    // is removed when the function returns.
    QTemporaryDir profile;
    m_page->wordOffice.profileFolder = profile.path();
    m_page->documentPathEdit->setText(path(QStringLiteral("any.docx")));
    // Watermark text is filled so the watermark tool passes its input check and gets as far as
    // reaching the office.
    m_page->headerWatermarkEdit->setText(QStringLiteral("W"));
    {
        // Held only for the length of the click.
        const OfficeAbsent absent;
        button(tool)->click();
    }
    UiLanguage::activate(UiLanguage::kChinese);
    QCOMPARE(m_services->captured.notices, QStringList{notice});
    QVERIFY(m_services->captured.errors.isEmpty());
    // Neither the activity indicator nor the gauge may be left showing after the notice.
    QVERIFY(m_services->activity.isHidden());
    QVERIFY(m_services->gauge.isHidden());
}

void TestWordDocumentToolsRun::renumber()
{
    const QString document = path(QStringLiteral("renumber.docx"));
    QVERIFY(writeSectionedDocx(document));
    const QByteArray before = fileBytes(document);
    m_page->documentPathEdit->setText(document);
    button(QStringLiteral("scGPGlyphButton7"))->click();

    QVERIFY2(m_services->captured.errors.isEmpty(), qPrintable(m_services->captured.errors.join(QLatin1Char('\n'))));
    QCOMPARE(m_services->captured.notices,
             QStringList{QStringLiteral("页码重排完毕。如果有目录，需要更新目录页，并且要保存文档哦。")});
    // Neither busy indicator nor progress bar for this tool.
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_services->gauge.isHidden());
    // Left open, changed and unsaved.
    QCOMPARE(fileBytes(document), before);
    const QString copy = openDocumentCopy(m_profile, document, path(QStringLiteral("renumber-open.docx")));
    const QString pdf = copy + QStringLiteral(".pdf");
    // The copy is exported to PDF through the test's own connection so that page footers can be
    // read as text.
    m_office->open(copy)->saveAs(pdf);
    const QList<PdfPage> pages = pdfPages(pdf);
    // Eight pages in the sectioned fixture.
    QCOMPARE(pages.size(), 8);
    for (int i = 0; i < pages.size(); ++i) {
        QStringList footer;
        for (const PdfWord &word : pages.at(i).words) {
            // A word counts as footer when its box top lies below 80% of the page height, e.g.
            // past 673.6 on an 842-high page; each footer must be exactly its page number, so
            // numbering runs 1 to 8 across every section.
            if (word.box.top() > pages.at(i).size.height() * 0.8)
                footer.append(word.text);
        }
        QCOMPARE(footer, QStringList{QString::number(i + 1)});
    }

    // Run again in English: the document the office holds is renumbered once more.
    m_services->chinese = false;
    // Cleared so the compare sees only the second run's notice.
    m_services->captured.notices.clear();
    button(QStringLiteral("scGPGlyphButton7"))->click();
    QCOMPARE(m_services->captured.notices,
             QStringList{QStringLiteral("Page rearrangement completed. Check and remember to save the document")});
}

void TestWordDocumentToolsRun::watermark()
{
    const QString document = path(QStringLiteral("watermark.docx"));
    QVERIFY(writeSectionedDocx(document));
    const QByteArray before = fileBytes(document);
    m_services->chinese = false;
    m_page->documentPathEdit->setText(document);
    // Distinctive text that can be searched for in the header XML of the saved copy.
    m_page->headerWatermarkEdit->setText(QStringLiteral("COPY FOR TENDER 17"));
    QList<int> gaugeSteps;
    // Every value the gauge takes is recorded so the final step can be checked, not just its last
    // state.
    connect(&m_services->gauge, &QProgressBar::valueChanged, this, [&](int value) { gaugeSteps.append(value); });
    button(QStringLiteral("scGPGlyphButton21"))->click();

    QVERIFY2(m_services->captured.errors.isEmpty(), qPrintable(m_services->captured.errors.join(QLatin1Char('\n'))));
    QCOMPARE(m_services->captured.notices,
             QStringList{QStringLiteral("The watermark for the Word document has been added. Please verify.")});
    // The busy indicator is switched on once and off once, in that order.
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QCOMPARE(m_services->gauge.maximum(), 3);
    // The bar must reach its maximum of 3 before it is hidden.
    QCOMPARE(gaugeSteps.last(), 3);
    QVERIFY(m_services->gauge.isHidden());
    QCOMPARE(fileBytes(document), before);
    const QString copy = openDocumentCopy(m_profile, document, path(QStringLiteral("watermark-open.docx")));
    int boxes = 0;
    // Header parts 1 to 12 are read, and every one holding an anchored box must carry the Arial
    // font and the watermark text.
    for (int part = 1; part <= 12; ++part) {
        const QString xml = QString::fromUtf8(WordFixtures::zipEntry(copy, QStringLiteral("word/header%1.xml").arg(part)));
        boxes += static_cast<int>(xml.count(QLatin1String("<wp:anchor ")));
        if (xml.contains(QLatin1String("<wp:anchor ")))
            QVERIFY(xml.contains(QLatin1String("w:ascii=\"Arial\"")) && xml.contains(QLatin1String("COPY FOR TENDER 17")));
    }
    // At least three anchored boxes across all headers.
    QVERIFY(boxes >= 3);
}

void TestWordDocumentToolsRun::deletePictures_data()
{
    QTest::addColumn<bool>("withPictures");
    QTest::addColumn<int>("maximum");
    // Five drawing objects to delete sets the gauge maximum to 5; a document with none sets it to
    // 0.
    QTest::newRow("floating, inline and a text box") << true << 5;
    QTest::newRow("nothing to delete") << false << 0;
}

void TestWordDocumentToolsRun::deletePictures()
{
    QFETCH(bool, withPictures);
    QFETCH(int, maximum);
    const QString document = path(QStringLiteral("pictures-%1.docx").arg(maximum));
    // The first two content flags follow the row and the third stays false.
    QVERIFY(writePicturesDocx(document, PicturesContent{withPictures, withPictures, false}));
    const QByteArray before = fileBytes(document);
    m_page->documentPathEdit->setText(document);
    // A maximum the tool must set, so 0 is not just the bar's starting value.
    m_services->gauge.setRange(0, 99);
    button(QStringLiteral("scGPGlyphButton8"))->click();

    QVERIFY2(m_services->captured.errors.isEmpty(), qPrintable(m_services->captured.errors.join(QLatin1Char('\n'))));
    QCOMPARE(m_services->captured.notices, QStringList{QStringLiteral("文档中图片删除完毕，请核对哦。")});
    QCOMPARE(m_services->gauge.maximum(), maximum);
    QVERIFY(m_services->gauge.isHidden());
    QVERIFY(m_services->busyCalls.isEmpty());
    QCOMPARE(fileBytes(document), before);
    const QString copy = openDocumentCopy(m_profile, document, path(QStringLiteral("pictures-open-%1.docx").arg(maximum)));
    const QByteArray xml = WordFixtures::zipEntry(copy, QStringLiteral("word/document.xml"));
    // A non-empty body is required so the absence checks cannot pass on a missing part.
    QVERIFY(!xml.isEmpty());
    QVERIFY(!xml.contains("<wp:anchor"));
    QVERIFY(!xml.contains("<wp:inline"));
}

void TestWordDocumentToolsRun::failureRestoresWindow_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("renumber") << QStringLiteral("scGPGlyphButton7") << true;
    QTest::newRow("watermark") << QStringLiteral("scGPGlyphButton21") << false;
    QTest::newRow("delete") << QStringLiteral("scGPGlyphButton8") << true;
}

void TestWordDocumentToolsRun::failureRestoresWindow()
{
    QFETCH(QString, tool);
    QFETCH(bool, chinese);
    m_services->chinese = chinese;
    // The tool name keeps each row's damaged file apart.
    const QString damaged = path(QStringLiteral("damaged-%1.docx").arg(tool));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Starts with the zip signature bytes but is not a readable archive, so opening it fails as a
    // damaged document.
    file.write("PK\x03\x04 broken zip");
    file.close();
    m_page->documentPathEdit->setText(damaged);
    // Set so the watermark row gets past its text check and reaches the document.
    m_page->headerWatermarkEdit->setText(QStringLiteral("W"));
    button(tool)->click();

    // The error text is expected in the row's language and must name the damaged file.
    const JobError expected(JobError::Kind::Damaged, JobError::Subject::WordDocument, damaged);
    QCOMPARE(m_services->captured.errors, QStringList{JobErrorText(expected, chinese)});
    QVERIFY(m_services->captured.notices.isEmpty());
    QVERIFY(m_services->gauge.isHidden());
    QVERIFY(m_services->activity.isHidden());
    // However many times the busy indicator was switched on, it was switched off as often.
    QCOMPARE(m_services->busyCalls.count(1), m_services->busyCalls.count(0));
    // The window takes the next job.
    m_services->captured.errors.clear();
    // With the path empty, a second click must give the usual input balloon, showing the window
    // accepts a new job after a failure.
    m_page->documentPathEdit->clear();
    button(tool)->click();
    QCOMPARE(m_services->captured.balloons.size(), 1);
}

QTEST_MAIN(TestWordDocumentToolsRun)
#include "tst_worddocumenttoolsrun.moc"
