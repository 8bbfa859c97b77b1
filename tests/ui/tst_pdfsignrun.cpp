// The PDF page's button "数字签名", driven as a user would: the input checks and their notices,
// the signing dialog answered or cancelled, and real signings checked with pdfsig and looked at
// with pdftoppm.

#include "capturingnotices.h"
#include "keywordfixtures.h"
#include "mainwindow/uilanguage.h"
#include "pdffixtures.h"
#include "pdfpage/pdfpage.h"
#include "runservices.h"
#include "signing/signingdialog.h"
#include "signingfixtures.h"
#include "widgets/toggleswitch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLineF>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace SigningFixtures;

namespace {

// The keyword the seal is centred on in signsAtAKeyword. initTestCase writes it onto page 2 of the
// keyword PDF, and the dialog answerer types it into the keyword field.
const QString kBidder = QStringLiteral("投标人（盖章）");

// The seal's red, give or take what scaling it to millimetres blends in.
bool isSealRed(const QColor &colour)
{
    // Seal pixels must have red above 240 and green and blue below 16. A blended pixel such as
    // (250, 10, 10) passes. White paper (255, 255, 255) fails on green and blue.
    return colour.red() > 240 && colour.green() < 16 && colour.blue() < 16;
}

// Chinese comes from an input method, not from single key presses.
void typeIn(QLineEdit *edit, const QString &text)
{
    // One commit event puts the whole string into the edit at once, as a finished input-method
    // composition does. The ASCII password is typed with QTest::keyClicks instead.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

} // namespace

// Each test builds its own RunServices and PdfPage through preparePage, and cleanup frees them.
// The CA and the fixture files made once in initTestCase are the state the tests share.
class TestPdfSignRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signsAtAPosition_data();
    void signsAtAPosition();
    void signsAtAKeyword();
    void missingInputs_data();
    void missingInputs();
    void cancelWritesNothing();
    void failures_data();
    void failures();

private:
    // The page with pdf and the seal chosen, and an empty output folder of its own.
    void preparePage(const QString &pdf, const QString &seal, bool chinese);
    // Answers the next signing dialog: the test certificate and password, then place() sets
    // where; cancels it when accept is false. The dialog's title and the state of its place
    // group are noted.
    void answerDialog(const QByteArray &password, const std::function<void(SigningPlaceGroup &)> &place, bool accept = true);
    // Only file names in this test's output folder are listed. One entry means one signed PDF was
    // written, and an empty list means none was.
    QStringList outputs() const { return QDir(m_out).entryList(QDir::Files); }

    // Supplies the PKCS#12 file entered in the dialog and the NSS database that pdfsig checks
    // trust against. It is built once for all tests.
    std::unique_ptr<TestCa> m_ca;
    QTemporaryDir m_fixtures;
    QString m_plainPdf;   // two blank A4 pages
    QString m_keywordPdf; // the keyword on page 2
    QString m_seal;       // 120 × 120 pt, red
    QString m_keywordSeal;
    // A new one is made in init and deleted in cleanup, so each test's output folder and setup.ini
    // go with it.
    QTemporaryDir *m_dir = nullptr;
    QString m_out;
    // Made by preparePage and deleted in cleanup after the page, because the page is built on a
    // reference to it.
    RunServices *m_services = nullptr;
    PdfPage *m_page = nullptr;
    // Set by whichever lambda met a modal dialog. init clears it so a dialog from an earlier test
    // cannot count.
    bool m_dialogShown = false;
    QString m_dialogTitle;
    // Read from the dialog's page button before place() runs, so it shows the state the dialog
    // opened with.
    bool m_pageAllowed = false;
};

void TestPdfSignRun::initTestCase()
{
    m_ca = std::make_unique<TestCa>();
    // Every signing test needs the CA, so a failure here stops the whole run.
    QVERIFY(m_ca->isValid());
    m_plainPdf = m_fixtures.filePath(QStringLiteral("bid.pdf"));
    PdfFixtures::writePdf(m_plainPdf, QList<PdfFixtures::Page>(2));
    m_seal = PdfFixtures::writeSeal(m_fixtures.filePath(QStringLiteral("seal.png")), 120, 120, 72, {Qt::red});
    using namespace KeywordFixtures;
    // Page 1 carries other text, so the keyword occurs only on page 2. It is drawn in kKeywordInk
    // so its ink box can be found in a render later.
    QList<Page> pages(2);
    pages[0].texts = {{QStringLiteral("投标函"), {100, 100}}};
    pages[1].texts = {{kBidder, {300, 700}, kKeywordInk}};
    m_keywordPdf = m_fixtures.filePath(QStringLiteral("keyword.pdf"));
    write(m_keywordPdf, pages);
    m_keywordSeal = writeSeal(m_fixtures.filePath(QStringLiteral("keyword-seal.png")), 120, 60);
}

