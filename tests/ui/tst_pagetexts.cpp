// The texts, fonts and design values of the three tool pages, in Chinese, after a switch to
// English, and after switching back.

#include "fakeservices.h"
#include "fontsubstitutes.h"
#include "pagekit/pagekit.h"
#include "pagekit/textwatermarkgroup.h"
#include "pdfpage/pdfpage.h"
#include "wordbatchpage/wordbatchpage.h"
#include "wordpicturespage/wordpicturespage.h"

#include <QApplication>
#include <QLineEdit>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <QTest>
#include <QTranslator>

namespace {

// One expected text per row: the property's value in Chinese and in English; texts_data replaces a
// null english with the Chinese string, so a row such as scRadioButton3.text expects "Office Word"
// in both languages.
struct TextRow
{
    // The objectName looked up under m_window by control(); the three pages share one search
    // space, so each name must be unique across them.
    const char *object;
    // A Qt property name read through QObject::property and compared as text, so it also works for
    // title, toolTip or currentText.
    const char *property;
    // UTF-8 text, expected at start and again after switching back from English.
    const char *chinese;
    const char *english; // nullptr: the same text in both languages
};

// Every text of the pages' controls, as the user sees it in each language.
const TextRow textRows[] = {
    // Word batch page
    {"scListGroupPanel2", "title", "选择Word和图片文件", "Select Word and Image Files"},
    {"scEdit1Label", "text", "WORD文件", "WORD file"},
    {"scEdit1", "placeholderText", "请选择WORD文档，支持DOCX", "Please select a Word document (DOCX)"},
    {"scGPGlyphButton8", "toolTip", "删除文档中的所有图片", "Delete all images in the document"},
    {"scEdit2Label", "text", "图片文件", "Image file"},
    {"scEdit2", "placeholderText", "请选择图片文件，支持JPG、PNG、BMP", "Please select an image file that supports JPG, PNG, and BMP"},
    {"scGPGlyphButton16", "toolTip", "点击鼠标右键显示历史图片", nullptr},
    {"startingLabel", "text", "启动方式", "Starting"},
    {"scRadioButton3", "text", "Office Word", nullptr},
    {"scRadioButton4", "text", "WPS Word", nullptr},
    {"libreOfficeRadioButton", "text", "LibreOffice", nullptr},
    {"scRadioButton3", "toolTip", "本系统无法自动操作 Office Word，请使用 LibreOffice", "Office Word cannot be automated on this system; please use LibreOffice"},
    {"scRadioButton4", "toolTip", "本系统无法自动操作 WPS Word，请使用 LibreOffice", "WPS Word cannot be automated on this system; please use LibreOffice"},
    {"scListGroupPanel5", "title", "重排页码(分节符页码连续)", "Reorder page numbers"},
    {"scGPGlyphButton7", "text", "WORD文档中所有页面插入连续页码", "Insert consecutive page numbers for all pages in a WORD document"},
    {"scGPGlyphButton7", "toolTip", "重排页码(分节符页码连续)", nullptr},
    {"scListGroupPanel4", "title", "Word文档成批查找替换(同时支持多关键字替换)", "Batch find and replace in Word documents (several keywords at once)"},
    {"scLabel9", "text", "选择文件夹", "Select folder"},
    {"scEdit4", "placeholderText", "请选择word所在的文件夹", "Please select the folder that holds the Word documents"},
    {"scGPGlyphButton2", "toolTip", "选择word所在文件夹,支持*.DOCX文件", "Select the folder of the Word documents (*.DOCX files)"},
    {"scGPGlyphButton5", "toolTip", "开始成批查找替换文件夹下的Word文档", nullptr},
    {"scEdit14Label", "text", "查找关键字", nullptr},
    {"scEdit14", "placeholderText", "输入要查找的关键字，多关键字用|分隔符", nullptr},
    {"scEdit15Label", "text", "替换关键字", nullptr},
    {"scEdit15", "placeholderText", "请输入要替换的关键字，多关键字用|分隔符", nullptr},
    {"scListGroupPanel19", "title", "Word文档添加水印", "Adding watermarks to Word documents"},
    {"scEdit13Label", "text", "文字内容", "Text content"},
    {"scEdit13", "placeholderText", "请输入文字水印的内容", "Please enter the content of the text watermark"},
    {"scGPGlyphButton21", "toolTip", "开始运行", "Start running"},
    {"scListGroupPanel1", "title", "签章设置", "Signature settings"},
    {"scGPSwitch3Label", "text", "随机旋转角度", "Random rotation angle"},
    {"scListGroupPanel18", "title", "签章图片大小设置(pixels)", "Signature image size setting (pixels)"},
    {"scGPSwitch13Label", "text", "原图大小", "original size"},
    {"scSpinEdit11Label", "text", "自定义宽", "Width"},
    {"scSpinEdit12Label", "text", "自定义高", "High"},
    {"scGPGroupBox3", "title", "印章位置", "Seal position"},
    {"scListGroupPanel3", "title", "签名设置", "Signature settings"},
    {"scEdit3Label", "text", "签名关键字", "Signature Keyword"},
    {"scEdit3", "placeholderText", "会在关键字后插入图片", "Insert images after keywords"},
    {"scGPSwitch1Label", "text", "原图", "Original image"},
    {"scGPGlyphButton6", "toolTip", "统计关键字所在页，多关键字用|分隔符", "Page where statistical keywords are located"},
    {"scRadioButton1", "text", "签章(每页都签)", "Signature (signed on each page)"},
    {"scRadioButton2", "text", "签名(关键字后签)", "Signature (signature after keywords)"},
    {"scButton1", "text", "开始签章", "Start signing"},
    // Word pictures page
    {"scListGroupPanel6", "title", "图文选项", "Image and Text Options"},
    {"scRadioButton7", "text", "Word文档中的图像加水印", "Watermarking Images in Word Documents"},
    {"scRadioButton8", "text", "文件夹的图像加水印", "Add watermark to folder images"},
    {"scListGroupPanel7", "title", "选择文件或者文件夹", "Select a file or folder"},
    {"scLabel14", "text", "WORD文件", "WORD file"},
    {"scEdit5", "placeholderText", "请选择WORD文档，支持DOCX或者图片所在文件夹", "Please select a WORD document that supports DOCX or the folder where the image is located"},
    {"scLabel15", "text", "输出文件夹", "Output folder"},
    {"scEdit6", "placeholderText", "软件处理后文件所在文件夹", "The folder where the files are located after software processing"},
    {"scLabel16", "text", "处理完成后，打开文件所在文件夹", "After processing, open the folder where the file is located"},
    {"scButton2", "text", "开始运行", "Start running"},
    {"scLabel47", "text", "单张图片添加水印(文字水印或图片水印)", nullptr},
    {"scGPGlyphButton20", "toolTip", "单张图片添加水印", nullptr},
    {"scLabel48", "text", "多张图片添加水印(文字水印或图片水印)", nullptr},
    {"scGPGlyphButton22", "toolTip", "多张图片添加水印，用组合键ALT或shift键", nullptr},
    {"scListGroupPanel8", "title", "水印类型", "Watermark type"},
    {"scRadioButton11", "text", "文字水印", "Text"},
    {"scRadioButton12", "text", "签章图片", "Signature"},
    {"scListGroupPanel9", "title", "文字水印设置", "Text watermark settings"},
    {"scEdit7Label", "text", "水印文字", "Watermark Text"},
    {"scEdit7", "text", "仅用来XXXX项目投标使用，它用无效", "Only for XXXX project bidding use, it is invalid"},
    {"scEdit7", "placeholderText", "请输入要绘制的水印文字", "Please enter the watermark text to be drawn"},
    {"ColorBox1Label", "text", "文字颜色", "Text color"},
    {"scGPSwitch4Label", "text", "默认", "Default"},
    {"scFontComboBox1Label", "text", "文字字体", "Text font"},
    {"scGPSwitch5Label", "text", "默认", "Default"},
    {"scSpinEdit5Label", "text", "旋转角度", "Angle"},
    {"scGPSwitch6Label", "text", "默认", "Default"},
    {"scSpinEdit6Label", "text", "水印行数", "Watermark Rows"},
    {"scListGroupPanel10", "title", "签章图片设置", "Signature image settings"},
    {"scEdit8Label", "text", "选择图片", "Select image"},
    {"scEdit8", "placeholderText", "请选择一张图片做为水印，支持PNG", "Please select an image as the watermark, supporting PNG"},
    {"scGPGlyphButton14", "toolTip", "点击鼠标右键显示历史图片", nullptr},
    {"scGPGroupBox1", "title", "水印位置", "Watermark position"},
    // PDF page
    {"scListGroupPanel11", "title", "图文选项", "Image and Text Options"},
    {"scRadioButton15", "text", "单个PDF文件加水印", "Single PDF file with watermark"},
    {"scRadioButton16", "text", "批量PDF文件加水印", "Batch PDF files with watermarks"},
    {"scListGroupPanel12", "title", "选择文件或者文件夹", "Select a file or folder"},
    {"scLabel27", "text", "PDF文件", "PDF file"},
    {"scEdit9", "placeholderText", "请选择PDF文件", "Please select a PDF file"},
    {"scLabel28", "text", "输出文件夹", "Output folder"},
    {"scEdit10", "placeholderText", "软件处理后文件所在文件夹", "The folder where the files are located after software processing"},
    {"scButton3", "text", "开始添加水印", nullptr},
    {"scListGroupPanel20", "title", "PDF文件转图片", nullptr},
    {"scComboBox1Label", "text", "图片格式", nullptr},
    {"scSpinEdit1Label", "text", "页码范围", nullptr},
    {"scComboBox2Label", "text", "图片品质", nullptr},
    {"scComboBox2", "currentText", "超清品质", nullptr},
    {"scGPSwitch15Label", "text", "仅插入Word文档中", nullptr},
    {"scGPGlyphButton23", "toolTip", "运行PDF文件转图片", nullptr},
    {"scButton5", "text", "PDF灵活签章", nullptr},
    {"scListGroupPanel13", "title", "水印类型", "Watermark type"},
    {"scRadioButton19", "text", "文字水印", "Text watermark"},
    {"scRadioButton20", "text", "签章图片", "Signature image"},
    {"scRadioButton21", "text", "文字+签章", "Text+signature"},
    {"scListGroupPanel14", "title", "文字水印设置", "Text watermark settings"},
    {"scEdit11Label", "text", "水印文字", "Watermark Text"},
    {"scEdit11", "text", "仅用来XXXX项目投标使用，它用无效", "Only for XXXX project bidding use, it is invalid"},
    {"scEdit11", "placeholderText", "请输入要绘制的水印文字", "Please enter the watermark text to be drawn"},
    {"ColorBox2Label", "text", "文字颜色", "Text color"},
    {"scGPSwitch8Label", "text", "默认", "Default"},
    {"scFontComboBox2Label", "text", "文字字体", "Text font"},
    {"scGPSwitch9Label", "text", "默认", "Default"},
    {"scSpinEdit7Label", "text", "文字大小", "Text size"},
    {"scGPSwitch12Label", "text", "默认", "Default"},
    {"scSpinEdit8Label", "text", "旋转角度", "Angle"},
    {"scGPSwitch10Label", "text", "默认", "Default"},
    {"scSpinEdit91Label", "text", "水印行数", "Rows"},
    {"sealPictureGroup", "title", "签章图片设置", "Signature image settings"},
    {"scEdit12Label", "text", "选择图片", "Select image"},
    {"scEdit12", "placeholderText", "请选择一张图片做为水印，支持PNG", "Please select an image as the watermark, supporting PNG"},
    {"scGPGlyphButton19", "toolTip", "点击鼠标右键显示历史图片", nullptr},
    {"sealSizeGroup", "title", "签章图片大小设置(mm)", "Signature image size setting (mm)"},
    {"scGPSwitch11Label", "text", "原图大小", "original size"},
    {"scSpinEdit9Label", "text", "自定义宽", "Width"},
    {"scSpinEdit10Label", "text", "自定义高", "High"},
    {"sealPositionGroup", "title", "签章图片位置", "Position of signature image"},
    {"scGPGroupBox2", "title", "印章位置", "Watermark position"},
    {"qfzbox2", "text", "骑缝章", nullptr},
    {"scGPSwitch14Label", "text", "仅骑缝章", nullptr},
};

// One expected font per row: the last family of the widget's font in each language, plus the pixel
// size in Chinese only.
struct FontRow
{
    const char *object;
    const char *chinese;
    // Checked only before the switch; after switching to English, fonts() compares the family but
    // not the size.
    int chinesePixels;
    // A row whose english equals chinese, such as scEdit14 with 宋体, asserts that the switch leaves
    // the family unchanged.
    const char *english;
};

// The rows are listed two per line; fonts() adds one data row per entry, named after the object.
const FontRow fontRows[] = {
    {"scRadioButton15", "宋体", 12, "Arial"},   {"scRadioButton19", "宋体", 12, "Arial"},
    {"scRadioButton21", "宋体", 12, "Arial"},   {"scLabel27", "宋体", 12, "Arial"},
    {"scLabel28", "宋体", 12, "Arial"},         {"scEdit11", "黑体", 14, "Arial"},
    {"scEdit7", "黑体", 14, "Tahoma"},          {"scLabel14", "宋体", 12, "Tahoma"},
    {"scRadioButton1", "宋体", 12, "Tahoma"},   {"scEdit3", "宋体", 12, "Tahoma"},
    {"scEdit9", "Tahoma", 12, "Tahoma"},        {"scListGroupPanel13", "Tahoma", 12, "Tahoma"},
    {"scButton1", "Tahoma", 12, "Tahoma"},      {"scEdit14", "宋体", 12, "宋体"},
    {"scLabel47", "宋体", 12, "宋体"},          {"scButton3", "Tahoma", 12, "Tahoma"},
    {"scGPSwitch14Label", "宋体", 12, "宋体"},  {"scSpinEdit7", "宋体", 12, "宋体"},
};

// One expected property value per row, compared as a whole QVariant rather than as text, so the
// stored type matters as well as the value.
struct ValueRow
{
    const char *object;
    const char *property;
    // Built from an int, bool or QString literal; an empty QString for scEdit13.text expects an
    // empty field at start.
    QVariant value;
};

// Design values, ranges and states at start.
const ValueRow valueRows[] = {
    {"scSpinEdit11", "minimum", 100}, {"scSpinEdit11", "maximum", 1000}, {"scSpinEdit11", "value", 150},
    {"scSpinEdit12", "minimum", 100}, {"scSpinEdit12", "maximum", 1000}, {"scSpinEdit12", "value", 150},
    {"scSpinEdit5", "minimum", -360}, {"scSpinEdit5", "maximum", 360},   {"scSpinEdit5", "value", 45},
    {"scSpinEdit6", "minimum", 1},    {"scSpinEdit6", "maximum", 50},    {"scSpinEdit6", "value", 3},
    {"scSpinEdit7", "minimum", 1},    {"scSpinEdit7", "maximum", 70},    {"scSpinEdit7", "value", 20},
    {"scSpinEdit8", "minimum", -360}, {"scSpinEdit8", "maximum", 360},   {"scSpinEdit8", "value", 45},
    {"scSpinEdit91", "minimum", 1},   {"scSpinEdit91", "maximum", 50},   {"scSpinEdit91", "value", 3},
    {"scSpinEdit9", "minimum", 1},    {"scSpinEdit9", "maximum", 1000},  {"scSpinEdit9", "value", 50},
    {"scSpinEdit10", "minimum", 1},   {"scSpinEdit10", "maximum", 1000}, {"scSpinEdit10", "value", 50},
    {"scSpinEdit1", "minimum", 1},    {"scSpinEdit1", "maximum", 99999}, {"scSpinEdit1", "value", 1},
    {"scSpinEdit2", "minimum", 1},    {"scSpinEdit2", "maximum", 99999}, {"scSpinEdit2", "value", 1},
    {"scComboBox1", "currentText", QStringLiteral("JPG")}, {"scComboBox1", "count", 4},
    {"scComboBox2", "currentIndex", 3}, {"scComboBox2", "count", 4},
    {"scGPSwitch3", "checked", true},  {"scGPSwitch13", "checked", true}, {"scGPSwitch1", "checked", true},
    {"scGPSwitch2", "checked", true},  {"scGPSwitch4", "checked", true},  {"scGPSwitch5", "checked", true},
    {"scGPSwitch6", "checked", true},  {"scGPSwitch8", "checked", true},  {"scGPSwitch9", "checked", true},
    {"scGPSwitch10", "checked", true}, {"scGPSwitch12", "checked", true}, {"scGPSwitch11", "checked", true},
    {"scGPSwitch14", "checked", false}, {"scGPSwitch15", "checked", false}, {"qfzbox2", "checked", false},
    {"scRadioButton1", "checked", true}, {"scRadioButton7", "checked", true}, {"scRadioButton11", "checked", true},
    {"scRadioButton15", "checked", true}, {"scRadioButton19", "checked", true},
    {"scGPRadioButton3", "checked", true}, {"scGPRadioButton8", "checked", true}, {"scGPRadioButton13", "checked", true},
    {"scGPRadioButton6", "checked", false}, {"scGPRadioButton11", "checked", false},
    {"libreOfficeRadioButton", "checked", true}, {"scRadioButton3", "enabled", false},
    {"scRadioButton4", "enabled", false}, {"scListGroupPanel11", "enabled", true},
    {"scEdit1", "readOnly", true}, {"scEdit2", "readOnly", true}, {"scEdit4", "readOnly", true},
    {"scEdit5", "readOnly", true}, {"scEdit6", "readOnly", true}, {"scEdit8", "readOnly", true},
    {"scEdit9", "readOnly", true}, {"scEdit10", "readOnly", true}, {"scEdit12", "readOnly", true},
    {"scEdit3", "readOnly", false}, {"scEdit14", "readOnly", false}, {"scEdit13", "text", QString()},
    {"scPageControl1", "currentIndex", 0}, {"scPageControl2", "currentIndex", 0},
    {"scGPGlyphButton14", "Tag", 1}, {"scGPGlyphButton16", "Tag", 2}, {"scGPGlyphButton19", "Tag", 3},
    {"scGPGlyphButton20", "Tag", 1}, {"scGPGlyphButton22", "Tag", 2},
};
} // namespace

