// The run handlers of the Word pictures page: the start button's input checks in both languages,
// real folder, .docx and picture-mode runs on pictures made here, the end steps (notice, output
// folder shown, recent seal list), failed pictures named, and job errors that restore the page.

#include "../imaging/docxfixture.h"
#include "capturingnotices.h"
#include "imagefiles.h"
#include "inifile.h"
#include "jobs/mainwindowservices.h"
#include "pagekit/filedialogs.h"
#include "pagekit/textwatermarkgroup.h"
#include "runservices.h"
#include "shell.h"
#include "widgets/colorbox.h"
#include "widgets/toggleswitch.h"
#include "wordpicturespage/wordpicturespage.h"
#include "wordpicturespage/wordpicturespage_watermarkrun.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The picture dialog answers with the queued lists of files; the others are not used here.
class PictureDialogs final : public FileDialogs
{
public:
    // Returns empty, so any file or folder chooser other than the picture one behaves as if
    // cancelled.
    QString openFile(QWidget *, const QString &) override { return {}; }
    // Each call logs its filter and the multi-select state at that moment. Queued answers are
    // handed out first in, first out. With no answer queued, the empty list acts as a cancel,
    // which pictureModeCancelled uses.
    QStringList openPictures(QWidget *, const QString &filter) override
    {
        filters.append(filter);
        multiAtOpen.append(multi);
        return answers.isEmpty() ? QStringList() : answers.takeFirst();
    }
    // The page sets and reads this state. pictureModeSingle starts it at true to show the page
    // turns it off for a single picture.
    void setPictureMultiSelect(bool several) override { multi = several; }
    bool pictureMultiSelect() const override { return multi; }
    QString pickFolder(QWidget *) override { return {}; }

    QList<QStringList> answers;
    QStringList filters;
    QList<bool> multiAtOpen;
    bool multi = false;
};

// A mid-grey picture with a dark band, so a white watermark or a red seal changes pixels.
QImage makePicture(int width = 320, int height = 240)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The base colour and the dark band differ enough that both a white watermark and a red seal
    // change many pixels.
    image.fill(QColor(90, 110, 130));
    // The band covers the middle third of the rows; for 240 rows that is rows 80 to 159.
    for (int y = height / 3; y < 2 * height / 3; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(30, 40, 50));
    return image;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded as PNG in memory, to be stored inside the .docx. The result of save
    // is not checked.
    image.save(&buffer, "PNG");
    return bytes;
}

// How many pixels differ between two pictures of the same size (-1 when the sizes differ).
int changedPixels(const QImage &a, const QImage &b)
{
    // The result is −1 when a is null or the sizes differ, which also covers a null b paired with
    // a non-null a.
    if (a.isNull() || a.size() != b.size())
        return -1;
    // Both images are turned into the same format so that the pixel values can be compared
    // directly.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int changed = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            changed += x.pixel(col, row) != y.pixel(col, row);
    return changed;
}

// The one name among those the job could have made between the two moments that exists.
QString madeBetween(const QDateTime &before, const QDateTime &after, const std::function<QString(QDateTime)> &name)
{
    // Output names carry whole seconds. Trying each second from one before `before` to one after
    // `after` covers the run. For example, before 10:00:00.7 and after 10:00:01.2 try the seconds
    // :59, :00 and :01. The first name that exists is returned.
    for (QDateTime t = before.addSecs(-1); t <= after.addSecs(1); t = t.addSecs(1)) {
        if (QFileInfo::exists(name(t)))
            return name(t);
    }
    return {};
}

} // namespace

// The page is built in init with the fake dialogs injected. Each test sets its inputs and presses
// a button; the job runs and then the services' recorded notices, busy calls and shell openings
// are checked.
class TestPictureWatermarkRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void inputChecks_data();
    void inputChecks();
    void optionsFromControls();
    void folderRun_data();
    void folderRun();
    void docxRun();
    void sealModeRemembersSealOnce();
    void failedPicturesNamed();
    void jobErrorRestoresPage();
    void documentOpenedAfterCheck();
    void documentGone_data();
    void documentGone();
    void pictureModeSingle_data();
    void pictureModeSingle();
    void pictureModeSeveral();
    void pictureModeUnsupportedFormat();
    void pictureModeCancelled();

