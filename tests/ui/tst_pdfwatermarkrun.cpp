// The start button of the PDF page: its input checks and notices in both languages, and real
// runs of the stamping job on small PDFs written here, checked by reopening and rendering the
// output with QtPdf.

#include "capturingnotices.h"
#include "inifile.h"
#include "jobs/mainwindowservices.h"
#include "pagekit/textwatermarkgroup.h"
#include "pdffixtures.h"
#include "pdfpage/pdfpage.h"
#include "runservices.h"
#include "shell.h"
#include "widgets/colorbox.h"
#include "widgets/toggleswitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/file.h>

namespace {

enum Mode { Text, Seal, Both };

void selectMode(PdfPage &page, Mode mode)
{
    QRadioButton *buttons[] = {page.textTypeButton, page.sealTypeButton, page.textAndSealTypeButton};
    buttons[mode]->setChecked(true);
}

// A PDF of blank A4 pages.
void writePdf(const QString &path, int pages)
{
    // The resolution of 72 makes one painter unit one PDF point. The painter opens page 1 itself,
    // so the loop adds only pages − 1 more; for pages = 3 it calls newPage twice. The painter's
    // destructor ends painting and finishes the file.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page < pages; ++page)
        writer.newPage();
}

// A red disc on transparency, 300 × 300 pixels at 96 dpi (79 × 79 mm).
void writeSeal(const QString &path)
{
    // 3780 dots per metre is about 96 dpi (3780 × 0.0254 ≈ 96.0), so 300 px is 3.125 in, about 79
    // mm. sealRunRecordsPicture relies on that printed size.
    QImage seal(300, 300, QImage::Format_ARGB32);
    seal.fill(Qt::transparent);
    seal.setDotsPerMeterX(3780);
    seal.setDotsPerMeterY(3780);
    QPainter painter(&seal);
    painter.setBrush(Qt::red);
    painter.setPen(Qt::NoPen);
    // The 10 px margin on every side stays transparent, so only the disc shows up as red.
    painter.drawEllipse(10, 10, 280, 280);
    // Painting is ended before save so that the image is complete when it is written.
    painter.end();
    // A failing QVERIFY here returns only from this helper. The test is still marked failed, and
    // init goes on to its next step.
    QVERIFY(seal.save(path));
}

// Page 1 of a PDF rendered at 72 dpi onto white.
QImage renderFirstPage(const QString &path)
{
    QPdfDocument document;
    // On a load error a null image comes back, and nonWhitePixels turns that into an empty list.
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    // The page size is in points. Rendering it at that many pixels gives 72 dpi, so an A4 page is
    // about 595 × 842 pixels.
    const QSize size = document.pagePointSize(0).toSize();
    QImage page(size, QImage::Format_RGB32);
    // The white fill comes first because the rendered page may contain transparent pixels. Drawn
    // over white, they read as white in the pixel checks.
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, document.render(0, size, QPdfDocumentRenderOptions()));
    return page;
}

// The colours of all pixels that are not pure white, row by row. Callers check these colours, not
// where the pixels are.
QList<QRgb> nonWhitePixels(const QImage &image)
{
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The mask drops the alpha byte, so only the three colour channels are compared with
            // white.
            if ((pixel & 0xffffff) != 0xffffff)
                pixels.append(pixel);
        }
    }
    return pixels;
}

QStringList filesIn(const QString &folder)
{
    // Bare file names with folders left out. run() and the cleanup loops add the folder path
    // themselves.
    return QDir(folder).entryList(QDir::Files);
}

} // namespace

// init creates fresh files for each test function and cleanup removes them. The page and its
// services are built only in preparePage, so settingsWriteFailureIsShown can hand the services a
// settings path of its own.
class TestPdfWatermarkRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void inputBalloons_data();
    void inputBalloons();
    void notices_data();
    void notices();
    void defaultRun_data();
    void defaultRun();
    void colourSwitch();
    void sealRunRecordsPicture();
    void crossPageFollowsSetupIni();
    void settingsWriteFailureIsShown();
    void failingRuns_data();
    void failingRuns();
    void secondStartIsRefused();

