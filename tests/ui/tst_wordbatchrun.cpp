// The Word jobs as the Word batch page runs them, against a real LibreOffice that this program
// starts headless once: the input checks in both languages, the seal on every page and the
// signature after a keyword left open and unsaved in the office, the keyword page report, the
// report file and its opening, and failures that put the window back as it was.

#include "capturingnotices.h"
#include "connectwordprocessor.h"
#include "inifile.h"
#include "jobs/mainwindowservices.h"
#include "keywordreport.h"
#include "libreofficeprocess.h"
#include "mainwindow/uilanguage.h"
#include "officeabsent.h"
#include "officedocumentcopy.h"
#include "runservices.h"
#include "sealjob.h"
#include "shell.h"
#include "widgets/glyphbutton.h"
#include "widgets/toggleswitch.h"
#include "wordbatchpage/wordbatchpage.h"
#include "wordfixtures.h"
#include "wordprocessor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>

using namespace WordFixtures;

namespace {

// The processes whose command line names the profile folder (the office and its launcher).
QList<qint64> officeProcesses(const QString &profile)
{
    // Every numeric entry under /proc is a process id; its cmdline holds the process's arguments,
    // separated by NUL characters, and a byte search finds the profile path among them.
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // Non-numeric entries such as "self" stop at the number check, and a process that exits
        // between the listing and the open fails the open and is skipped.
        if (number && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(profile.toUtf8()))
            found.append(pid);
    }
    return found;
}

} // namespace

// initTestCase starts one headless office that every test shares. init and cleanup give each test
// a fresh set of services and a fresh page attached to that office. Most tests click a page button
// and then check the captured notices, boxes and errors, the busy calls, the remembered pictures
// and the report file.
class TestWordBatchRun : public QObject
{
    Q_OBJECT

private:
    // Test files live in a temporary folder that is deleted with the fixture.
    QString path(const QString &name) const { return m_folder.filePath(name); }
    QString docx(const QString &name, const QStringList &paragraphs);
    QString picture(const QString &name, QSize size, QColor colour);
    // The document as the office holds it now, saved as a copy through a connection that shows
    // documents (and so finds the one the page left open instead of loading the file again).

    QTemporaryDir m_folder;
    // Stands in as HOME, so the report file and the office profile land in a throwaway folder.
    QTemporaryDir m_home;
    QString m_profile;
    // The shared headless office; docx needs it for converting documents, and it is released only
    // in cleanupTestCase.
    std::unique_ptr<Word::WordProcessor> m_office;
    std::unique_ptr<RunServices> m_services;
    std::unique_ptr<WordBatchPage> m_page;

private slots:
    // QtTest calls initTestCase once, calls init and cleanup around each test function and around
    // each of its data rows, and calls cleanupTestCase last.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void headlessWithoutDisplay();
    void inputChecks_data();
    void inputChecks();
    void sealOnEveryPage_data();
    void sealOnEveryPage();
    void signatureAfterKeyword();
    void signatureKeywordNotFound_data();
    void signatureKeywordNotFound();
    void keywordPageReport_data();
    void keywordPageReport();
    void failingOpenRestoresWindow_data();
    void failingOpenRestoresWindow();
    void keywordPageReportFailure_data();
    void keywordPageReportFailure();
    void keywordReportFileNotWritten_data();
    void keywordReportFileNotWritten();
    void unreadableSeal();
    void officeDiesMidRun_data();
    void officeDiesMidRun();
    void noOfficeReached_data();
    void noOfficeReached();
};

// Writes the paragraphs as a flat text document, then has the shared office open it and save it as
// .docx, so the office itself produces the file the page will open.
QString TestWordBatchRun::docx(const QString &name, const QStringList &paragraphs)
{
    const QString source = path(name + QStringLiteral(".fodt"));
    QFile file(source);
    // QFile::write returns -1 on failure; an empty result tells callers that the source could not
    // be written.
    if (!file.open(QIODevice::WriteOnly) || file.write(flatOdt(Page(), paragraphs)) < 0)
        return {};
    file.close();
    const QString target = path(name + QStringLiteral(".docx"));
    m_office->open(source)->saveAs(target);
    return target;
}

// QImage::save picks the format from the suffix; the method returns an empty string when saving
// fails.
QString TestWordBatchRun::picture(const QString &name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString file = path(name);
    return image.save(file) ? file : QString();
}

