// The page handlers that keep the tool pages' controls consistent: sheets chosen by radio
// buttons, "默认" switches, the cross-page seal switch, the signature mode, the Word pictures
// mode, the word-processor choice, the font lists and the colour lists.

#include "fakeservices.h"
#include "htmlcolor.h"
#include "pagekit/textwatermarkgroup.h"
#include "pdfpage/pdfpage.h"
#include "widgets/colorbox.h"
#include "widgets/listgrouppanel.h"
#include "widgets/toggleswitch.h"
#include "wordbatchpage/wordbatchpage.h"
#include "wordpicturespage/wordpicturespage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

// Builds the three tool pages afresh for each test on one FakeServices and drives their controls
// as a user or as code would.
class TestPageHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaultSwitches_data();
    void defaultSwitches();
    void defaultSwitchBackOnChangesNothing();
    void settingsSheets();
    void onlyCrossPageSeal();
    void signatureKeywordSelectsSignatureMode();
    void wordPicturesModeClearsAndRelabels();
    void wordProcessorChoice();
    void colorBoxes();
    void htmlColors_data();
    void htmlColors();
    void pdfFontListFollowsLanguage_data();
    void pdfFontListFollowsLanguage();
    void pictureFontListSelection();

private:
    // Created in init() and deleted in cleanup(), so no state from one test reaches the next.
    FakeServices *m_services = nullptr;
    WordBatchPage *m_batch = nullptr;
    WordPicturesPage *m_pictures = nullptr;
    PdfPage *m_pdf = nullptr;
};

void TestPageHandlers::initTestCase()
{
    // The program maps the Windows font names to free fonts at start; do the same with fonts
    // that are surely installed, so the font table's names can be offered.
    const QString installed = QFontDatabase::families().value(0);
    QVERIFY(!installed.isEmpty());
    for (const char *name : {"仿宋", "黑体", "宋体", "Arial", "Courier New"})
        QFont::insertSubstitution(QString::fromUtf8(name), installed);
}

void TestPageHandlers::init()
{
    // Every page takes the services by reference, so the services are created before the pages and
    // deleted after them.
    m_services = new FakeServices;
    m_batch = new WordBatchPage(*m_services);
    m_pictures = new WordPicturesPage(*m_services);
    m_pdf = new PdfPage(*m_services);
}

void TestPageHandlers::cleanup()
{
    // Deleted in reverse order of creation, so the pages go before the services they use.
    delete m_pdf;
    delete m_pictures;
    delete m_batch;
    delete m_services;
}

void TestPageHandlers::defaultSwitches_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("switchName");
    // Each row names a control and the "默认" switch that a change to it must turn off; a seal's
    // width and height share one switch on each page.
    QTest::newRow("PDF text colour") << "ColorBox2" << "scGPSwitch8";
    QTest::newRow("PDF font") << "scFontComboBox2" << "scGPSwitch9";
    QTest::newRow("PDF text size") << "scSpinEdit7" << "scGPSwitch12";
    QTest::newRow("PDF angle") << "scSpinEdit8" << "scGPSwitch10";
    QTest::newRow("PDF seal width") << "scSpinEdit9" << "scGPSwitch11";
    QTest::newRow("PDF seal height") << "scSpinEdit10" << "scGPSwitch11";
    QTest::newRow("picture text colour") << "ColorBox1" << "scGPSwitch4";
    QTest::newRow("picture font") << "scFontComboBox1" << "scGPSwitch5";
    QTest::newRow("picture angle") << "scSpinEdit5" << "scGPSwitch6";
    QTest::newRow("Word seal width") << "scSpinEdit11" << "scGPSwitch13";
    QTest::newRow("Word seal height") << "scSpinEdit12" << "scGPSwitch13";
}

// Changing a setting turns its "默认" switch off; a change by code (the design defaults
// selected when the window is shown) does not count for the lists.
void TestPageHandlers::defaultSwitches()
{
    QFETCH(QString, change);
    QFETCH(QString, switchName);
    // The control and the switch may sit on any of the three pages; the first page that holds each
    // name supplies it, and later pages are not searched once it is found.
    QWidget *pages[] = {m_batch, m_pictures, m_pdf};
    QWidget *control = nullptr;
    ToggleSwitch *defaultSwitch = nullptr;
    for (QWidget *page : pages) {
        control = control ? control : page->findChild<QWidget *>(change);
        defaultSwitch = defaultSwitch ? defaultSwitch : page->findChild<ToggleSwitch *>(switchName);
    }
    QVERIFY(control && defaultSwitch);
    // Start language 1 (Chinese) selects the design defaults by code, which must leave the switch
    // on.
    m_pdf->applyStartLanguage(1);
    m_pictures->applyStartLanguage(1);
    QVERIFY(defaultSwitch->isChecked());

    if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        // For a spin box, even a value change made through setValue counts as a change and turns
        // the switch off.
        spin->setValue(spin->value() + 1);
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        QVERIFY(list->count() > 1);
        // Picks an index other than the current one: 2 when the current index is 1, otherwise 1.
        const int other = list->currentIndex() == 1 ? 2 : 1;
        // A change by code alone must leave the switch on; only the activated signal, emitted here
        // as a user's choice would emit it, turns it off.
        list->setCurrentIndex(other);
        QVERIFY(defaultSwitch->isChecked());
        emit list->activated(other);
    }
    QVERIFY(!defaultSwitch->isChecked());
}