private:
    QString makeFolderOfPictures(const QString &name);
    QString makeDocx(const QString &name);
    void useFolderMode(const QString &source, const QString &output);

    QTemporaryDir *m_dir = nullptr;
    RunServices *m_services = nullptr;
    PictureDialogs *m_dialogs = nullptr;
    WordPicturesPage *m_page = nullptr;
};

void TestPictureWatermarkRun::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_services = new RunServices(m_dir->filePath(QStringLiteral("setup.ini")));
    m_dialogs = new PictureDialogs;
    m_page = new WordPicturesPage(*m_services);
    // From here on the page uses the fake dialogs instead of real ones.
    m_page->setFileDialogs(*m_dialogs);
    // The bar starts hidden, so the isHidden checks after a run compare against a known starting
    // state.
    m_services->gauge.hide();
}

void TestPictureWatermarkRun::cleanup()
{
    // The page is deleted first because it was built with references to the services and the
    // dialogs.
    delete m_page;
    delete m_dialogs;
    delete m_services;
    delete m_dir;
}

// Three .JPG pictures, one .bmp and a subfolder holding a picture of its own.
QString TestPictureWatermarkRun::makeFolderOfPictures(const QString &name)
{
    // Four pictures end in upper-case .JPG, one of them in the sub folder, and there is one .bmp.
    // folderRun expects only the three top-level .JPG files to be processed.
    const QString folder = m_dir->filePath(name);
    QDir().mkpath(folder + QStringLiteral("/sub"));
    for (const char *file : {"a.JPG", "b.JPG", "c.JPG", "sub/d.JPG"})
        makePicture().save(folder + u'/' + QString::fromLatin1(file), "JPG");
    makePicture().save(folder + QStringLiteral("/e.bmp"), "BMP");
    return folder;
}

QString TestPictureWatermarkRun::makeDocx(const QString &name)
{
    const QString path = m_dir->filePath(name);
    // The fixture package holds three entries: content types, the document body and one PNG
    // picture.
    const bool written = DocxFixture::write(
        path, {{QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>")},
               {QStringLiteral("word/document.xml"), QByteArray("<w:document>标书</w:document>")},
               {QStringLiteral("word/media/image1.png"), pngBytes(makePicture())}});
    // An empty path means the package could not be written. docxRun checks for this.
    return written ? path : QString();
}

void TestPictureWatermarkRun::useFolderMode(const QString &source, const QString &output)
{
    // Checking the mode button clears both edits, so the paths must be set after it.
    m_page->folderModeButton->setChecked(true); // clears both edits
    m_page->sourcePathEdit->setText(source);
    m_page->outputFolderEdit->setText(output);
}

void TestPictureWatermarkRun::inputChecks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("wordMode");
    QTest::addColumn<bool>("sealMode");
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<bool>("withOutput");
    QTest::addColumn<bool>("withText");
    QTest::addColumn<bool>("withSeal");
    QTest::addColumn<bool>("documentLocked");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    // One check produces two test rows, one Chinese and one English. button is the object name of
    // the button to press. control is the object name the balloon must point at.
    struct Check
    {
        const char *name;
        const char *button;
        bool wordMode, sealMode, withSource, withOutput, withText, withSeal, locked;
        const char *control, *zh, *en;
    };
    // The "no source before no output" row leaves everything empty and still expects only the
    // source balloon. This fixes the order of the checks.
    const Check checks[] = {
        {"no source", "scButton2", true, false, false, true, true, true, false, "scGPGlyphButton11",
         "请选择WORD文档或者选择图片所在文件夹。", "Please select a WORD document or select the folder where the images are located."},
        {"no source before no output", "scButton2", false, false, false, false, false, false, false, "scGPGlyphButton11",
         "请选择WORD文档或者选择图片所在文件夹。", "Please select a WORD document or select the folder where the images are located."},
        {"no output", "scButton2", true, false, true, false, true, true, false, "scGPGlyphButton10",
         "请选择结果输出的文件夹。", "Please select the folder for result output."},
        {"no text", "scButton2", false, false, true, true, false, true, false, "scEdit7",
         "请输入水印文字。", "Please enter watermark text."},
        {"no seal", "scButton2", false, true, true, true, true, false, false, "scGPGlyphButton14",
         "请选择一张图片。", "Please select a picture."},
        {"document open", "scButton2", true, false, true, true, true, true, true, "scEdit5",
         "该文档已经被打开，请关闭后再处理。", "The document has already been opened, please close it before processing."},
        {"single picture, no text", "scGPGlyphButton20", true, false, false, false, false, true, false, "scEdit7",
         "请输入水印文字。", "Please enter watermark text."},
        {"several pictures, no seal", "scGPGlyphButton22", true, true, false, false, true, false, false, "scGPGlyphButton14",
         "请选择一张图片。", "Please select a picture."},
    };
    for (const Check &check : checks) {
        for (const bool chinese : {true, false}) {
            QTest::addRow("%s, %s", check.name, chinese ? "Chinese" : "English")
                << QString::fromLatin1(check.button) << chinese << check.wordMode << check.sealMode << check.withSource
                << check.withOutput << check.withText << check.withSeal << check.locked
                << QString::fromLatin1(check.control) << QString::fromUtf8(chinese ? check.zh : check.en);
        }
    }
}