// The tests share one set of pages, built once in initTestCase. Each test that switches to English
// switches back before returning, so every data row starts in Chinese.
class TestPageTexts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test; the tables assume the Chinese start state it leaves.
    void initTestCase();
    void texts_data();
    void texts();
    void fonts_data();
    void fonts();
    // Runs without data rows; it uses PageKit::PageFonts directly rather than a page's widget.
    void songLabelsDrawLatinLettersInTheFieldsFace();
    void designValues_data();
    void designValues();
    // Runs last, after every data-driven row has returned the pages to Chinese.
    void typedWatermarkTextSurvivesSwitch();

private:
    // The only way the tests change language; it keeps the services flag and the installed
    // translator in step.
    void switchTo(bool chinese);
    // The lookup every data row uses to turn a table name into a live object.
    QObject *control(const char *name) const;

    // Passed to every page; switchTo sets its chinese flag alongside the translator.
    FakeServices m_services;
    // Loaded once, installed only while the pages are in English; Chinese is the text without a
    // translator.
    QTranslator m_translator;
    // Parent of all three pages, so findChild reaches every control. It is declared after
    // m_services and m_translator, so it and its child pages are destroyed before them.
    QWidget m_window;
    // Owned by m_window; the typed pointers reach members such as textWatermark that a name lookup
    // would not give as typed objects.
    WordBatchPage *m_batch = nullptr;
    WordPicturesPage *m_pictures = nullptr;
    PdfPage *m_pdf = nullptr;
};