private:
    // A page with a 3-page PDF chosen and an empty output folder of its own.
    void preparePage(const QString &settingsPath = {});
    // The output folder is listed straight after the click, so this relies on the job having ended
    // when the click returns. An empty string means zero files or more than one file were made.
    QString run(); // presses the start button; returns the single new file of the output folder

    // The temporary folder owns the PDF, the seal, the output folder and the default setup.ini. It
    // is deleted last in cleanup.
    QTemporaryDir *m_dir = nullptr;
    RunServices *m_services = nullptr;
    PdfPage *m_page = nullptr;
    QString m_pdf;
    QString m_out;
    QString m_seal;
};

// Every test gets the same inputs: a 3-page A4 PDF, the 79 mm seal and an empty out folder. m_page
// stays null until preparePage runs.
void TestPdfWatermarkRun::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_pdf = m_dir->filePath(QStringLiteral("tender.pdf"));
    writePdf(m_pdf, 3);
    m_seal = m_dir->filePath(QStringLiteral("seal.png"));
    writeSeal(m_seal);
    m_out = m_dir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(m_out));
}

void TestPdfWatermarkRun::cleanup()
{
    // The page was built from a reference to m_services, so it goes first. Deleting the temporary
    // folder removes all files the test made.
    delete m_page;
    m_page = nullptr;
    delete m_services;
    m_services = nullptr;
    delete m_dir;
}

void TestPdfWatermarkRun::preparePage(const QString &settingsPath)
{
    // An empty settingsPath puts setup.ini inside the temporary folder. Tests read the IMG section
    // back from these settings.
    m_services = new RunServices(settingsPath.isEmpty() ? m_dir->filePath(QStringLiteral("setup.ini")) : settingsPath);
    m_page = new PdfPage(*m_services);
    m_page->applyStartLanguage(1);
    m_page->choosePdf(m_pdf);
    // This shows that choosePdf put the path in the edit. A failure here returns only from this
    // helper.
    QCOMPARE(m_page->pdfPathEdit->text(), m_pdf);
    m_page->outputFolderEdit->setText(m_out);
}

QString TestPdfWatermarkRun::run()
{
    QTest::mouseClick(m_page->startButton, Qt::LeftButton);
    const QStringList made = filesIn(m_out);
    // If the folder holds exactly one file, for example tender_<stamp>.pdf, its full path is
    // returned. Otherwise the result is empty, which the input-check tests expect.
    return made.size() == 1 ? m_out + u'/' + made.constFirst() : QString();
}

// Each row is one missing input. control is the object name of the widget the balloon must point
// at. sheet is the type sheet (0 text, 1 seal) that the check must bring to the front. The rows
// for each language run in the same order.
void TestPdfWatermarkRun::inputBalloons_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("seal");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("sheet");

    const QString seal = QStringLiteral("seal.png");
    for (const bool chinese : {true, false}) {
        const char *language = chinese ? "zh" : "en";
        const QString noPdf = chinese ? QStringLiteral("请选择一个PDF文件。") : QStringLiteral("Please select a PDF file.");
        const QString noText = chinese ? QStringLiteral("请输入水印文字。") : QStringLiteral("Please enter watermark text.");
        const QString noSeal = chinese ? QStringLiteral("请选择签章图片。") : QStringLiteral("Please select a signature image.");
        // With mode Both and no text, seal or PDF, only the PDF balloon appears: the PDF check
        // runs before all the others. The sheet value of this row is never compared.
        QTest::addRow("%s: no PDF comes first", language)
            << chinese << int(Both) << false << QString() << QString() << "scGPGlyphButton17" << noPdf << 1;
        QTest::addRow("%s: text mode, no text", language)
            << chinese << int(Text) << true << QString() << QString() << "scEdit11" << noText << 0;
        QTest::addRow("%s: both, no text, shows the text sheet", language)
            << chinese << int(Both) << true << QString() << seal << "scEdit11" << noText << 0;
        // Seal mode with empty text still asks only for the seal, so the text check belongs to the
        // modes that draw text.
        QTest::addRow("%s: seal mode ignores the text", language)
            << chinese << int(Seal) << true << QString() << QString() << "scGPGlyphButton19" << noSeal << 1;
        QTest::addRow("%s: both, no seal, shows the seal sheet", language)
            << chinese << int(Both) << true << QStringLiteral("水印") << QString() << "scGPGlyphButton19" << noSeal << 1;
    }
}