void TestPdfSignRun::init()
{
    // A fresh directory per test keeps outputs and settings of one data row from reaching the
    // next.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_out = m_dir->filePath(QStringLiteral("out"));
    // The folder must exist before the page is given it as its output folder.
    QVERIFY(QDir().mkpath(m_out));
    m_dialogShown = false;
    m_dialogTitle.clear();
}

void TestPdfSignRun::cleanup()
{
    // preparePage switches the UI language globally, so an English row would otherwise leak into
    // the next test.
    UiLanguage::activate(UiLanguage::kChinese);
    // The page goes first because it holds a reference to the services.
    delete m_page;
    m_page = nullptr;
    delete m_services;
    m_services = nullptr;
    delete m_dir;
}

void TestPdfSignRun::preparePage(const QString &pdf, const QString &seal, bool chinese)
{
    // The UI language, the services' flag and the page's start language are set together so texts
    // and notices agree. Chinese passes 1 and English passes 2.
    UiLanguage::activate(chinese ? UiLanguage::kChinese : UiLanguage::kEnglish);
    m_services = new RunServices(m_dir->filePath(QStringLiteral("setup.ini")));
    m_services->chinese = chinese;
    m_page = new PdfPage(*m_services);
    m_page->applyStartLanguage(chinese ? 1 : 2);
    // An empty path leaves the page with no PDF, which missingInputs uses to reach the "no PDF"
    // check.
    if (!pdf.isEmpty())
        m_page->choosePdf(pdf);
    m_page->outputFolderEdit->setText(m_out);
    m_page->sealPathEdit->setText(seal);
}

void TestPdfSignRun::answerDialog(const QByteArray &password, const std::function<void(SigningPlaceGroup &)> &place, bool accept)
{
    // The modal dialog blocks inside the click that opens it. It is answered from a zero-delay
    // timer queued beforehand, which fires in the dialog's own event loop. [=] copies password,
    // place and accept, so temporaries passed in are safe.
    QTimer::singleShot(0, this, [=, this] {
        auto *dialog = qobject_cast<SigningDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        m_dialogShown = true;
        m_dialogTitle = dialog->windowTitle();
        QVERIFY(dialog->placeGroup);
        m_pageAllowed = dialog->placeGroup->pageButton->isEnabled();
        dialog->certificateEdit->setText(m_ca->p12());
        QTest::keyClicks(dialog->passwordEdit, QString::fromUtf8(password));
        place(*dialog->placeGroup);
        // OK starts the signing, and Cancel closes the dialog without signing. Either way the
        // click that opened the dialog then returns.
        dialog->findChild<QPushButton *>(accept ? QStringLiteral("signOkButton") : QStringLiteral("signCancelButton"))->click();
    });
}

void TestPdfSignRun::signsAtAPosition_data()
{
    // Each row gives a language, a position, a size, and two probe points on the 72 dpi render of
    // page 2.
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("position"); // object name of the position button
    QTest::addColumn<QSizeF>("sizeMm");    // empty: the picture's own size
    QTest::addColumn<QPoint>("inside");    // a point of the seal on page 2 at 72 dpi
    QTest::addColumn<QPoint>("outside");   // a point just beside it
    // The outside point keeps the inside point's x and moves only vertically, so it tests the
    // seal's top or bottom edge.
    QTest::newRow("zh: bottom right, own size") << true << QStringLiteral("scGPRadioButton10") << QSizeF()
                                                << QPoint(535, 782) << QPoint(535, 715);
    // 30 × 20 mm: 85 × 57 points.
    QTest::newRow("en: top right, custom size") << false << QStringLiteral("scGPRadioButton7") << QSizeF(30, 20)
                                                << QPoint(552, 28) << QPoint(552, 64);
}