// Builds the three pages in the order of the window and puts them in their start language.
void TestPageTexts::initTestCase()
{
    // As the main window does before it makes its pages.
    InstallFontSubstitutes();
    // PAGES_QM is a path fixed at build time and also serves as the failure message; if loading
    // fails, the case stops before any page is built.
    QVERIFY2(m_translator.load(QStringLiteral(PAGES_QM)), PAGES_QM);
    // The translator is loaded but not installed, so the pages are built while no translation is
    // active.
    m_batch = new WordBatchPage(m_services, &m_window);
    m_pictures = new WordPicturesPage(m_services, &m_window);
    m_pdf = new PdfPage(m_services, &m_window);
    // Each page gets the same argument 1; right after these calls the tables expect the Chinese
    // texts.
    m_batch->applyStartLanguage(1);
    m_pictures->applyStartLanguage(1);
    m_pdf->applyStartLanguage(1);
}

// The flag is set before the translator changes, so it already holds the new language when the
// change is handled.
void TestPageTexts::switchTo(bool chinese)
{
    m_services.chinese = chinese;
    // Removing the translator returns to Chinese; installing it gives English.
    if (chinese)
        QCoreApplication::removeTranslator(&m_translator);
    else
        QCoreApplication::installTranslator(&m_translator);
    // Installing or removing a translator posts a language-change event. Without processing it
    // here, the comparisons that follow would still see the old texts and fonts.
    QCoreApplication::processEvents();
}

