/*
 * Tests the sign-at-seal action of StampingWindow against fakes. The test CA and the seal picture
 * are made once in initTestCase and shared by every test. Each test builds its own Window, whose
 * fake services record notices, busy-indicator calls and the URLs the shell is asked to open.
 * placeSeal must run before signing, which needs a placed seal. answerDialog must be called before
 * the action that opens the modal dialog, because its callback only runs once that dialog's event
 * loop turns.
 */
#include "../ui/fakeservices.h"
#include "mainwindow/uilanguage.h"
#include "pdffixtures.h"
#include "shell.h"
#include "signingfixtures.h"
#include "stamping/pageview.h"
#include "signing/signingdialog.h"
#include "stamping/stampingwindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace SigningFixtures;

// "数字签名" in the flexible-stamping window, driven as a user would: a seal placed by a click,
// the button, the dialog answered, the signed file checked by pdfsig and looked at with pdftoppm.
class TestStampingSign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void signsAtTheSealPlacedLast_data();
    void signsAtTheSealPlacedLast();
    void wrongPasswordIsSaidAndNothingWritten();
    void needsAPlacedSeal();

private:
    // Members are built in declaration order, so services and dialogs exist before form's
    // constructor receives services.
    struct Window
    {
        Window()
            : form(services)
        {
            form.setFileDialogs(dialogs);
            form.show();
            form.setWindowState(Qt::WindowNoState);
            form.resize(1300, 900);
        }
        FakeServices services;
        FakeFileDialogs dialogs;
        StampingWindow form;
    };

    // Loads pdf, chooses the seal and places it with a click on page 1.
    void placeSeal(Window &window, const QString &pdf);
    // Answers the next signing dialog with the test certificate and the password.
    void answerDialog(const QByteArray &password, QString *title = nullptr);
    QStringList pdfsIn(const QString &folder) const;

    QTemporaryDir m_dir;
    std::unique_ptr<TestCa> m_ca;
    QString m_seal;
};

void TestStampingSign::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_ca = std::make_unique<TestCa>();
    QVERIFY(m_ca->isValid());
    // A solid red seal of 120 × 120 pixels; the render check below relies on its single colour.
    m_seal = PdfFixtures::writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 120, 120, 96, {Qt::red});
}

void TestStampingSign::cleanup()
{
    // The data-driven test switches to English; going back to Chinese after every test keeps the
    // Chinese notice that needsAPlacedSeal expects, in whatever order the tests run.
    UiLanguage::activate(UiLanguage::kChinese);
}

void TestStampingSign::placeSeal(Window &window, const QString &pdf)
{
    // The fake dialog answers from this queue, so the path is enqueued before the call that asks
    // for it.
    window.dialogs.answers.enqueue(pdf);
    window.form.choosePdf();
    window.dialogs.answers.enqueue(m_seal);
    window.form.chooseSealPicture();
    // Only in stamping mode does a click place a seal.
    window.form.toggleStampingMode();
    window.form.pageView->setPosition(0);
    // toView turns the content point into viewport coordinates at the current position, which is 0
    // after setPosition.
    QTest::mouseClick(window.form.pageView->viewport(), Qt::LeftButton, {},
                      window.form.pageView->toView(QPoint(400, 300)));
    QCOMPARE(window.form.placedSeals().list().size(), 1);
}

void TestStampingSign::answerDialog(const QByteArray &password, QString *title)
{
    // Clicking the sign button opens the dialog modally and does not return until the dialog
    // closes. A zero-delay timer queued before that fires inside the dialog's own event loop,
    // where activeModalWidget is the dialog.
    QTimer::singleShot(0, this, [this, password, title] {
        auto *dialog = qobject_cast<SigningDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (title)
            *title = dialog->windowTitle();
        // Tab leads from the path to the password, past the browse button.
        QCOMPARE(dialog->certificateEdit->nextInFocusChain(), dialog->passwordEdit);
        dialog->certificateEdit->setText(m_ca->p12());
        QTest::keyClicks(dialog->passwordEdit, QString::fromUtf8(password));
        dialog->reasonEdit->setText(QStringLiteral("投标文件"));
        // Pressing OK closes the dialog and lets the signing carry on.
        dialog->findChild<QPushButton *>(QStringLiteral("signOkButton"))->click();
    });
}

QStringList TestStampingSign::pdfsIn(const QString &folder) const
{
    // Lists only files matching *.pdf in the folder itself, without subfolders; the tests use it
    // to see whether anything was written.
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

void TestStampingSign::signsAtTheSealPlacedLast_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Chinese") << UiLanguage::kChinese << QStringLiteral("数字签名");
    QTest::newRow("English") << UiLanguage::kEnglish << QStringLiteral("Sign");
}