// The first missing input is reported by one balloon at the control to fix; nothing runs.
void TestPictureWatermarkRun::inputChecks()
{
    QFETCH(QString, button);
    QFETCH(bool, chinese);
    QFETCH(bool, wordMode);
    QFETCH(bool, sealMode);
    QFETCH(bool, withSource);
    QFETCH(bool, withOutput);
    QFETCH(bool, withText);
    QFETCH(bool, withSeal);
    QFETCH(bool, documentLocked);
    QFETCH(QString, control);
    QFETCH(QString, text);

    m_services->chinese = chinese;
    const QString document = makeDocx(QStringLiteral("tender.docx"));
    const QString pictures = makeFolderOfPictures(QStringLiteral("pictures"));
    const QString output = m_dir->filePath(QStringLiteral("out/"));
    if (documentLocked)
        QVERIFY(QFile(m_dir->filePath(QStringLiteral(".~lock.tender.docx#"))).open(QIODevice::WriteOnly));
    (wordMode ? m_page->wordModeButton : m_page->folderModeButton)->setChecked(true);
    (sealMode ? m_page->sealTypeButton : m_page->textTypeButton)->setChecked(true);
    m_page->sourcePathEdit->setText(withSource ? (wordMode ? document : pictures) : QString());
    m_page->outputFolderEdit->setText(withOutput ? output : QString());
    m_page->textWatermark->textEdit->setText(withText ? QStringLiteral("仅供投标") : QString());
    m_page->sealPathEdit->setText(withSeal ? pictures + QStringLiteral("/a.JPG") : QString());

    // The button is found by object name, so rows can press either the start button or a
    // picture-mode button.
    m_page->findChild<QAbstractButton *>(button)->click();

    verifyInputBalloon(m_services->captured, control, chinese ? QStringLiteral("提示") : QStringLiteral("Prompt"), text);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_services->captured.notices.isEmpty());
    QVERIFY(m_services->busyCalls.isEmpty());
    // No filter was logged, so the picture dialog was never opened. The picture-mode checks run
    // before asking for pictures.
    QVERIFY(m_dialogs->filters.isEmpty());
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(m_page->startButton->isEnabled());
}