// Returns the named object from any page under m_window, or ends the whole run.
QObject *TestPageTexts::control(const char *name) const
{
    // findChild searches recursively by default and returns the first match, so a name repeated
    // across pages would pick only one of them.
    QObject *found = m_window.findChild<QObject *>(QString::fromLatin1(name));
    // qFatal stops the whole run rather than failing one row, so a misspelled table name ends
    // every test.
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// One row per textRows entry, named object.property, for example "scEdit1.placeholderText".
void TestPageTexts::texts_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    for (const TextRow &row : textRows) {
        const QString chinese = QString::fromUtf8(row.chinese);
        QTest::addRow("%s.%s", row.object, row.property)
            << QString::fromLatin1(row.object) << QString::fromLatin1(row.property) << chinese
            << (row.english ? QString::fromUtf8(row.english) : chinese);
    }
}

// Checks the Chinese text, then English after a switch, then Chinese after switching back. This
// catches texts that translate once but fail to return.
void TestPageTexts::texts()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    const QObject *widget = control(object.toLatin1().constData());
    // Held in a local QByteArray so the constData pointer stays valid for all three reads.
    const QByteArray propertyName = property.toLatin1();

    QCOMPARE(widget->property(propertyName.constData()).toString(), chinese);
    switchTo(false);
    QCOMPARE(widget->property(propertyName.constData()).toString(), english);
    switchTo(true);
    QCOMPARE(widget->property(propertyName.constData()).toString(), chinese);
}