void TestPdfWatermarkRun::inputBalloons()
{
    QFETCH(bool, chinese);
    QFETCH(int, mode);
    QFETCH(bool, pdf);
    QFETCH(QString, text);
    QFETCH(QString, seal);
    QFETCH(QString, control);
    QFETCH(QString, message);
    QFETCH(int, sheet);

    preparePage();
    // The language flag is set after the page is built. The tests rely on the notices following
    // the flag at run time.
    m_services->chinese = chinese;
    if (!pdf)
        m_page->pdfPathEdit->clear();
    selectMode(*m_page, Mode(mode));
    // The other sheet is showing, so a sheet switch by the check is visible.
    m_page->typeSheets->setCurrentIndex(1 - sheet);
    m_page->textWatermark->textEdit->setText(text);
    // The seal column only says whether a seal is present; the real file is always m_seal.
    m_page->sealPathEdit->setText(seal.isEmpty() ? QString() : m_seal);

    QVERIFY(run().isEmpty());
    verifyInputBalloon(m_services->captured, control, chinese ? QStringLiteral("提示") : QStringLiteral("Prompt"), message);
    // verifyInputBalloon is a helper, and its failing checks cannot stop this function. The
    // explicit check prevents follow-on failures.
    if (QTest::currentTestFailed())
        return;
    // Only rows with a PDF are compared, because the no-PDF balloon comes before any sheet switch.
    if (pdf)
        QCOMPARE(m_page->typeSheets->currentIndex(), sheet);
    // Every trace of a started job must be missing: no notice, no busy call, no folder opened, no
    // output file, no recent seal and no disabled button.
    QVERIFY(m_services->captured.notices.isEmpty());
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(filesIn(m_out).isEmpty());
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
    QVERIFY(m_page->startButton->isEnabled());
}

void TestPdfWatermarkRun::notices_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("expected"); // "%1" stands for the PDF's path

    // This notice has only a Chinese text, so both languages expect the same words.
    const QString crossPage = QStringLiteral("如果打开了仅仅骑缝章开关，则必须勾选骑缝章选项。");
    for (const bool chinese : {true, false}) {
        const char *language = chinese ? "zh" : "en";
        const QString inUse = chinese ? QStringLiteral("%1，已经打开了，请关闭。")
                                      : QStringLiteral("%1, has already been opened, please close.");
        QTest::addRow("%s: cross-page only without the box", language) << chinese << "crossPageOnly" << crossPage;
        QTest::addRow("%s: locked by another open file", language) << chinese << "flock" << inUse;
        QTest::addRow("%s: LibreOffice lock file", language) << chinese << "lockFile" << inUse;
        QTest::addRow("%s: no font selected", language)
            << chinese << "noFont" << (chinese ? QStringLiteral("请选择字体") : QStringLiteral("Please select a font"));
    }
}