void TestWordBatchRun::initTestCase()
{
    // As both executables do: an office killed mid-request must fail the job, not this process.
    std::signal(SIGPIPE, SIG_IGN);
    QVERIFY(m_folder.isValid());
    QVERIFY(m_home.isValid());
    // The report file goes to the home folder, and the page's office profile lives under it.
    qputenv("HOME", m_home.path().toLocal8Bit());
    // With XDG_DATA_HOME unset, the default profile folder has to be derived from the new HOME;
    // the check that follows confirms that it lies under the throwaway home.
    qunsetenv("XDG_DATA_HOME");
    m_profile = Word::LibreOfficeProcess::defaultProfileFolder();
    QVERIFY2(m_profile.startsWith(m_home.path()), qPrintable(m_profile));

    // One headless office for the whole program, on the profile the page finds by default.
    Word::ConnectOptions options;
    options.visible = false;
    options.profileFolder = m_profile;
    // The office is started on the profile the page uses by default, so each page built in init
    // attaches to this same office instead of starting another one.
    m_office = Word::ConnectWordProcessor(options);
}

void TestWordBatchRun::init()
{
    m_services = std::make_unique<RunServices>(path(QStringLiteral("setup.ini")));
    // Removing the report file means each test's checks on whether it exists start from no file.
    QFile::remove(path(QStringLiteral("setup.ini")));
    QFile::remove(Word::ReportFilePath());
    m_page = std::make_unique<WordBatchPage>(*m_services);
    // The page attaches to the office started above and leaves its documents open there, as it
    // does with the office it shows on a desktop.
    m_page->wordOffice.visible = true;
    m_page->wordOffice.profileFolder = m_profile;
    m_page->show();
    m_page->activateWindow();
    // The window must be active before clicks are sent and before the focus checks in inputChecks
    // are made.
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
}

void TestWordBatchRun::cleanup()
{
    // The page is destroyed before the services it was built on.
    m_page.reset();
    m_services.reset();
    // Some tests switch the interface to English; this returns it to Chinese before the next test.
    UiLanguage::activate(UiLanguage::kChinese);
}

void TestWordBatchRun::cleanupTestCase()
{
    m_office.reset();
}

// A fresh page is built here, because init changed the options of m_page.
void TestWordBatchRun::headlessWithoutDisplay()
{
    // Offscreen, the page starts its office headless; on a desktop it would show it.
    const WordBatchPage page(*m_services);
    // The expected defaults hold only under the offscreen platform, so the test first requires
    // that platform.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(!page.wordOffice.visible);
    QVERIFY(page.wordOffice.profileFolder.isEmpty());
}

void TestWordBatchRun::inputChecks_data()
{
    // "scButton1" rows click startButton, and any other value clicks keywordPagesButton.
    QTest::addColumn<QString>("button"); // startButton or keywordPagesButton
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("sealMode");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // These paths never exist, yet each row expects the balloon for the next empty field, so the
    // checks tested here come before any concern about a missing file.
    const QString doc = QStringLiteral("/nowhere/a.docx");
    const QString pic = QStringLiteral("/nowhere/seal.png");
    QTest::newRow("seal, nothing chosen") << "scButton1" << true << true << QString() << QString() << QString()
                                          << "scGPGlyphButton1" << "提示" << "请选择WORD文档。";
    QTest::newRow("seal, nothing chosen, English") << "scButton1" << false << true << QString() << QString()
                                                   << QString() << "scGPGlyphButton1" << "Prompt"
                                                   << "Please select a WORD document.";
    QTest::newRow("seal, no picture") << "scButton1" << true << true << doc << QString() << QString()
                                      << "scGPGlyphButton16" << "提示" << "请选择图片文件。";
    QTest::newRow("seal, no picture, English") << "scButton1" << false << true << doc << QString() << QString()
                                               << "scGPGlyphButton16" << "Prompt" << "Please select an image file.";
    QTest::newRow("signature, no keyword") << "scButton1" << true << false << doc << pic << QString() << "scEdit3"
                                           << "提示" << "请输入关键字。";
    QTest::newRow("signature, no keyword, English") << "scButton1" << false << false << doc << pic << QString()
                                                    << "scEdit3" << "Prompt" << "Please enter keywords.";
    // In the keyword report rows, the title and the text stay Chinese even when chinese is false.
    QTest::newRow("report, no document") << "scGPGlyphButton6" << true << true << QString() << pic << "A"
                                         << "scGPGlyphButton1" << "提示" << "请选择WORD文档。";
    QTest::newRow("report, no document, English") << "scGPGlyphButton6" << false << true << QString() << pic
                                                  << "A" << "scGPGlyphButton1" << "提示" << "请选择WORD文档。";
    QTest::newRow("report, no keyword") << "scGPGlyphButton6" << true << true << doc << QString() << QString()
                                        << "scEdit3" << "提示" << "请输入要查询的关键字。";
    QTest::newRow("report, no keyword, English") << "scGPGlyphButton6" << false << true << doc << QString()
                                                 << QString() << "scEdit3" << "提示" << "请输入要查询的关键字。";
}