void TestStampingSign::signsAtTheSealPlacedLast()
{
    QFETCH(int, language);
    QFETCH(QString, caption);
    UiLanguage::activate(language);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bid.pdf"));
    PdfFixtures::writePdf(pdf, QList<PdfFixtures::Page>(2));
    Window window;
    window.services.chinese = language == UiLanguage::kChinese;
    placeSeal(window, pdf);
    // The record is copied now, so its savePage, x and y stay available for the render check after
    // signing.
    const SealRecord seal = window.form.placedSeals().list().constFirst();
    QCOMPARE(window.form.signButton->text(), caption);

    QString title;
    answerDialog(kPassword, &title);
    window.form.signButton->click();
    QCOMPARE(title, caption);

    // Any error the fake notices caught fails the test and shows its text.
    auto &notices = static_cast<CapturingNotices &>(window.services.notices());
    QVERIFY2(notices.errors.isEmpty(), qPrintable(notices.errors.join(u'\n')));
    // A job of the program as the others are: the busy indicator while it works off the window's
    // thread, and the window's controls back afterwards.
    QCOMPARE(window.services.busyCalls, (QList<int>{1, 0}));
    QVERIFY(window.form.pageView->isEnabled());
    const auto &shell = static_cast<RecordingShell &>(window.services.shell());
    // Two URLs reach the shell; the second is the signed PDF, whose name starts with the source's
    // name and "bid_".
    QCOMPARE(shell.opened.size(), 2);
    const QString output = shell.opened.at(1).toLocalFile();
    QVERIFY2(QFileInfo(output).fileName().startsWith(QLatin1String("bid_")), qPrintable(output));
    // pdfsig is given the NSS database of the test CA, so the certificate can be reported as
    // trusted.
    const QString report = pdfsigReport(output, m_ca->nssDir());
    QVERIFY2(report.contains(QStringLiteral("Signature is Valid.")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Certificate is Trusted.")), qPrintable(report));

    // The seal shows where it was placed, at its size in points (120 px = 120 pt).
    const QString prefix = folder.filePath(QStringLiteral("look"));
    // Renders only page savePage at 72 dpi, one pixel per point, into prefix.png; -singlefile
    // leaves the page number out of the name.
    QVERIFY(PdfFixtures::runs(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                                          QString::number(seal.savePage), QStringLiteral("-l"),
                                                          QString::number(seal.savePage), QStringLiteral("-singlefile"),
                                                          QStringLiteral("-png"), output, prefix}));
    const QImage page(prefix + QStringLiteral(".png"));
    // x + 60 and y + 60 are the centre of the 120-point seal; y + 125 is 5 points below its foot,
    // where the page is blank.
    QCOMPARE(page.pixelColor(seal.x + 60, seal.y + 60), QColor(Qt::red));
    QCOMPARE(page.pixelColor(seal.x + 60, seal.y + 125), QColor(Qt::white));
    // Signing leaves the placed seal where it is.
    QCOMPARE(window.form.placedSeals().list().size(), 1);
}

void TestStampingSign::wrongPasswordIsSaidAndNothingWritten()
{
    UiLanguage::activate(UiLanguage::kEnglish);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bid.pdf"));
    PdfFixtures::writePdf(pdf, QList<PdfFixtures::Page>(1));
    Window window;
    window.services.chinese = false;
    placeSeal(window, pdf);
    // The callback is queued before signAtSeal, which opens the dialog.
    answerDialog("not the password");
    window.form.signAtSeal();
    auto &notices = static_cast<CapturingNotices &>(window.services.notices());
    // Exactly one error, and the folder still holds only the source: a wrong password writes no
    // output.
    QCOMPARE(notices.errors.size(), 1);
    QVERIFY2(notices.errors.first().startsWith(QStringLiteral("Wrong password")), qPrintable(notices.errors.first()));
    QCOMPARE(pdfsIn(folder.path()), QStringList{QStringLiteral("bid.pdf")});
}

void TestStampingSign::needsAPlacedSeal()
{
    Window window;
    // No PDF is loaded and no seal placed, so the action ends with a notice and opens nothing.
    window.form.signAtSeal();
    auto &notices = static_cast<CapturingNotices &>(window.services.notices());
    QCOMPARE(notices.notices, QStringList{QStringLiteral("请先在页面上放置印章，再在该印章处数字签名。")});
    QVERIFY(static_cast<RecordingShell &>(window.services.shell()).opened.isEmpty());
}

QTEST_MAIN(TestStampingSign)
#include "tst_stampingsign.moc"