// The controls reach the job as the page holds them: "默认" switches on give the defaults, off
// the chosen colour, font and angle; the last checked position counts.
void TestPictureWatermarkRun::optionsFromControls()
{
    // Straight after init, with every default switch on: no colour, an empty font, 45°, 3 rows,
    // centre position. With false passed, chineseDefaults is false.
    ImageWatermarkOptions options = PictureWatermarkOptions(*m_page, false);
    QCOMPARE(options.mode, ImageWatermarkMode::Text);
    QVERIFY(!options.color.has_value());
    QVERIFY(options.fontFamily.isEmpty());
    QCOMPARE(options.angle, 45.0);
    QCOMPARE(options.rows, 3);
    QCOMPARE(options.position, SealPosition::Centre);
    QCOMPARE(options.chineseDefaults, false);

    m_page->textWatermark->angleEdit->setValue(-30); // turns its switch off
    m_page->textWatermark->colorDefault->setChecked(false);
    m_page->textWatermark->fontDefault->setChecked(false);
    m_page->textWatermark->rowsEdit->setValue(7);
    m_page->sealTypeButton->setChecked(true);
    m_page->sealPathEdit->setText(QStringLiteral("/seals/red.png"));
    m_page->bottomRightButton->setChecked(true);
    options = PictureWatermarkOptions(*m_page, true);
    QCOMPARE(options.mode, ImageWatermarkMode::Seal);
    QCOMPARE(options.angle, -30.0);
    // With the default switches off, the colour and font are taken from the box and list as they
    // now stand.
    QCOMPARE(options.color.value(), m_page->textWatermark->colorBox->selectedColor());
    QCOMPARE(options.fontFamily, m_page->textWatermark->fontList->currentText());
    QCOMPARE(options.rows, 7);
    QCOMPARE(options.sealPath, QStringLiteral("/seals/red.png"));
    QCOMPARE(options.position, SealPosition::BottomRight);

    // A position group with nothing checked puts the seal top left.
    m_page->bottomRightButton->setAutoExclusive(false);
    m_page->bottomRightButton->setChecked(false);
    QCOMPARE(PictureWatermarkOptions(*m_page, true).position, SealPosition::TopLeft);
}

void TestPictureWatermarkRun::folderRun_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("openFolder");
    QTest::newRow("Chinese, folder shown") << true << true;
    QTest::newRow("English, folder not shown") << false << false;
}

// Three .JPG pictures are watermarked under their own names; the .bmp and the subfolder are left.
void TestPictureWatermarkRun::folderRun()
{
    QFETCH(bool, chinese);
    QFETCH(bool, openFolder);
    m_services->chinese = chinese;
    const QString source = makeFolderOfPictures(QStringLiteral("pictures"));
    // The output folder sits inside the source folder. The job must not treat it as more pictures.
    const QString output = m_dir->filePath(QStringLiteral("pictures/Temp/"));
    useFolderMode(source, output);
    m_page->openFolderSwitch->setChecked(openFolder);

    m_page->startButton->click();

    // The list is sorted by name, so the order is fixed. Only the three top-level .JPG files
    // appear.
    QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("a.JPG"), QStringLiteral("b.JPG"), QStringLiteral("c.JPG")}));
    for (const char *name : {"a.JPG", "b.JPG", "c.JPG"}) {
        const QString file = QString::fromLatin1(name);
        // More than 100 changed pixels shows each output really carries the watermark.
        QVERIFY2(changedPixels(QImage(source + u'/' + file), QImage(output + file)) > 100, name);
    }
    QCOMPARE(m_services->gauge.maximum(), 3);
    QCOMPARE(m_services->gauge.value(), 3);
    QVERIFY(m_services->gauge.isHidden());
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    // The English text here is "Success!" with no trailing space.
    QCOMPARE(m_services->captured.notices, QStringList{chinese ? QStringLiteral("成功！") : QStringLiteral("Success!")});
    QCOMPARE(m_services->recordingShell.opened,
             openFolder ? QList<QUrl>{QUrl::fromLocalFile(output)} : QList<QUrl>{});
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
    QVERIFY(m_page->startButton->isEnabled());
}