void TestWordBatchRun::inputChecks()
{
    QFETCH(QString, button);
    QFETCH(bool, chinese);
    QFETCH(bool, sealMode);
    QFETCH(QString, document);
    QFETCH(QString, picture);
    QFETCH(QString, keyword);
    QFETCH(QString, control);
    QFETCH(QString, title);
    QFETCH(QString, text);

    m_services->chinese = chinese;
    m_page->documentPathEdit->setText(document);
    m_page->picturePathEdit->setText(picture);
    m_page->keywordEdit->setText(keyword);
    (sealMode ? m_page->sealModeRadioButton : m_page->signatureModeRadioButton)->setChecked(true);
    // Focus starts on the document field, so a balloon at the keyword field can be shown to have
    // moved the focus there.
    m_page->documentPathEdit->setFocus();
    if (button == QLatin1String("scButton1"))
        QTest::mouseClick(m_page->startButton, Qt::LeftButton);
    else
        QTest::mouseClick(m_page->keywordPagesButton, Qt::LeftButton);

    const CapturingNotices &notices = m_services->captured;
    verifyInputBalloon(notices, control, title, text);
    // A failure inside the helper returns only from the helper, so this check stops the test
    // before the checks that follow.
    if (QTest::currentTestFailed())
        return;
    if (control == QLatin1String("scEdit3"))
        QVERIFY(m_page->keywordEdit->hasFocus());
    // Nothing started.
    QVERIFY(notices.nothingShown());
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_page->startButton->isEnabled());
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    // An empty IMG section means that no picture was remembered, which happens only after a run
    // has completed.
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
}

void TestWordBatchRun::sealOnEveryPage_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("ownSize");
    // 1 to 5 index the radio buttons in the order listed in the test: top left, top right, centre,
    // bottom left, bottom right.
    QTest::addColumn<int>("position"); // 1 … 5
    QTest::addColumn<QSizeF>("size");  // points

    // The picture is 40 × 30 pixels; the spin edits ask for 120 × 100.
    QTest::newRow("own size, centre") << true << true << 3 << QSizeF(40, 30);
    QTest::newRow("custom size, bottom right, English") << false << false << 5 << QSizeF(120, 100);
}