void TestPdfWatermarkRun::notices()
{
    QFETCH(bool, chinese);
    QFETCH(QString, situation);
    QFETCH(QString, expected);

    preparePage();
    m_services->chinese = chinese;
    m_page->sealPathEdit->setText(m_seal);
    // The file is declared outside the branches so that the flock stays held during the run. It is
    // released when held closes at the end of the function.
    QFile held(m_pdf);
    if (situation == QLatin1String("crossPageOnly")) {
        selectMode(*m_page, Seal);
        m_page->crossPageOnlySwitch->setChecked(true);
        // Switching cross-page-only on also ticks the cross-page box. The test unticks it to reach
        // the notice.
        QVERIFY(m_page->crossPageBox->isChecked());
        m_page->crossPageBox->setChecked(false);
    } else if (situation == QLatin1String("flock")) {
        QVERIFY(held.open(QIODevice::ReadOnly));
        // LOCK_NB makes the call fail at once instead of waiting. 0 means this test now holds the
        // exclusive lock.
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    } else if (situation == QLatin1String("lockFile")) {
        // A LibreOffice-style lock file, named .~lock.<name>#, next to the PDF. It stays on disk
        // after the QFile closes.
        QFile lock(m_dir->filePath(QStringLiteral(".~lock.tender.pdf#")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
    } else {
        m_page->textWatermark->fontDefault->setChecked(false);
        // Index −1 leaves no font chosen while the font default switch is off.
        m_page->textWatermark->fontList->setCurrentIndex(-1);
    }

    QVERIFY(run().isEmpty());
    // Rows whose text has %1 get the PDF's path filled in. The cross-page and font texts are
    // compared as they are.
    QCOMPARE(m_services->captured.notices, QStringList{expected.contains(u"%1") ? expected.arg(m_pdf) : expected});
    QVERIFY(m_services->captured.balloons.isEmpty());
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
    QVERIFY(m_page->startButton->isEnabled());
}

void TestPdfWatermarkRun::defaultRun_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("success");
    QTest::newRow("zh") << true << QStringLiteral("成功！");
    // In this page the English success text ends with a space, which the comparison demands.
    QTest::newRow("en") << false << QStringLiteral("Success! ");
}

void TestPdfWatermarkRun::defaultRun()
{
    QFETCH(bool, chinese);
    QFETCH(QString, success);

    preparePage();
    m_services->chinese = chinese;
    // The source bytes are kept so the test can show, after the run, that the input PDF was not
    // changed.
    QFile source(m_pdf);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray sourceBytes = source.readAll();
    source.close();
    QList<int> steps;
    QList<bool> startEnabled;
    // Every progress value is logged together with the start button's state at that moment. This
    // shows the button stays disabled for the whole job.
    connect(&m_services->gauge, &QProgressBar::valueChanged, this, [&](int value) {
        steps.append(value);
        startEnabled.append(m_page->startButton->isEnabled());
    });
    const TextWatermarkGroup &text = *m_page->textWatermark;
    for (ToggleSwitch *defaultSwitch : {text.colorDefault, text.fontDefault, text.angleDefault, text.sizeDefault})
        QVERIFY(defaultSwitch->isChecked());
    // yyyyMMdd_HHmmss has a fixed width, so comparing the strings orders them like the times. The
    // name's stamp must fall between the two moments around the run.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));

    const QString output = run();

    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QVERIFY2(!output.isEmpty(), qPrintable(m_services->captured.notices.join(u'|')));
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^tender_(\\d{8}_\\d{6})\\.pdf$")).match(QFileInfo(output).fileName());
    QVERIFY2(name.hasMatch(), qPrintable(output));
    QVERIFY(name.captured(1) >= before && name.captured(1) <= after);
    QCOMPARE(m_services->captured.notices, QStringList{success});
    QCOMPARE(m_services->recordingShell.opened, QList<QUrl>{QUrl::fromLocalFile(m_out)});
    // The busy indicator was switched on and then off exactly once, logged as 1 then 0.
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    // The bar shows the latest page as the stamping goes on off the window's thread.
    QVERIFY(!steps.isEmpty());
    QVERIFY(std::is_sorted(steps.begin(), steps.end()));
    // The values never go down and end at the page count, 3, which is also the bar's maximum.
    QCOMPARE(steps.last(), 3);
    QVERIFY(!startEnabled.contains(true));
    QCOMPARE(m_services->gauge.maximum(), 3);
    QVERIFY(m_services->gauge.isHidden());
    QVERIFY(m_page->startButton->isEnabled());
    // A text-only run adds nothing to the recent pictures.
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(source.readAll(), sourceBytes);

    QPdfDocument stamped;
    QCOMPARE(stamped.load(output), QPdfDocument::Error::None);
    QCOMPARE(stamped.pageCount(), 3);
    // The renderer breaks the rotated rows into lines of its own.
    const QString watermark = m_page->textWatermark->textEdit->text();
    // Whitespace is removed before counting. The watermark text is read from the edit, so whatever
    // default text the page filled in is what gets counted. Each page must hold it 3 times.
    for (int page = 0; page < 3; ++page)
        QCOMPARE(stamped.getAllText(page).text().remove(QRegularExpression(QStringLiteral("\\s"))).count(watermark), 3);
}

// Picking a colour turns its default switch off and the text takes that colour; turning the
// switch on again brings back the light grey although the list still shows the colour.
void TestPdfWatermarkRun::colourSwitch()
{
    preparePage();
    ColorBox *colors = m_page->textWatermark->colorBox;
    const int red = colors->indexOfName(QStringLiteral("Red"));
    QVERIFY(red >= 0);
    colors->setCurrentIndex(red);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to copy a user's
    // pick. That pick is what turns the colour default switch off.
    emit colors->activated(red);
    QVERIFY(!m_page->textWatermark->colorDefault->isChecked());

    const QList<QRgb> redText = nonWhitePixels(renderFirstPage(run()));
    // More than 200 coloured pixels shows that the text was drawn, not just a few stray pixels.
    QVERIFY(redText.size() > 200);
    QVERIFY(std::any_of(redText.cbegin(), redText.cend(),
                        [](QRgb p) { return qRed(p) > 240 && qGreen(p) < 40 && qBlue(p) < 40; }));
    // Anti-aliased red blends into white as (r, k, k). Equal green and blue on every pixel shows
    // that no other colour was used.
    QVERIFY(std::all_of(redText.cbegin(), redText.cend(), [](QRgb p) { return qGreen(p) == qBlue(p); }));

    // The output folder is emptied because run() returns a path only when exactly one file is
    // present.
    for (const QString &file : filesIn(m_out))
        QVERIFY(QFile::remove(m_out + u'/' + file));
    m_page->textWatermark->colorDefault->setChecked(true);
    QCOMPARE(colors->selectedName(), QStringLiteral("Red"));
    const QList<QRgb> greyText = nonWhitePixels(renderFirstPage(run()));
    QVERIFY(greyText.size() > 200);
    // With the default switch back on, every pixel is a neutral grey at 232 or lighter. Some are
    // within 1 of 233, even though the list still names Red.
    QVERIFY(std::all_of(greyText.cbegin(), greyText.cend(), [](QRgb p) {
        return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) >= 232;
    }));
    QVERIFY(std::any_of(greyText.cbegin(), greyText.cend(), [](QRgb p) { return qAbs(qRed(p) - 233) <= 1; }));
}