// Word mode writes a new package under the exact name into an output folder it makes; the
// picture inside carries the watermark and the other entries keep their content.
void TestPictureWatermarkRun::docxRun()
{
    m_services->chinese = false;
    const QString document = makeDocx(QStringLiteral("tender.docx"));
    QVERIFY(!document.isEmpty());
    // The original bytes are kept so the test can show the source document was left unchanged.
    const QByteArray original = [&] { QFile f(document); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The nested output folder does not exist yet, so the job has to create it.
    const QString output = m_dir->filePath(QStringLiteral("results/new/"));
    // No mode button is touched, so this relies on the page starting in Word mode.
    m_page->sourcePathEdit->setText(document);
    m_page->outputFolderEdit->setText(output);

    const QDateTime before = QDateTime::currentDateTime();
    m_page->startButton->click();
    const QDateTime after = QDateTime::currentDateTime();

    // The expected name is built with DocxOutputName for each candidate second. The file that
    // exists is the one the job wrote.
    const QString written = madeBetween(before, after, [&](const QDateTime &t) {
        return DocxOutputName(output, document, false, t);
    });
    QVERIFY2(!written.isEmpty(), qPrintable(QDir(output).entryList().join(u',')));
    QVERIFY(QFileInfo(written).fileName().startsWith(QStringLiteral("tender[watermark]_")));
    QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    QMap<QString, QByteArray> sourceEntries;
    for (const auto &[name, data] : DocxFixture::read(document))
        sourceEntries.insert(name, data);
    const DocxFixture::Entries entries = DocxFixture::read(written);
    QCOMPARE(entries.size(), 3);
    for (const auto &[name, data] : entries) {
        QVERIFY2(sourceEntries.contains(name), qPrintable(name));
        // Only the picture entry may change. All other entries must be byte-for-byte the same as
        // the source's.
        if (name == QStringLiteral("word/media/image1.png"))
            QVERIFY(changedPixels(makePicture(), QImage::fromData(data)) > 100);
        else
            QCOMPARE(data, sourceEntries.value(name));
    }
    QFile source(document);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(source.readAll(), original);
    // A maximum of 1 matches the single picture inside the package.
    QCOMPARE(m_services->gauge.maximum(), 1);
    QCOMPARE(m_services->captured.notices, QStringList{QStringLiteral("Success!")});
    QCOMPARE(m_services->recordingShell.opened, QList<QUrl>{QUrl::fromLocalFile(output)});
}

// A seal-mode job records its seal in the recent pictures, once however often it runs.
void TestPictureWatermarkRun::sealModeRemembersSealOnce()
{
    const QString source = makeFolderOfPictures(QStringLiteral("pictures"));
    const QString seal = m_dir->filePath(QStringLiteral("red.png"));
    QImage stamp(60, 60, QImage::Format_ARGB32);
    // The seal is opaque and strongly red, so the centre of the picture turns redder.
    stamp.fill(QColor(230, 0, 0));
    QVERIFY(stamp.save(seal));
    useFolderMode(source, m_dir->filePath(QStringLiteral("out/")));
    m_page->sealTypeButton->setChecked(true);
    m_page->sealPathEdit->setText(seal);

    // The same seal is used twice, but it must be recorded only once. Each run still gives its own
    // notice.
    m_page->startButton->click();
    m_page->startButton->click();

    const QList<IniFile::Entry> recent = m_services->settings().readSection(QStringLiteral("IMG"));
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent.first().key, seal);
    QCOMPARE(recent.first().value, QStringLiteral("#"));
    QCOMPARE(m_services->captured.notices, (QStringList{QStringLiteral("成功！"), QStringLiteral("成功！")}));
    // The seal sits at the default position, the centre, and reddens the picture there only.
    const QImage result(m_dir->filePath(QStringLiteral("out/a.JPG")));
    // (160, 120) is the centre of the 320 × 240 picture. There the red channel must rise by more
    // than 40. The corner (10, 10) keeps the source's red value.
    QVERIFY(QColor(result.pixel(160, 120)).red() > QColor(makePicture().pixel(160, 120)).red() + 40);
    QCOMPARE(QColor(result.pixel(10, 10)).red(), QColor(QImage(source + QStringLiteral("/a.JPG")).pixel(10, 10)).red());
}