void TestPageHandlers::defaultSwitchBackOnChangesNothing()
{
    m_pdf->applyStartLanguage(1);
    // Red is chosen the way a user would choose it: the index is set, then activated is emitted.
    const int red = m_pdf->textWatermark->colorBox->indexOfName(QStringLiteral("Red"));
    m_pdf->textWatermark->colorBox->setCurrentIndex(red);
    emit m_pdf->textWatermark->colorBox->activated(red);
    QVERIFY(!m_pdf->textWatermark->colorDefault->isChecked());
    // The text field's own text colour previews the chosen colour.
    QCOMPARE(m_pdf->textWatermark->textEdit->palette().color(QPalette::Text), QColor(Qt::red));
    // Turning the switch back on leaves the list's selection as the user left it.
    m_pdf->textWatermark->colorDefault->setChecked(true);
    QCOMPARE(m_pdf->textWatermark->colorBox->selectedName(), QStringLiteral("Red"));

    // A user's choice in the picture page's font list sets the text field's font family to that
    // entry.
    m_pictures->textWatermark->fontList->setCurrentIndex(1);
    emit m_pictures->textWatermark->fontList->activated(1);
    QCOMPARE(m_pictures->textWatermark->textEdit->font().family(), m_pictures->textWatermark->fontList->itemText(1));
}

void TestPageHandlers::settingsSheets()
{
    // The text-and-seal choice shares sheet 1 with the seal choice; only the text choice shows
    // sheet 0.
    m_pdf->sealTypeButton->click();
    QCOMPARE(m_pdf->typeSheets->currentIndex(), 1);
    m_pdf->textAndSealTypeButton->click();
    QCOMPARE(m_pdf->typeSheets->currentIndex(), 1);
    m_pdf->textTypeButton->click();
    QCOMPARE(m_pdf->typeSheets->currentIndex(), 0);

    m_pictures->sealTypeButton->click();
    QCOMPARE(m_pictures->typeSheets->currentIndex(), 1);
    m_pictures->textTypeButton->click();
    QCOMPARE(m_pictures->typeSheets->currentIndex(), 0);
}

void TestPageHandlers::onlyCrossPageSeal()
{
    const QList<QRadioButton *> positions = {m_pdf->topLeftButton, m_pdf->topRightButton, m_pdf->centreButton,
                                             m_pdf->bottomLeftButton, m_pdf->bottomRightButton};
    // A corner is checked first so the test can see the cross-page-only switch clear it.
    m_pdf->topRightButton->setChecked(true);
    m_pdf->crossPageOnlySwitch->setChecked(true);
    for (QRadioButton *button : positions)
        QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    QVERIFY(m_pdf->crossPageBox->isChecked());

    // Turning the switch off checks the centre position and keeps cross-page sealing checked.
    m_pdf->crossPageOnlySwitch->setChecked(false);
    QVERIFY(m_pdf->centreButton->isChecked());
    QVERIFY(m_pdf->crossPageBox->isChecked());
    // The buttons still exclude each other after being cleared.
    m_pdf->topLeftButton->setChecked(true);
    QVERIFY(!m_pdf->centreButton->isChecked());
}

void TestPageHandlers::signatureKeywordSelectsSignatureMode()
{
    // Typing a keyword selects signature mode and relabels the start button; clicking seal mode
    // restores the label.
    QCOMPARE(m_batch->startButton->text(), QStringLiteral("开始签章"));
    QTest::keyClicks(m_batch->keywordEdit, QStringLiteral("Party A"));
    QVERIFY(m_batch->signatureModeRadioButton->isChecked());
    QCOMPARE(m_batch->startButton->text(), QStringLiteral("开始签名"));
    m_batch->sealModeRadioButton->click();
    QCOMPARE(m_batch->startButton->text(), QStringLiteral("开始签章"));
}