void TestPageTexts::fonts_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<int>("chinesePixels");
    QTest::addColumn<QString>("english");
    for (const FontRow &row : fontRows)
        QTest::addRow("%s", row.object) << QString::fromLatin1(row.object) << QString::fromUtf8(row.chinese)
                                        << row.chinesePixels << QString::fromUtf8(row.english);
}

// Taking scEdit7 as an example: 黑体 at 14 pixels at start, Tahoma after the switch to English, then
// 黑体 again.
void TestPageTexts::fonts()
{
    QFETCH(QString, object);
    QFETCH(QString, chinese);
    QFETCH(int, chinesePixels);
    QFETCH(QString, english);
    // The design's family is the last one: a Latin face may stand before it for Latin letters.
    const auto *widget = qobject_cast<QWidget *>(control(object.toLatin1().constData()));
    QCOMPARE(widget->font().families().constLast(), chinese);
    // Pixel size is compared only in Chinese.
    QCOMPARE(widget->font().pixelSize(), chinesePixels);
    switchTo(false);
    QCOMPARE(widget->font().families().constLast(), english);
    switchTo(true);
    QCOMPARE(widget->font().families().constLast(), chinese);
}

// Shapes one label text in the Song font and checks which family draws each glyph.
void TestPageTexts::songLabelsDrawLatinLettersInTheFieldsFace()
{
    // "WORD文件": the Latin letters in the sans face of the fields, the Chinese ones in a Song
    // stand-in, not in the stand-in's typewriter-like Latin letters.
    const QFont song = PageKit::PageFonts::fontFor(PageKit::PageFonts::Chinese::Song, PageKit::PageFonts::English::Tahoma, true);
    // Six characters: four Latin letters, W O R D, and two Chinese characters.
    QTextLayout layout(QStringLiteral("WORD文件"), song);
    // glyphRuns() returns nothing until the text has been laid out into at least one line; a
    // single line of unlimited width holds the whole string.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // glyphRuns() comes in no fixed order: tell the runs apart by how many letters they draw.
    QHash<QString, qsizetype> glyphsPerFamily;
    // Glyph counts are summed per family, so a family split over several runs is counted once with
    // its total.
    for (const QGlyphRun &run : layout.glyphRuns())
        glyphsPerFamily[run.rawFont().familyName()] += run.glyphIndexes().size();
    // Exactly two families: a third would mean some character fell back to yet another face.
    QCOMPARE(glyphsPerFamily.size(), 2);
    // All four Latin letters must be drawn in DejaVu Sans.
    QCOMPARE(glyphsPerFamily.value(QStringLiteral("DejaVu Sans")), 4);
    // After removing the Latin family, the hash holds only the Chinese one, so its first key is
    // that family.
    glyphsPerFamily.remove(QStringLiteral("DejaVu Sans"));
    const QString chineseFamily = glyphsPerFamily.constBegin().key();
    // Two glyphs, one for each of the two Chinese characters.
    QCOMPARE(glyphsPerFamily.value(chineseFamily), 2);
    // The Chinese family must be one of the substitutes registered for 宋体. The comparison ignores
    // case because family names can differ in case.
    QVERIFY2(QFont::substitutes(QStringLiteral("宋体")).contains(chineseFamily, Qt::CaseInsensitive), qPrintable(chineseFamily));
}