void TestWordBatchRun::sealOnEveryPage()
{
    QFETCH(bool, chinese);
    QFETCH(bool, ownSize);
    QFETCH(int, position);
    QFETCH(QSizeF, size);

    // The data tag, stripped of spaces and commas, names the file, so "own size, centre" gives
    // "sealownsizecentre" and each row writes its own document.
    const QString name = QStringLiteral("seal%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')).remove(QLatin1Char(','));
    const QString source = docx(name, {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    QVERIFY(!source.isEmpty());
    // The original bytes are kept, to prove later that the run never saves over the file.
    const QByteArray sourceBytes = fileBytes(source);
    const QString seal = picture(QStringLiteral("seal.png"), QSize(40, 30), Qt::red);

    m_services->chinese = chinese;
    m_page->documentPathEdit->setText(source);
    m_page->picturePathEdit->setText(seal);
    m_page->sealWidthEdit->setValue(120);
    m_page->sealHeightEdit->setValue(100); // turns the own-size switch off
    // The own-size switch is set after both spin edits, because the height change turns it off and
    // would otherwise override this row's value.
    m_page->sealOriginalSizeSwitch->setChecked(ownSize);
    // Random rotation is turned off so that every anchor's rotation can be expected to be 0.
    m_page->randomRotationSwitch->setChecked(false);
    const QList<QRadioButton *> positions = {m_page->topLeftRadioButton, m_page->topRightRadioButton,
                                             m_page->centreRadioButton, m_page->bottomLeftRadioButton,
                                             m_page->bottomRightRadioButton};
    positions.at(position - 1)->setChecked(true);
    QTest::mouseClick(m_page->startButton, Qt::LeftButton);

    // The notice before opening, with the moving bar shown and the progress bar hidden.
    const CapturingNotices &notices = m_services->captured;
    QCOMPARE(notices.notices.size(), 1);
    QCOMPARE(notices.notices.first(),
             chinese ? QStringLiteral("软件正在打开Word文档，请勿其他操作。")
                     : QStringLiteral("The software is opening a Word document, please do not perform any other operations."));
    // barsAtBox records which bars were visible when the notice appeared; the moving bar was
    // shown, and the progress bar was not.
    QVERIFY(m_services->barsAtBox.first().first);
    QVERIFY(!m_services->barsAtBox.first().second);
    // The busy indicator around the pages, the progress bar over the page count.
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QCOMPARE(m_services->gaugeAtBusy, (QList<int>{0, 3, 0}));
    // The gauge finishes at 3, one step per page, matching the three seals found in the document
    // below.
    QCOMPARE(m_services->gauge.value(), 3);
    QVERIFY(m_services->gauge.isHidden());
    QVERIFY(m_services->activity.isHidden());
    // The count, Chinese in both languages.
    QCOMPARE(m_services->captured.boxes.size(), 1);
    QCOMPARE(m_services->captured.boxes.first().title, QStringLiteral("提示"));
    // The count message is expected in Chinese even in the English row.
    QCOMPARE(m_services->captured.boxes.first().text, QStringLiteral("签章完毕。共签章【3】记得要保存文档哦。"));
    QCOMPARE(m_services->captured.boxes.first().icon, Notices::BoxIcon::Information);
    QVERIFY(m_page->startButton->isEnabled());
    // The picture is remembered once, under its path, with "#" as its value.
    const QList<IniFile::Entry> recent = m_services->settings().readSection(QStringLiteral("IMG"));
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent.first().key, seal);
    QCOMPARE(recent.first().value, QStringLiteral("#"));

    // The file is untouched; the stamped document is open in the office, one seal per page.
    QCOMPARE(fileBytes(source), sourceBytes);
    // The copy is saved from the office's open document, so it shows the unsaved stamping while
    // the source file on disk stays unchanged.
    const QList<Anchor> found = anchors(openDocumentCopy(m_profile, source, path(name + QStringLiteral("-open.docx"))));
    QCOMPARE(found.size(), 3);
    // From the page's corner: the margins' offsets plus the margins.
    const QPointF place
        = Word::SealPlacement(Word::PageSetup{595, 842, 72, 72, 72, 72}, size, *SealPositionAt(position - 1)) + QPointF(72, 72);
    for (const Anchor &anchor : found) {
        // The tolerance of 400 in the anchor's units absorbs rounding between points and the
        // stored values.
        QVERIFY(qAbs(anchor.width - size.width() * kEmuPerPoint) <= 400);
        QVERIFY(qAbs(anchor.height - size.height() * kEmuPerPoint) <= 400);
        QVERIFY(qAbs(anchor.horizontalOffset - place.x() * kEmuPerPoint) <= 400);
        QVERIFY(qAbs(anchor.verticalOffset - place.y() * kEmuPerPoint) <= 400);
        QCOMPARE(anchor.rotation, 0);
    }
}

void TestWordBatchRun::signatureAfterKeyword()
{
    // "甲方" occurs twice in the first paragraph and once in the third, so three pictures and three
    // report lines are expected.
    const QString source = docx(QStringLiteral("signature"), {QStringLiteral("Sign here: 甲方 and 甲方"),
                                                              QStringLiteral("nothing"), QStringLiteral("last 甲方")});
    const QByteArray sourceBytes = fileBytes(source);
    // With English chosen, the signature count still comes in Chinese, and signature mode shows no
    // opening notice at all.
    m_services->chinese = false;
    m_page->documentPathEdit->setText(source);
    m_page->picturePathEdit->setText(picture(QStringLiteral("sig.png"), QSize(60, 20), Qt::blue));
    m_page->keywordEdit->setText(QStringLiteral("甲方")); // selects the signature mode
    // With own size off, the height is 41 points and the width follows the picture's proportions:
    // 60 / 20 × 41 gives 123.
    m_page->signatureOriginalSizeSwitch->setChecked(false);
    QVERIFY(m_page->signatureModeRadioButton->isChecked());
    QTest::mouseClick(m_page->startButton, Qt::LeftButton);

    QVERIFY(m_services->captured.notices.isEmpty());
    QCOMPARE(m_services->captured.boxes.size(), 1);
    QCOMPARE(m_services->captured.boxes.first().title, QStringLiteral("提示"));
    QCOMPARE(m_services->captured.boxes.first().text, QStringLiteral("签名完毕。在关键字后，插入【3】个图片。"));
    // Each occurrence adds its page number and CRLF, so the occurrences on pages 1, 1 and 3 give
    // "1\r\n1\r\n3\r\n".
    QCOMPARE(fileBytes(Word::ReportFilePath()), QByteArray("1\r\n1\r\n3\r\n"));
    QCOMPARE(Word::ReportFilePath(), m_home.filePath(QStringLiteral("盖章页码.txt")));
    // After the signing, the shell is asked to open the report file exactly once.
    QCOMPARE(m_services->recordingShell.opened, (QList<QUrl>{QUrl::fromLocalFile(Word::ReportFilePath())}));
    QVERIFY(m_page->startButton->isEnabled());
    QCOMPARE(m_services->settings().readSection(QStringLiteral("IMG")).size(), 1);

    // Unsaved, and open with a picture 41 points high after each occurrence, as wide as its
    // proportions (60 × 20) give.
    QCOMPARE(fileBytes(source), sourceBytes);
    const QList<Anchor> found = anchors(openDocumentCopy(m_profile, source, path(QStringLiteral("signature-open.docx"))));
    QCOMPARE(found.size(), 3);
    for (const Anchor &anchor : found) {
        QCOMPARE(anchor.horizontalFrom, QStringLiteral("character"));
        QVERIFY(qAbs(anchor.width - 123 * kEmuPerPoint) <= 1000);
        QVERIFY(qAbs(anchor.height - 41 * kEmuPerPoint) <= 1000);
    }
}

void TestWordBatchRun::signatureKeywordNotFound_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("notice");
    QTest::newRow("Chinese") << true << QStringLiteral("未找到关键字。");
    QTest::newRow("English") << false << QStringLiteral("Keyword not found.");
}

void TestWordBatchRun::signatureKeywordNotFound()
{
    QFETCH(bool, chinese);
    QFETCH(QString, notice);
    // The language value in the name keeps the two rows' documents apart.
    const QString source = docx(QStringLiteral("nokeyword%1").arg(chinese), {QStringLiteral("plain text")});
    m_services->chinese = chinese;
    m_page->documentPathEdit->setText(source);
    m_page->picturePathEdit->setText(picture(QStringLiteral("sig.png"), QSize(60, 20), Qt::blue));
    m_page->keywordEdit->setText(QStringLiteral("absent"));
    QTest::mouseClick(m_page->startButton, Qt::LeftButton);

    QCOMPARE(m_services->captured.notices, QStringList{notice});
    QVERIFY(m_services->captured.boxes.isEmpty());
    QVERIFY(!QFile::exists(Word::ReportFilePath()));
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(m_page->startButton->isEnabled());
}

void TestWordBatchRun::keywordPageReport_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<QStringList>("lines");
    // The paragraphs read Alpha, Beta, Alpha, so Alpha is reported on pages 1 and 3 and Beta on
    // page 2, with the keywords in the order given. The lines stay Chinese in both languages.
    const QStringList both = {QStringLiteral("关键字 \"Alpha\" 出现在第 1 页"), QStringLiteral("关键字 \"Alpha\" 出现在第 3 页"),
                              QStringLiteral("关键字 \"Beta\" 出现在第 2 页")};
    QTest::newRow("two keywords") << true << QStringLiteral("Alpha|Beta") << both;
    QTest::newRow("two keywords, English") << false << QStringLiteral("Alpha|Beta") << both;
    // Gamma is absent and the empty keyword after the bar finds nothing, so the box text and the
    // file are both expected to be empty.
    QTest::newRow("nothing found") << true << QStringLiteral("Gamma|") << QStringList();
}