void TestPdfSignRun::signsAtAPosition()
{
    QFETCH(bool, chinese);
    QFETCH(QString, position);
    QFETCH(QSizeF, sizeMm);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    preparePage(m_plainPdf, m_seal, chinese);
    m_page->findChild<QRadioButton *>(position)->setChecked(true);
    if (!sizeMm.isEmpty()) {
        // With the own-size switch off, the millimetre edits take effect. The QSizeF values become
        // whole millimetres through int().
        m_page->sealOwnSizeSwitch->setChecked(false);
        m_page->sealWidthEdit->setValue(int(sizeMm.width()));
        m_page->sealHeightEdit->setValue(int(sizeMm.height()));
    }
    QCOMPARE(m_page->signButton->text(), chinese ? QStringLiteral("数字签名") : QStringLiteral("Sign"));
    // Page 2 is chosen, so page 1 must stay white at the same point.
    answerDialog(kPassword, [](SigningPlaceGroup &place) { place.pageEdit->setValue(2); });
    // The click returns only after the dialog and the signing job have finished, so the checks
    // below see the final state.
    QTest::mouseClick(m_page->signButton, Qt::LeftButton);

    QVERIFY(m_dialogShown);
    QCOMPARE(m_dialogTitle, chinese ? QStringLiteral("数字签名") : QStringLiteral("Sign"));
    QVERIFY2(m_services->captured.errors.isEmpty(), qPrintable(m_services->captured.errors.join(u'\n')));
    const QStringList made = outputs();
    QCOMPARE(made.size(), 1);
    // The output is named after the input's base name followed by an underscore.
    QVERIFY2(made.constFirst().startsWith(QLatin1String("bid_")), qPrintable(made.constFirst()));
    const QString output = QDir(m_out).filePath(made.constFirst());
    // The folder, then the file, as the other PDF jobs show their results.
    QCOMPARE(m_services->recordingShell.opened, (QList<QUrl>{QUrl::fromLocalFile(m_out), QUrl::fromLocalFile(output)}));
    // Busy is switched on once and off once.
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QVERIFY(m_page->signButton->isEnabled());
    // A successful run stores its choices in the IMG section of setup.ini.
    QVERIFY(!m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());

    // pdfsig runs against the CA's NSS database, so "Trusted" means the chain ends at the test CA.
    const QString report = pdfsigReport(output, m_ca->nssDir());
    QVERIFY2(report.contains(QStringLiteral("Signature is Valid.")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Certificate is Trusted.")), qPrintable(report));
    const QImage page2 = PdfFixtures::renderShown(output, 2, 72);
    QVERIFY2(isSealRed(page2.pixelColor(inside)), qPrintable(page2.pixelColor(inside).name()));
    QCOMPARE(page2.pixelColor(outside), QColor(Qt::white));
    const QImage page1 = PdfFixtures::renderShown(output, 1, 72);
    // The same point on page 1 stays white, so the seal went only onto the chosen page.
    QCOMPARE(page1.pixelColor(inside), QColor(Qt::white));
}

// With "仅骑缝章" no position is chosen: the dialog offers the keyword alone, and the seal goes
// centred on the keyword's first occurrence.
void TestPdfSignRun::signsAtAKeyword()
{
    preparePage(m_keywordPdf, m_keywordSeal, true);
    m_page->crossPageBox->setChecked(true);
    m_page->crossPageOnlySwitch->setChecked(true);
    // The handler is called after both controls are set, and the next line checks that the centre
    // position is no longer chosen.
    m_page->crossPageOnlyChanged();
    QVERIFY(!m_page->centreButton->isChecked());
    answerDialog(kPassword, [](SigningPlaceGroup &place) {
        // The check runs inside the dialog: keyword mode must already be preselected when it
        // opens.
        QVERIFY(place.keywordButton->isChecked());
        typeIn(place.keywordEdit, kBidder);
    });
    m_page->signButton->click();

    QVERIFY(m_dialogShown);
    // With only the keyword offered, the page choice is disabled.
    QVERIFY(!m_pageAllowed);
    QVERIFY2(m_services->captured.errors.isEmpty(), qPrintable(m_services->captured.errors.join(u'\n')));
    const QStringList made = outputs();
    QCOMPARE(made.size(), 1);
    const QString output = QDir(m_out).filePath(made.constFirst());
    const QString report = pdfsigReport(output, m_ca->nssDir());
    QVERIFY2(report.contains(QStringLiteral("Signature is Valid.")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Certificate is Trusted.")), qPrintable(report));

    using namespace KeywordFixtures;
    // At 144 dpi one point is two pixels, so the tolerance of 2 below is one point.
    constexpr int dpi = 144;
    // The keyword's box is measured on the unsigned PDF, where the seal cannot cover it.
    const QRectF keyword = inkBox(render(m_keywordPdf, 2, dpi), dpi, kKeywordInk);
    const QRectF seal = inkBox(PdfFixtures::renderShown(output, 2, dpi), dpi, kSealInk);
    QVERIFY(!keyword.isNull());
    QVERIFY2(QLineF(seal.center(), keyword.center()).length() <= 2,
             qPrintable(QStringLiteral("seal at %1,%2, keyword at %3,%4")
                            .arg(seal.center().x()).arg(seal.center().y()).arg(keyword.center().x()).arg(keyword.center().y())));
    // An empty ink box means no seal ink reached page 1.
    QVERIFY(inkBox(PdfFixtures::renderShown(output, 1, 72), 72, kSealInk).isNull());
}

void TestPdfSignRun::missingInputs_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("message");
    // Each language gets two rows. control is the object name of the widget the balloon must point
    // at.
    for (const bool chinese : {true, false}) {
        const char *language = chinese ? "zh" : "en";
        QTest::addRow("%s: no PDF comes first", language)
            << chinese << false << "scGPGlyphButton17"
            << (chinese ? QStringLiteral("请选择一个PDF文件。") : QStringLiteral("Please select a PDF file."));
        QTest::addRow("%s: no seal, shows the seal sheet", language)
            << chinese << true << "scGPGlyphButton19"
            << (chinese ? QStringLiteral("请选择签章图片。") : QStringLiteral("Please select a signature image."));
    }
}

// As the start button says it, before any dialog.
void TestPdfSignRun::missingInputs()
{
    QFETCH(bool, chinese);
    QFETCH(bool, pdf);
    QFETCH(QString, control);
    QFETCH(QString, message);
    // The seal is always empty. A PDF is chosen only for the seal row, so in the other row the PDF
    // check must come first.
    preparePage(pdf ? m_plainPdf : QString(), QString(), chinese);
    m_page->textTypeButton->setChecked(true);
    // The first sheet is shown so the seal row can prove the page switches to sheet 1.
    m_page->typeSheets->setCurrentIndex(0);
    // A dialog shown by mistake is cancelled rather than left waiting; the guard goes with the
    // test, so it cannot answer a later test's dialog.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [this] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            m_dialogShown = true;
            dialog->reject();
        }
    });
    // If a dialog opens, the guard fires inside its event loop and rejects it. If none opens, it
    // fires after the click and finds no modal widget.
    guard.start(0);
    m_page->signButton->click();
    QVERIFY(!m_dialogShown);
    verifyInputBalloon(m_services->captured, control, chinese ? QStringLiteral("提示") : QStringLiteral("Prompt"), message);
    if (pdf)
        QCOMPARE(m_page->typeSheets->currentIndex(), 1);
    // Besides the balloon, no box, notice or error was shown.
    QVERIFY(m_services->captured.nothingShown());
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(outputs().isEmpty());
    QVERIFY(m_page->signButton->isEnabled());
}