void TestPdfWatermarkRun::sealRunRecordsPicture()
{
    preparePage();
    selectMode(*m_page, Seal);
    m_page->sealPathEdit->setText(m_seal);
    m_page->bottomRightButton->setChecked(true);

    const QString output = run();
    QVERIFY2(!output.isEmpty(), qPrintable(m_services->captured.notices.join(u'|')));
    // The language flag was left as RunServices starts it, and the notice comes out in Chinese.
    QCOMPARE(m_services->captured.notices, QStringList{QStringLiteral("成功！")});
    const QList<IniFile::Entry> recent = m_services->settings().readSection(QStringLiteral("IMG"));
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent.constFirst().key, m_seal);
    // The seal's path is the key of the one IMG entry, and its value is "#".
    QCOMPARE(recent.constFirst().value, QStringLiteral("#"));
    // The seal's own size, 79 × 79 mm, flush with the bottom right corner: red there, white at
    // the opposite corner.
    const QImage page = renderFirstPage(output);
    const double pointsPerMm = 72 / 25.4;
    // Half of 79 mm is 39.5 mm, and 39.5 × 72 / 25.4 ≈ 111.97 points, truncated to 111. On a 595 ×
    // 842 page the centre falls at (484, 731).
    const QPoint sealCentre(page.width() - int(79 / 2.0 * pointsPerMm), page.height() - int(79 / 2.0 * pointsPerMm));
    QCOMPARE(QColor(page.pixel(sealCentre)), QColor(Qt::red));
    QCOMPARE(QColor(page.pixel(5, 5)), QColor(Qt::white));

    for (const QString &file : filesIn(m_out))
        QVERIFY(QFile::remove(m_out + u'/' + file));
    QVERIFY(!run().isEmpty());
    // A second run with the same seal still leaves a single IMG entry, so the seal is not recorded
    // twice.
    QCOMPARE(m_services->settings().readSection(QStringLiteral("IMG")).size(), 1);
}