// One row per valueRows entry, named object.property, for example "scSpinEdit1.maximum".
void TestPageTexts::designValues_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    for (const ValueRow &row : valueRows)
        QTest::addRow("%s.%s", row.object, row.property)
            << QString::fromLatin1(row.object) << QString::fromLatin1(row.property) << row.value;
}

// Compares in Chinese and after switching to English; the switch back only restores Chinese for
// the next row and checks nothing.
void TestPageTexts::designValues()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    const QObject *widget = control(object.toLatin1().constData());
    const QByteArray propertyName = property.toLatin1();
    QCOMPARE(widget->property(propertyName.constData()), value);
    // A language switch changes texts and fonts, never values.
    switchTo(false);
    QCOMPARE(widget->property(propertyName.constData()), value);
    switchTo(true);
}

// A text the user changed must survive a language switch, while an untouched design text follows
// the language.
void TestPageTexts::typedWatermarkTextSurvivesSwitch()
{
    // Set in code to stand for typing into the PDF page's watermark field.
    m_pdf->textWatermark->textEdit->setText(QStringLiteral("仅供某某项目"));
    switchTo(false);
    QCOMPARE(m_pdf->textWatermark->textEdit->text(), QStringLiteral("仅供某某项目"));
    // The pictures page was not edited, so its design text switches to the English default.
    QCOMPARE(m_pictures->textWatermark->textEdit->text(), QStringLiteral("Only for XXXX project bidding use, it is invalid"));
    switchTo(true);
    QCOMPARE(m_pdf->textWatermark->textEdit->text(), QStringLiteral("仅供某某项目"));
    // After switching back, the unedited field shows the Chinese design text again, and the typed
    // one is still kept.
    QCOMPARE(m_pictures->textWatermark->textEdit->text(), QStringLiteral("仅用来XXXX项目投标使用，它用无效"));
}

// Runs the private slots in declaration order, so initTestCase builds the pages before any test
// uses them.
QTEST_MAIN(TestPageTexts)
#include "tst_pagetexts.moc"