void TestPageHandlers::wordPicturesModeClearsAndRelabels()
{
    m_pictures->sourcePathEdit->setText(QStringLiteral("/tmp/a.docx"));
    m_pictures->outputFolderEdit->setText(QStringLiteral("/tmp/"));
    // Folder mode clears both path fields and relabels the source caption for a folder.
    m_pictures->folderModeButton->click();
    QVERIFY(m_pictures->sourcePathEdit->text().isEmpty());
    QVERIFY(m_pictures->outputFolderEdit->text().isEmpty());
    QCOMPARE(m_pictures->sourceCaption->text(), QStringLiteral("图片文件夹"));
    m_pictures->wordModeButton->click();
    QCOMPARE(m_pictures->sourceCaption->text(), QStringLiteral("Word文件"));

    // The PDF page's mode buttons are answered by the same handler.
    connect(m_pdf, &PdfPage::pdfModeClicked, m_pictures, &WordPicturesPage::modeChanged);
    m_pictures->sourcePathEdit->setText(QStringLiteral("/tmp/b.docx"));
    m_pdf->pdfPathEdit->setText(QStringLiteral("/tmp/a.pdf"));
    m_pdf->pdfFolderButton->click();
    QVERIFY(m_pictures->sourcePathEdit->text().isEmpty());
    // The PDF page's own field takes a folder now: the file chosen before is no input of it.
    QVERIFY(m_pdf->pdfPathEdit->text().isEmpty());
    QCOMPARE(m_pdf->pdfCaption->text(), QStringLiteral("PDF文件夹"));
    QCOMPARE(m_pdf->pdfPathEdit->placeholderText(), QStringLiteral("请选择PDF文件所在的文件夹"));
    m_pdf->singlePdfButton->click();
    QCOMPARE(m_pdf->pdfCaption->text(), QStringLiteral("PDF文件"));
}

void TestPageHandlers::wordProcessorChoice()
{
    // With no automation available the other two choices are disabled and the third is the one
    // selected.
    QCOMPARE(m_batch->WordProgId(), QStringLiteral("libreoffice"));
    QVERIFY(!m_batch->officeWordRadioButton->isEnabled());
    QVERIFY(!m_batch->wpsRadioButton->isEnabled());
    // Where automation exists the other choices give their automation class names.
    m_batch->officeWordRadioButton->setChecked(true);
    QCOMPARE(m_batch->WordProgId(), QStringLiteral("word.application"));
    m_batch->wpsRadioButton->setChecked(true);
    QCOMPARE(m_batch->WordProgId(), QStringLiteral("Kwps.application"));
    m_batch->libreOfficeRadioButton->setChecked(true);
    QCOMPARE(m_batch->WordProgId(), QStringLiteral("libreoffice"));
}

void TestPageHandlers::colorBoxes()
{
    ColorBox *box = m_pdf->textWatermark->colorBox;
    // Named, system and special entries must all be found by name.
    for (const char *name : {"Black", "White", "Custom...", "None", "Default", "3D Light", "Button Face", "Money Green"})
        QVERIFY2(box->indexOfName(QString::fromLatin1(name)) >= 0, name);
    m_pdf->applyStartLanguage(1);
    // A Chinese start selects the system colour 3D Light and leaves its "默认" switch on.
    QCOMPARE(box->selectedName(), QStringLiteral("3D Light"));
    QVERIFY(m_pdf->textWatermark->colorDefault->isChecked());
    // A system colour is read from the palette at the time it is read.
    QPalette palette = box->palette();
    // 3D Light is taken from QPalette::Midlight when selectedColor is called, so a palette change
    // shows at once.
    palette.setColor(QPalette::Midlight, QColor(1, 2, 3));
    box->setPalette(palette);
    QCOMPARE(box->selectedColor(), QColor(1, 2, 3));
    QCOMPARE(ColorToHtml(box->selectedColor()), QStringLiteral("#010203"));
    // An unknown name returns false and keeps the current entry.
    QVERIFY(!box->selectByName(QStringLiteral("No such colour")));
    QCOMPARE(box->selectedName(), QStringLiteral("3D Light"));
    QVERIFY(box->selectByName(QStringLiteral("Maroon")));
    QCOMPARE(box->selectedColor(), QColor(128, 0, 0));
    // The None entry gives black as its colour.
    QVERIFY(box->selectByName(QStringLiteral("None")));
    QCOMPARE(box->selectedColor(), QColor(Qt::black));
    // The picture page, given no start language in this test, shows Black.
    QCOMPARE(m_pictures->textWatermark->colorBox->selectedName(), QStringLiteral("Black"));
}