void TestPdfSignRun::cancelWritesNothing()
{
    preparePage(m_plainPdf, m_seal, true);
    // accept is false, so Cancel is clicked and place() changes nothing.
    answerDialog(kPassword, [](SigningPlaceGroup &) {}, false);
    m_page->signButton->click();
    QVERIFY(m_dialogShown);
    QVERIFY(m_services->captured.nothingShown());
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(outputs().isEmpty());
    // The PDF's folder still holds only bid.pdf, so no signed copy was written beside the input
    // either.
    QCOMPARE(QDir(QFileInfo(m_plainPdf).absolutePath()).entryList({QStringLiteral("bid*.pdf")}, QDir::Files),
             QStringList{QStringLiteral("bid.pdf")});
}

void TestPdfSignRun::failures_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QByteArray>("password");
    // Rows use the keyword PDF: a keyword absent from it, a wrong password, and page 9 of a
    // two-page document.
    QTest::addColumn<QString>("keyword"); // empty: at the position
    QTest::addColumn<QString>("error");   // the start of the error shown
    QTest::newRow("zh: keyword not found") << true << kPassword << QStringLiteral("（签字）") << QStringLiteral("未找到关键字。");
    QTest::newRow("en: wrong password") << false << QByteArray("not it") << QString() << QStringLiteral("Wrong password");
    QTest::newRow("en: page beyond the last") << false << kPassword << QString() << QStringLiteral("Page 9 does not exist");
}

// Said once the job is over; nothing is written.
void TestPdfSignRun::failures()
{
    QFETCH(bool, chinese);
    QFETCH(QByteArray, password);
    QFETCH(QString, keyword);
    QFETCH(QString, error);
    preparePage(m_keywordPdf, m_keywordSeal, chinese);
    // There is no page column, so the page-9 row is recognised by its data tag.
    const bool beyond = QByteArray(QTest::currentDataTag()).contains("beyond");
    answerDialog(password, [keyword, beyond](SigningPlaceGroup &place) {
        if (beyond)
            place.pageEdit->setValue(9);
        // Typing a keyword chooses signing at the keyword.
        if (!keyword.isEmpty())
            typeIn(place.keywordEdit, keyword);
    });
    m_page->signButton->click();
    QVERIFY(m_dialogShown);
    // Exactly one error is shown. It is matched by its start because the rest of the message
    // varies.
    QCOMPARE(m_services->captured.errors.size(), 1);
    QVERIFY2(m_services->captured.errors.constFirst().startsWith(error), qPrintable(m_services->captured.errors.constFirst()));
    QVERIFY(outputs().isEmpty());
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(m_page->signButton->isEnabled());
}

// QTEST_MAIN creates the QApplication that the widgets, the modal dialogs and activeModalWidget
// need.
QTEST_MAIN(TestPdfSignRun)
#include "tst_pdfsignrun.moc"