// The cross-page settings the dialog keeps in setup.ini reach the job: the left edge; a minimum
// strip width the seal cannot give is refused with the width it needs, and nothing is written.
void TestPdfWatermarkRun::crossPageFollowsSetupIni()
{
    preparePage();
    selectMode(*m_page, Seal);
    m_page->sealPathEdit->setText(m_seal);
    m_page->crossPageOnlySwitch->setChecked(true);
    // The dialog's setting is written straight into the page's settings before the run, so the job
    // reads it from there.
    m_services->settings().writeString(QStringLiteral("CrossPage"), QStringLiteral("Edge"), QStringLiteral("left"));

    const QString output = run();
    QVERIFY2(!output.isEmpty(), qPrintable(m_services->captured.notices.join(u'|')));
    const QImage page = renderFirstPage(output);
    // On an 842-point page, below = 421 + 20 = 441 points. The red check needs a point on the disc
    // at the left edge of the page.
    const int below = page.height() / 2 + 20;
    QCOMPARE(QColor(page.pixel(1, below)), QColor(Qt::red));
    QCOMPARE(QColor(page.pixel(page.width() - 2, below)), QColor(Qt::white));

    // The file is removed so that run() can again find a single new file, or none.
    QVERIFY(QFile::remove(output));
    m_services->captured.notices.clear();
    m_services->settings().writeString(QStringLiteral("CrossPage"), QStringLiteral("MinStripMm"), QStringLiteral("50"));
    // An empty result means nothing was written to the output folder.
    QVERIFY(run().isEmpty());
    QCOMPARE(m_services->captured.notices.size(), 1);
    QVERIFY2(m_services->captured.notices.first().startsWith(QStringLiteral("骑缝章每条至少 50 mm 宽，需要至少 100.")),
             qPrintable(m_services->captured.notices.first()));
}

// A settings file that cannot be written does not end the program: the error is shown and the
// start button comes back.
void TestPdfWatermarkRun::settingsWriteFailureIsShown()
{
    // The folder named here does not exist, so no settings file can be written at this path.
    const QString unwritable = m_dir->filePath(QStringLiteral("no such folder/setup.ini"));
    preparePage(unwritable);
    selectMode(*m_page, Seal);
    m_page->sealPathEdit->setText(m_seal);

    // The PDF is still stamped and saved. Only the settings write fails, and it is reported as one
    // error that names the path.
    QVERIFY(!run().isEmpty());
    QCOMPARE(m_services->captured.errors.size(), 1);
    QVERIFY2(m_services->captured.errors.first().contains(unwritable), qPrintable(m_services->captured.errors.first()));
    QCOMPARE(m_services->captured.notices, QStringList{QStringLiteral("成功！")});
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QVERIFY(m_page->startButton->isEnabled());
}

void TestPdfWatermarkRun::failingRuns_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("chinese");
    // The missing-folder and full-folder rows fill %2 from strerror, as worked out in failingRuns.
    QTest::addColumn<QString>("expected"); // %1: the file named, %2: the system's reason
    QTest::newRow("zh: damaged PDF") << "damagedPdf" << true
                                     << QStringLiteral("无法打开PDF文件 %1：文件已损坏或不是PDF文件。");
    QTest::newRow("en: damaged PDF") << "damagedPdf" << false
                                     << QStringLiteral("Cannot open the PDF file %1: it is damaged or not a PDF file.");
    QTest::newRow("zh: output folder gone") << "missingFolder" << true << QStringLiteral("无法写入输出文件 %1：%2");
    QTest::newRow("en: output folder gone") << "missingFolder" << false << QStringLiteral("Cannot write the PDF file %1: %2");
    QTest::newRow("zh: output folder full") << "fullFolder" << true << QStringLiteral("无法写入输出文件 %1：%2");
    QTest::newRow("en: output folder full") << "fullFolder" << false << QStringLiteral("Cannot write the PDF file %1: %2");
    QTest::newRow("zh: PDF deleted after choosing") << "deletedPdf" << true << QStringLiteral("找不到PDF文件 %1。");
    QTest::newRow("en: PDF deleted after choosing") << "deletedPdf" << false << QStringLiteral("Cannot find the PDF file %1.");
}