void TestPageHandlers::htmlColors_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("html");
    // Each row is checked in both directions; channels below 16 are padded to two digits, as 1
    // becomes 01 in #01ab7f.
    QTest::newRow("light grey") << QColor(233, 233, 233) << "#e9e9e9";
    QTest::newRow("red low byte") << QColor(255, 0, 0) << "#ff0000";
    QTest::newRow("mixed") << QColor(1, 0xab, 0x7f) << "#01ab7f";
    QTest::newRow("black") << QColor(0, 0, 0) << "#000000";
}

void TestPageHandlers::htmlColors()
{
    QFETCH(QColor, color);
    QFETCH(QString, html);
    QCOMPARE(ColorToHtml(color), html);
    QCOMPARE(HtmlToColor(html), color);
    // HtmlToColor also accepts the six digits without the leading # and in upper case.
    QCOMPARE(HtmlToColor(html.mid(1)), color);
    QCOMPARE(HtmlToColor(html.toUpper()), color);
    // Five digits, or a non-hex digit such as g, give an invalid colour.
    QVERIFY(!HtmlToColor(QStringLiteral("#12345")).isValid());
    QVERIFY(!HtmlToColor(QStringLiteral("#12345g")).isValid());
}

void TestPageHandlers::pdfFontListFollowsLanguage_data()
{
    QTest::addColumn<int>("startLanguage");
    QTest::addColumn<QString>("startFont");
    QTest::addColumn<QString>("afterSwitch");
    // afterSwitch is the font expected after one language switch; for the English row that check
    // compares startFont, since the Chinese default is not in the English list.
    QTest::newRow("start in Chinese") << 1 << "仿宋" << "仿宋";
    QTest::newRow("start in English") << 2 << "Arial" << "Arial";
}

void TestPageHandlers::pdfFontListFollowsLanguage()
{
    QFETCH(int, startLanguage);
    QFETCH(QString, startFont);
    QFETCH(QString, afterSwitch);
    // The services' language must match the start language, so the list is filtered for that
    // language.
    m_services->chinese = startLanguage == 1;
    m_pdf->applyStartLanguage(startLanguage);
    QStringList offered;
    for (int i = 0; i < m_pdf->textWatermark->fontList->count(); ++i)
        offered.append(m_pdf->textWatermark->fontList->itemText(i));
    // The Chinese start offers only the three Chinese names and the English start only the two
    // Latin names, out of the five substituted in initTestCase.
    if (startLanguage == 1)
        QCOMPARE(offered, (QStringList{QStringLiteral("仿宋"), QStringLiteral("宋体"), QStringLiteral("黑体")}));
    else
        QCOMPARE(offered, (QStringList{QStringLiteral("Arial"), QStringLiteral("Courier New")}));
    QCOMPARE(m_pdf->textWatermark->fontList->currentText(), startFont);

    // A switch selects the new language's default font when the list holds it, and keeps the
    // list as it was filtered at start.
    m_services->chinese = !m_services->chinese;
    // A LanguageChange event sent to the page makes it reread the services' language, as a switch
    // made in the program does.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_pdf, &change);
    // The list is not filtered again after a switch, so its count stays as it was at start.
    QCOMPARE(m_pdf->textWatermark->fontList->count(), offered.size());
    // Chinese start, then English: Arial is absent, so 仿宋 stays selected. English start, then
    // Chinese: 黑体 is absent, so Arial stays.
    QCOMPARE(m_pdf->textWatermark->fontList->currentText(), startLanguage == 1 ? afterSwitch : startFont);
    m_services->chinese = !m_services->chinese;
    QCoreApplication::sendEvent(m_pdf, &change);
    // Switching back selects the language's default, which the list holds: 黑体 for the Chinese list
    // and Arial for the English one.
    QCOMPARE(m_pdf->textWatermark->fontList->currentText(), startLanguage == 1 ? QStringLiteral("黑体") : QStringLiteral("Arial"));
    // Selections made by a language switch are changes by code and leave the "默认" switch on.
    QVERIFY(m_pdf->textWatermark->fontDefault->isChecked());
}

void TestPageHandlers::pictureFontListSelection()
{
    m_pictures->applyStartLanguage(1);
    QCOMPARE(m_pictures->textWatermark->fontList->currentText(), QStringLiteral("黑体"));
    // The picture page's list holds more than five entries, more than the PDF page's filtered
    // lists.
    QVERIFY(m_pictures->textWatermark->fontList->count() > 5);
    // A second start language reselects that language's default font.
    m_pictures->applyStartLanguage(2);
    QCOMPARE(m_pictures->textWatermark->fontList->currentText(), QStringLiteral("Arial"));
    QVERIFY(m_pictures->textWatermark->fontDefault->isChecked());
}

QTEST_MAIN(TestPageHandlers)
#include "tst_pagehandlers.moc"