void TestWordBatchRun::keywordPageReport()
{
    QFETCH(bool, chinese);
    QFETCH(QString, keywords);
    QFETCH(QStringList, lines);
    const QString source = docx(QStringLiteral("report%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')).remove(QLatin1Char(',')),
                                {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Alpha")});
    m_services->chinese = chinese;
    m_page->documentPathEdit->setText(source);
    m_page->keywordEdit->setText(keywords);
    QTest::mouseClick(m_page->keywordPagesButton, Qt::LeftButton);

    // The box and the report file carry the same lines, each ending in CRLF.
    QByteArray expected;
    for (const QString &line : lines)
        expected += line.toUtf8() + "\r\n";
    QCOMPARE(m_services->captured.boxes.size(), 1);
    QCOMPARE(m_services->captured.boxes.first().title, QStringLiteral("提示"));
    QCOMPARE(m_services->captured.boxes.first().text, QString::fromUtf8(expected));
    QCOMPARE(m_services->captured.boxes.first().icon, Notices::BoxIcon::Information);
    QCOMPARE(fileBytes(Word::ReportFilePath()), expected);
    QVERIFY(QFile::exists(Word::ReportFilePath()));
    QCOMPARE(m_services->recordingShell.opened, (QList<QUrl>{QUrl::fromLocalFile(Word::ReportFilePath())}));
    QVERIFY(m_services->captured.notices.isEmpty());
    // The keyword report shows neither the opening notice nor the busy indicator.
    QVERIFY(m_services->busyCalls.isEmpty());
}

void TestWordBatchRun::failingOpenRestoresWindow_data()
{
    QTest::addColumn<bool>("sealMode");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("seal") << true << true;
    QTest::newRow("signature") << false << true;
    QTest::newRow("seal, English") << true << false;
}

void TestWordBatchRun::failingOpenRestoresWindow()
{
    QFETCH(bool, sealMode);
    QFETCH(bool, chinese);
    const QString damaged = path(QStringLiteral("damaged.docx"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content begins like a zip package but holds no whole package, so the office cannot open
    // it as a Word document.
    file.write(QByteArrayLiteral("PK\x03\x04 this is not a whole package"));
    file.close();
    m_page->documentPathEdit->setText(damaged);
    m_page->picturePathEdit->setText(picture(QStringLiteral("seal.png"), QSize(40, 30), Qt::red));
    // Typing a keyword switches the page to signature mode; the comparison that follows confirms
    // which mode the row is in.
    if (!sealMode)
        m_page->keywordEdit->setText(QStringLiteral("甲方"));
    QCOMPARE(m_page->sealModeRadioButton->isChecked(), sealMode);
    m_services->chinese = chinese;
    QTest::mouseClick(m_page->startButton, Qt::LeftButton);

    QCOMPARE(m_services->captured.errors.size(), 1);
    if (chinese) {
        QCOMPARE(m_services->captured.errors.first(), QStringLiteral("Word文档 %1 已损坏或不是Word文档。").arg(damaged));
    } else {
        // Only the English prefix is fixed; the rest of the message is not compared.
        QVERIFY2(m_services->captured.errors.first().startsWith(QStringLiteral("Cannot open the Word document ") + damaged),
                 qPrintable(m_services->captured.errors.first()));
    }
    QVERIFY(m_page->startButton->isEnabled());
    // Only seal mode shows the opening notice before it tries to open the document.
    if (sealMode) {
        QCOMPARE(m_services->captured.notices,
                 QStringList{chinese ? QStringLiteral("软件正在打开Word文档，请勿其他操作。")
                                     : QStringLiteral("The software is opening a Word document, please do not perform any other operations.")});
        // The document never opened: the busy indicator was not shown, or is off again.
        QVERIFY(m_services->busyCalls.isEmpty() || m_services->busyCalls.last() == 0);
        QVERIFY(m_services->activity.isHidden());
        QVERIFY(m_services->gauge.isHidden());
    } else {
        QVERIFY(m_services->captured.notices.isEmpty());
    }
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
    QVERIFY(!QFile::exists(Word::ReportFilePath()));
}

void TestWordBatchRun::keywordPageReportFailure_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("officeStarts");
    // In the no-office rows, a fresh empty profile keeps the page from attaching to the shared
    // office, and OfficeAbsent is active during the click.
    QTest::addColumn<QString>("reason"); // %1: the document
    QTest::newRow("damaged document") << true << true << QStringLiteral("Word文档 %1 已损坏或不是Word文档。");
    QTest::newRow("damaged document, English")
        << false << true << QStringLiteral("Cannot open the Word document %1: it is damaged or not a Word document.");
    QTest::newRow("no office") << true << false
                               << QStringLiteral("LibreOffice Writer 没有安装或无法启动。请安装 libreoffice-writer 软件包"
                                                 "（sudo apt install libreoffice-writer）后再试。");
    QTest::newRow("no office, English")
        << false << false
        << QStringLiteral("LibreOffice Writer is not installed or cannot start. Please install the package "
                          "libreoffice-writer (sudo apt install libreoffice-writer) and try again.");
}

// The warning keeps its first line and says why under it, in the interface language.
void TestWordBatchRun::keywordPageReportFailure()
{
    QFETCH(bool, chinese);
    QFETCH(bool, officeStarts);
    QFETCH(QString, reason);
    const QString damaged = path(QStringLiteral("damaged-report.docx"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a Word document at all");
    file.close();
    // Two switches are set for English rows: the interface language, which translates the page's
    // texts, and the services' chinese flag.
    if (!chinese)
        UiLanguage::activate(UiLanguage::kEnglish);
    m_services->chinese = chinese;
    QTemporaryDir profile;
    // The optional keeps OfficeAbsent alive until the end of the test, and only in the rows where
    // no office should start.
    std::optional<OfficeAbsent> absent;
    if (!officeStarts) {
        m_page->wordOffice.profileFolder = profile.path();
        absent.emplace();
    }
    m_page->documentPathEdit->setText(damaged);
    m_page->keywordEdit->setText(QStringLiteral("Alpha|Beta"));
    QTest::mouseClick(m_page->keywordPagesButton, Qt::LeftButton);

    QCOMPARE(m_services->captured.boxes.size(), 1);
    QCOMPARE(m_services->captured.boxes.first().title, QStringLiteral("注意"));
    // The title and the first line stay Chinese; only the reason under them follows the language.
    QCOMPARE(m_services->captured.boxes.first().text, QStringLiteral("创建或操作Word对象失败！\n") + reason.arg(damaged));
    QCOMPARE(m_services->captured.boxes.first().icon, Notices::BoxIcon::Warning);
    // The failure appears as the warning box alone, not as a separate error.
    QVERIFY(m_services->captured.errors.isEmpty());
    QVERIFY(!QFile::exists(Word::ReportFilePath()));
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(m_page->keywordPagesButton->isEnabled());
}

void TestWordBatchRun::keywordReportFileNotWritten_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("error"); // %1: the report file
    // Only the prefix with the report path is compared; the text after it is not checked.
    QTest::newRow("Chinese") << true << QStringLiteral("无法写入报告文件 %1：");
    QTest::newRow("English") << false << QStringLiteral("Cannot write the report %1: ");
}

// The pages were found and shown; the file that cannot be written afterwards is said so, not
// reported as a failure of the office.
void TestWordBatchRun::keywordReportFileNotWritten()
{
    QFETCH(bool, chinese);
    QFETCH(QString, error);
    const QString source = docx(QStringLiteral("reportblocked%1").arg(chinese), {QStringLiteral("Alpha"), QStringLiteral("Beta")});
    // A folder where the report file would go: it cannot be replaced by a file.
    QVERIFY(QDir().mkpath(Word::ReportFilePath()));
    m_services->chinese = chinese;
    m_page->documentPathEdit->setText(source);
    m_page->keywordEdit->setText(QStringLiteral("Beta"));
    QTest::mouseClick(m_page->keywordPagesButton, Qt::LeftButton);
    // The folder is removed straight after the click, before any check can fail and end the test,
    // because the QFile::remove call in init cannot delete a folder.
    QVERIFY(QDir(Word::ReportFilePath()).removeRecursively());

    QCOMPARE(m_services->captured.boxes.size(), 1);
    QCOMPARE(m_services->captured.boxes.first().title, QStringLiteral("提示"));
    // The found page is still shown in the box, even though the file was not written.
    QCOMPARE(m_services->captured.boxes.first().text, QStringLiteral("关键字 \"Beta\" 出现在第 2 页\r\n"));
    QCOMPARE(m_services->captured.errors.size(), 1);
    QVERIFY2(m_services->captured.errors.first().startsWith(error.arg(Word::ReportFilePath())),
             qPrintable(m_services->captured.errors.first()));
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(m_page->keywordPagesButton->isEnabled());
}

void TestWordBatchRun::noOfficeReached_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("sealMode");
    QTest::addColumn<QString>("notice");
    const QString chinese = QStringLiteral("创建word对象失败！\nLibreOffice Writer 没有安装或无法启动。请安装 libreoffice-writer "
                                           "软件包（sudo apt install libreoffice-writer）后再试。");
    const QString english = QStringLiteral("Failed to create Word object!\nLibreOffice Writer is not installed or cannot start. "
                                           "Please install the package libreoffice-writer (sudo apt install libreoffice-writer) "
                                           "and try again.");
    QTest::newRow("seal") << true << true << chinese;
    QTest::newRow("seal, English") << false << true << english;
    QTest::newRow("signature") << true << false << chinese;
    QTest::newRow("signature, English") << false << false << english;
}

// No office on the machine: the notice says so and what to install, and it is the whole
// outcome: no count of stamped pages follows, and the picture is not remembered.
void TestWordBatchRun::noOfficeReached()
{
    QFETCH(bool, chinese);
    QFETCH(bool, sealMode);
    QFETCH(QString, notice);
    if (!chinese)
        UiLanguage::activate(UiLanguage::kEnglish);
    QTemporaryDir profile;
    // A fresh profile keeps the page away from the shared office, so the run has to start an
    // office of its own while none can be found.
    m_page->wordOffice.profileFolder = profile.path();
    m_services->chinese = chinese;
    // any.docx is never created; the expected outcome is still the office notice alone, so
    // reaching the office is what fails.
    m_page->documentPathEdit->setText(path(QStringLiteral("any.docx")));
    m_page->picturePathEdit->setText(picture(QStringLiteral("seal.png"), QSize(40, 30), Qt::red));
    if (!sealMode)
        m_page->keywordEdit->setText(QStringLiteral("甲方"));
    {
        // The block ends OfficeAbsent before the checks, so its effect covers only the click.
        const OfficeAbsent absent;
        QTest::mouseClick(m_page->startButton, Qt::LeftButton);
    }

    QCOMPARE(m_services->captured.notices, QStringList{notice});
    QVERIFY(m_services->captured.boxes.isEmpty());
    QVERIFY(m_services->captured.errors.isEmpty());
    // No busy indicator and no remembered picture: the notice is the whole outcome.
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_services->activity.isHidden());
    QVERIFY(m_page->startButton->isEnabled());
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
    QVERIFY(!QFile::exists(Word::ReportFilePath()));
}

void TestWordBatchRun::unreadableSeal()
{
    // The own size is taken from the picture before anything starts.
    m_page->documentPathEdit->setText(docx(QStringLiteral("unreadable"), {QStringLiteral("one")}));
    // This file is never created; with the own-size switch on by default, reading its size fails
    // before any notice or busy indicator appears.
    const QString seal = path(QStringLiteral("no-such-seal.png"));
    m_page->picturePathEdit->setText(seal);
    QVERIFY(m_page->sealOriginalSizeSwitch->isChecked());
    QTest::mouseClick(m_page->startButton, Qt::LeftButton);

    // The message is expected in Chinese, because the services' chinese flag is left unchanged
    // here.
    QCOMPARE(m_services->captured.errors, QStringList{QStringLiteral("无法读取图片 %1。").arg(seal)});
    QVERIFY(m_services->captured.notices.isEmpty());
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_page->startButton->isEnabled());
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
}

void TestWordBatchRun::officeDiesMidRun_data()
{
    // The progress bar's value at which the office is killed: 0 once the document is open and
    // counted, before the seal picture is first handed to the office; 1 after the first page.
    QTest::addColumn<int>("killedAt");
    QTest::newRow("before the first seal") << 0;
    QTest::newRow("after the first page") << 1;
}

void TestWordBatchRun::officeDiesMidRun()
{
    QFETCH(int, killedAt);
    // An office of the page's own, started headless by the run and killed while it stamps.
    QTemporaryDir profile;
    QVERIFY(profile.isValid());
    m_page->wordOffice.visible = false;
    // A profile of its own makes the run start its own headless office, so the kill leaves the
    // shared office running.
    m_page->wordOffice.profileFolder = profile.path();
    m_page->documentPathEdit->setText(docx(QStringLiteral("dies%1").arg(killedAt), {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    m_page->picturePathEdit->setText(picture(QStringLiteral("seal.png"), QSize(40, 30), Qt::red));
    QList<qint64> killed;
    // Each step of the gauge calls this lambda; the office is killed when the gauge first reaches
    // killedAt.
    connect(&m_services->gauge, &QProgressBar::valueChanged, this, [&](int value) {
        // The non-empty list of killed processes makes the kill happen only once, even if the
        // gauge returns to the same value.
        if (value != killedAt || !killed.isEmpty())
            return;
        killed = officeProcesses(profile.path());
        for (qint64 pid : std::as_const(killed))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    });
    QTest::mouseClick(m_page->startButton, Qt::LeftButton);

    // This proves the kill actually happened during the run, and not after it.
    QVERIFY(!killed.isEmpty());
    QCOMPARE(m_services->captured.errors, QStringList{QStringLiteral("文字处理程序已意外退出。")});
    // The busy indicator was turned on and off again, despite the failure.
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QVERIFY(m_services->gauge.isHidden());
    QVERIFY(m_services->activity.isHidden());
    QVERIFY(m_page->startButton->isEnabled());
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
    // QTRY_VERIFY polls until no process names the profile any more, so no killed office outlives
    // the test.
    QTRY_VERIFY(officeProcesses(profile.path()).isEmpty());
}

QTEST_MAIN(TestWordBatchRun)
#include "tst_wordbatchrun.moc"