// A picture that cannot be read does not pass for a success: the others are done and the
// notice names it, in the interface language.
void TestPictureWatermarkRun::failedPicturesNamed()
{
    const QString source = makeFolderOfPictures(QStringLiteral("pictures"));
    // The .jpg name makes the junk file look like a picture, so the job tries to read it.
    const QString broken = source + QStringLiteral("/broken.jpg");
    QFile junk(broken);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    const QString output = m_dir->filePath(QStringLiteral("out/"));

    for (const bool chinese : {true, false}) {
        m_services->chinese = chinese;
        m_services->captured.notices.clear();
        // The mode and paths are set again for each language pass.
        useFolderMode(source, output);
        m_page->startButton->click();
        QCOMPARE(m_services->captured.notices.size(), 1);
        const QString notice = m_services->captured.notices.first();
        QVERIFY2(notice.contains(broken), qPrintable(notice));
        // The notice starts with the count of failed pictures, 1, and names only the broken file.
        QVERIFY(notice.startsWith(chinese ? QStringLiteral("有 1 张图片未能加水印") : QStringLiteral("1 picture(s) could not")));
        QVERIFY(!notice.contains(QStringLiteral("a.JPG")));
        // The readable pictures were still processed.
        QVERIFY(QFileInfo::exists(output + QStringLiteral("a.JPG")));
        QVERIFY(!QFileInfo::exists(output + QStringLiteral("broken.jpg")));
    }
}

// An error that ends the job (here: the output folder is the picture folder) is shown by the
// application's error display; the busy indicator and progress go, the start button comes back.
void TestPictureWatermarkRun::jobErrorRestoresPage()
{
    const QString source = makeFolderOfPictures(QStringLiteral("pictures"));
    // The output folder is the source folder plus a slash. The job must recognise this as the same
    // folder.
    useFolderMode(source, source + u'/');

    m_page->startButton->click();

    QCOMPARE(m_services->captured.errors, QStringList{QStringLiteral("输出文件夹不能是图片所在的文件夹，否则原图会被覆盖。")});
    // The busy pair shows this error is raised by the job after it has started, not by the input
    // checks.
    QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    QVERIFY(m_services->gauge.isHidden());
    QVERIFY(m_page->startButton->isEnabled());
    QVERIFY(m_services->captured.notices.isEmpty());
    QVERIFY(m_services->recordingShell.opened.isEmpty());
}

// The document opened after the start button's check: a Chinese message box in either
// language, and nothing else happens.
void TestPictureWatermarkRun::documentOpenedAfterCheck()
{
    m_services->chinese = false;
    const QString document = makeDocx(QStringLiteral("tender.docx"));
    const QString output = m_dir->filePath(QStringLiteral("out/"));
    m_page->sourcePathEdit->setText(document);
    m_page->outputFolderEdit->setText(output);
    // The lock file is made after the paths are set. Calling runWatermark directly then skips the
    // start button's checks.
    QVERIFY(QFile(m_dir->filePath(QStringLiteral(".~lock.tender.docx#"))).open(QIODevice::WriteOnly));

    m_page->runWatermark();

    QCOMPARE(m_services->captured.boxes.size(), 1);
    QCOMPARE(m_services->captured.boxes.first().title, QStringLiteral("提示"));
    // The message is Chinese even though the language flag is English.
    QCOMPARE(m_services->captured.boxes.first().text, document + QStringLiteral("，已经打开了，请关闭。"));
    QCOMPARE(m_services->captured.boxes.first().icon, Notices::BoxIcon::Information);
    QVERIFY(m_services->captured.notices.isEmpty() && m_services->captured.errors.isEmpty());
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(m_page->startButton->isEnabled());
}

void TestPictureWatermarkRun::documentGone_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text"); // %1: the document
    QTest::newRow("Chinese") << true << QStringLiteral("找不到Word文档 %1。");
    QTest::newRow("English") << false << QStringLiteral("Cannot find the Word document %1.");
}