// The error text, in the interface language, takes the place of the success notice; busy
// indicator and start button come back, the progress bar is hidden however far the job came,
// the output folder is still shown, and no output is left behind. qpdf's own words stay out of
// the text. A PDF deleted after it was chosen is not found, not "open elsewhere", and stops
// before the busy indicator like the other input checks.
void TestPdfWatermarkRun::failingRuns()
{
    QFETCH(QString, damage);
    QFETCH(bool, chinese);
    QFETCH(QString, expected);

    preparePage();
    m_services->chinese = chinese;
    selectMode(*m_page, Both);
    m_page->sealPathEdit->setText(m_seal);
    if (damage == QLatin1String("damagedPdf")) {
        QFile file(m_pdf);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The header looks like a PDF, but the body cannot be parsed, so loading the file fails.
        file.write("%PDF-1.4\nthis is not a PDF body\n");
    } else if (damage == QLatin1String("deletedPdf")) {
        QVERIFY(QFile::remove(m_pdf));
    } else if (damage == QLatin1String("missingFolder")) {
        // The output folder vanishes after it was chosen, so saving the output fails.
        QVERIFY(QDir(m_out).removeRecursively());
    }

    // The moments before and after the click bracket the second used in the output's name.
    const QDateTime before = QDateTime::currentDateTime();
    {
        // The output cannot be written whole, as on a full disk.
        std::optional<PdfFixtures::FileSizeLimit> full;
        if (damage == QLatin1String("fullFolder"))
            full.emplace(4096);
        QTest::mouseClick(m_page->startButton, Qt::LeftButton);
    }
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(m_services->captured.notices.size(), 1);
    const QString shown = m_services->captured.notices.constFirst();
    // The reason as the file system gives it on this platform; the output is named by the second
    // the run saved in.
    QStringList candidates;
    const bool outputFails = damage == QLatin1String("missingFolder") || damage == QLatin1String("fullFolder");
    if (!outputFails) {
        candidates.append(expected.arg(m_pdf));
    } else {
        // The expected reason is the platform's text for EFBIG when the output is too large, and
        // for ENOENT when the folder is missing.
        const QString reason = QString::fromLocal8Bit(std::strerror(damage == QLatin1String("fullFolder") ? EFBIG : ENOENT));
        // There is one candidate name for each bound, so a run that crosses into the next second
        // still matches.
        for (const QDateTime &when : {before, after})
            candidates.append(expected.arg(m_out + QStringLiteral("/tender_") + when.toString(QStringLiteral("yyyyMMdd_HHmmss"))
                                               + QStringLiteral(".pdf"),
                                           reason));
    }
    QVERIFY2(candidates.contains(shown), qPrintable(shown));
    QVERIFY(m_page->startButton->isEnabled());
    QVERIFY(m_services->gauge.isHidden());
    // No tender_ file was left in the temporary folder. Together with the next line, this shows no
    // output survived.
    QVERIFY(QDir(m_dir->path()).entryList({QStringLiteral("tender_*")}, QDir::Files).isEmpty());
    QVERIFY(!QFileInfo::exists(m_out) || filesIn(m_out).isEmpty());
    // A deleted PDF is caught by the input checks, so no busy call, folder opening or seal record
    // happens.
    if (damage == QLatin1String("deletedPdf")) {
        QVERIFY(m_services->busyCalls.isEmpty());
        QVERIFY(m_services->recordingShell.opened.isEmpty());
        QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
        return;
    }
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QCOMPARE(m_services->recordingShell.opened, QList<QUrl>{QUrl::fromLocalFile(m_out)});
    // The seal is recorded among the recent pictures after a failed run as well.
    QCOMPARE(m_services->settings().readSection(QStringLiteral("IMG")).size(), 1);
    // When writing fails, the bar has already reached 3: all pages were stamped before the save.
    if (outputFails)
        QCOMPARE(m_services->gauge.value(), 3);
}

// While a job of the window runs, pressing start (here or on another page) starts nothing.
void TestPdfWatermarkRun::secondStartIsRefused()
{
    preparePage();
    int starts = 0;
    connect(&m_services->gauge, &QProgressBar::valueChanged, this, [&](int value) {
        // The bar shows the latest page: the first value it shows after the start is the moment.
        if (value < 1 || starts > 0)
            return;
        ++starts;
        // The page's own button is disabled; the handler itself refuses too.
        QVERIFY(!m_page->startButton->isEnabled());
        // This starts a second job from inside the running one's progress signal. The single busy
        // pair and single notice checked below show it was refused.
        m_page->startWatermark();
    });

    const QString output = run();

    QVERIFY2(!output.isEmpty(), qPrintable(m_services->captured.notices.join(u'|')));
    QCOMPARE(starts, 1);
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QCOMPARE(m_services->captured.notices, QStringList{QStringLiteral("成功！")});
    QVERIFY(m_page->startButton->isEnabled());
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestPdfWatermarkRun)
#include "tst_pdfwatermarkrun.moc"