// A document deleted after it was chosen is reported as not found, naming it, by the start
// button's check and by the job's start alike; never as open elsewhere.
void TestPictureWatermarkRun::documentGone()
{
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    m_services->chinese = chinese;
    const QString document = makeDocx(QStringLiteral("gone.docx"));
    const QString output = m_dir->filePath(QStringLiteral("out/"));
    m_page->sourcePathEdit->setText(document);
    m_page->outputFolderEdit->setText(output);
    QVERIFY(QFile::remove(document));

    // Through the start button, the deleted document is reported in a balloon at the source edit.
    m_page->startButton->click();
    QCOMPARE(m_services->captured.balloons.size(), 1);
    QCOMPARE(m_services->captured.balloons.first().control, m_page->sourcePathEdit);
    QCOMPARE(m_services->captured.balloons.first().text, text.arg(document));

    // Run directly, the same text comes back through the error display, and still no busy call
    // happens.
    m_page->runWatermark();
    QCOMPARE(m_services->captured.errors, QStringList{text.arg(document)});
    QVERIFY(m_services->captured.boxes.isEmpty() && m_services->captured.notices.isEmpty());
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(m_page->startButton->isEnabled());
}

void TestPictureWatermarkRun::pictureModeSingle_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("sealMode");
    QTest::addColumn<QString>("filter");
    // The filter is a label, a "|" and the allowed patterns. Only the label follows the language.
    QTest::newRow("Chinese, text") << true << false << QStringLiteral("所有图片文件|*.JPG;*.BMP;*.PNG");
    QTest::newRow("English, seal") << false << true << QStringLiteral("All image files|*.JPG;*.BMP;*.PNG");
}

// One picture: the output beside it under the time-stamped name, opened, its path on the
// clipboard and named in a notice that is Chinese in both languages; no busy indicator.
void TestPictureWatermarkRun::pictureModeSingle()
{
    QFETCH(bool, chinese);
    QFETCH(bool, sealMode);
    QFETCH(QString, filter);
    m_services->chinese = chinese;
    const QString picture = m_dir->filePath(QStringLiteral("photo.png"));
    QVERIFY(makePicture().save(picture));
    const QByteArray original = [&] { QFile f(picture); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    if (sealMode) {
        const QString seal = m_dir->filePath(QStringLiteral("seal.png"));
        QImage stamp(50, 50, QImage::Format_ARGB32);
        stamp.fill(Qt::red);
        QVERIFY(stamp.save(seal));
        m_page->sealTypeButton->setChecked(true);
        m_page->sealPathEdit->setText(seal);
    }
    // The fake starts with several-files mode on, to show the single-picture button switches it
    // off before opening.
    m_dialogs->multi = true; // left on by an earlier several-pictures run
    m_dialogs->answers.append(QStringList{picture});

    const QDateTime before = QDateTime::currentDateTime();
    m_page->onePictureButton->click();
    const QDateTime after = QDateTime::currentDateTime();

    const QString output = madeBetween(before, after, [&](const QDateTime &t) { return PictureOutputName(picture, t); });
    QVERIFY(!output.isEmpty());
    // The output sits next to the source. Its name is the base name, "_" and 14 digits.
    QCOMPARE(QFileInfo(output).absolutePath(), QFileInfo(picture).absolutePath());
    QVERIFY(QFileInfo(output).fileName().contains(QRegularExpression(QStringLiteral("^photo_\\d{14}\\.png$"))));
    QVERIFY(changedPixels(QImage(picture), QImage(output)) > 100);
    QFile source(picture);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(source.readAll(), original);
    QCOMPARE(m_dialogs->filters, QStringList{filter});
    // The dialog was opened exactly once, and several-files mode was already off at that moment.
    QCOMPARE(m_dialogs->multiAtOpen, QList<bool>{false});
    QCOMPARE(QGuiApplication::clipboard()->text(), output);
    QCOMPARE(m_services->captured.notices,
             QStringList{QStringLiteral("加水印后的文件名[") + output + QStringLiteral("]已经复制到剪贴板了。")});
    QCOMPARE(m_services->recordingShell.opened, QList<QUrl>{QUrl::fromLocalFile(output)});
    // Picture mode never switches on the busy indicator, and the bar stays hidden.
    QVERIFY(m_services->busyCalls.isEmpty());
    QVERIFY(m_services->gauge.isHidden());
    QVERIFY(m_services->settings().readSection(QStringLiteral("IMG")).isEmpty());
}

// Several pictures: each output beside its source, then the folder of the last one is shown;
// the dialog keeps its several-files mode for the page's other choosers. A picture that cannot
// be read is named in a notice.
void TestPictureWatermarkRun::pictureModeSeveral()
{
    const QString first = m_dir->filePath(QStringLiteral("one/a.jpg"));
    const QString second = m_dir->filePath(QStringLiteral("two/b.png"));
    const QString broken = m_dir->filePath(QStringLiteral("two/c.png"));
    QDir().mkpath(m_dir->filePath(QStringLiteral("one")));
    QDir().mkpath(m_dir->filePath(QStringLiteral("two")));
    QVERIFY(makePicture().save(first));
    QVERIFY(makePicture().save(second));
    QFile junk(broken);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("no picture");
    junk.close();
    // The readable picture in folder two comes last, so its folder is the one shown at the end.
    m_dialogs->answers.append(QStringList{first, broken, second});

    m_page->severalPicturesButton->click();

    QCOMPARE(m_dialogs->multiAtOpen, QList<bool>{true});
    QVERIFY(m_dialogs->pictureMultiSelect());
    // Folder one holds a.jpg and its output. Folder two holds b.png, c.png and b's output; the
    // broken c.png gets none.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("one"))).entryList(QDir::Files).size(), 2);
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("two"))).entryList(QDir::Files).size(), 3);
    QCOMPARE(m_services->recordingShell.opened, QList<QUrl>{QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("two")))});
    QCOMPARE(m_services->captured.notices.size(), 1);
    QVERIFY(m_services->captured.notices.first().contains(broken));
    // Only the failed picture is named; the successful one is not.
    QVERIFY(!m_services->captured.notices.first().contains(second));
    QVERIFY(m_services->busyCalls.isEmpty());
}

// A picture of a kind without an encoder ends picture mode with the application's error
// display; outputs already written stay, and nothing is opened.
void TestPictureWatermarkRun::pictureModeUnsupportedFormat()
{
    const QString good = m_dir->filePath(QStringLiteral("a.jpg"));
    const QString gif = m_dir->filePath(QStringLiteral("b.gif"));
    const QString later = m_dir->filePath(QStringLiteral("c.png"));
    QVERIFY(makePicture().save(good));
    // The file has PNG data under a .gif name. The job gets as far as saving it and then stops
    // with the writer's error.
    QVERIFY(makePicture().save(gif, "PNG"));
    QVERIFY(makePicture().save(later));
    m_dialogs->answers.append(QStringList{good, gif, later});

    m_page->severalPicturesButton->click();

    QCOMPARE(m_services->captured.errors, QStringList{QStringLiteral("Unsupported image format based on file extension")});
    const QStringList files = QDir(m_dir->path()).entryList(QDir::Files);
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^a_\\d{14}\\.jpg$"))).size(), 1);
    // The picture after the failing one is never processed, while a's output from before stays.
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^c_"))).size(), 0);
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    QVERIFY(m_services->captured.notices.isEmpty());
}

void TestPictureWatermarkRun::pictureModeCancelled()
{
    // No answer is queued, so the fake returns an empty list, just like a cancelled dialog.
    m_page->onePictureButton->click();
    QCOMPARE(m_dialogs->filters.size(), 1);
    QVERIFY(m_services->captured.notices.isEmpty());
    QVERIFY(m_services->recordingShell.opened.isEmpty());
    // Not even setup.ini appears in the temporary folder, so a cancel writes nothing at all.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{});
}

// QTEST_MAIN supplies main and the application object, and the clipboard checks use that object.
// The moc include is needed for the Q_OBJECT class in this file.
QTEST_MAIN(TestPictureWatermarkRun)
#include "tst_picturewatermarkrun.moc"
