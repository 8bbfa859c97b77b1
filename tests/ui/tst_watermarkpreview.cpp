// The "预览" buttons of the PDF page and the Word pictures page: the balloons of the start
// button for a missing input, and a preview window that follows the page's settings with the
// job's own preview, off the window's thread, writing nothing.

#include "capturingnotices.h"
#include "imagewatermarkjob.h"
#include "pagekit/textwatermarkgroup.h"
#include "pdfpage/pdfpage.h"
#include "pdfwatermarkjob.h"
#include "preview/watermarkpreviewwindow.h"
#include "runservices.h"
#include "wordpicturespage/wordpicturespage.h"
#include "wordpicturespage/wordpicturespage_watermarkrun.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

const QString kText = QStringLiteral("仅用来XXXX项目投标使用，它用无效");

void writePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        painter.drawText(QPointF(60, 60), QStringLiteral("Page %1").arg(page));
        if (page < pages)
            writer.newPage();
    }
}

QString writeSeal(const QString &path)
{
    QImage seal(200, 200, QImage::Format_ARGB32);
    seal.fill(Qt::transparent);
    QPainter painter(&seal);
    painter.setBrush(Qt::red);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(seal.rect());
    painter.end();
    seal.save(path);
    return path;
}

QStringList contents(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// Waits until the window shows a result and no newer one follows within the settling time.
bool waitForRest(WatermarkPreviewWindow *window)
{
    QSignalSpy shown(window, &WatermarkPreviewWindow::previewShown);
    if (!shown.wait(20000))
        return false;
    while (shown.wait(WatermarkPreviewWindow::kSettleMs * 4)) {
    }
    return true;
}

} // namespace

class TestWatermarkPreview : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    PdfWatermarkOptions pageOneOptions(const QString &pdf) const
    {
        // The page's design settings: text mode, light grey, fangsong 20 pt, 3 rows.
        PdfWatermarkOptions options;
        options.pdfPath = pdf;
        options.text = kText;
        return options;
    }

private slots:
    // The preview button checks what the start button checks, with the same balloon at the
    // same control, and opens no window then.
    void pdfMissingInputs_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("no PDF") << "pdf" << "scGPGlyphButton17" << "请选择一个PDF文件。";
        QTest::newRow("no text") << "text" << "scEdit11" << "请输入水印文字。";
        QTest::newRow("no seal") << "seal" << "scGPGlyphButton19" << "请选择签章图片。";
    }

    void pdfMissingInputs()
    {
        QFETCH(QString, missing);
        QFETCH(QString, control);
        QFETCH(QString, text);
        RunServices services(m_dir.filePath(QStringLiteral("setup.ini")));
        PdfPage page(services);
        page.applyStartLanguage(1);
        const QString pdf = m_dir.filePath(QStringLiteral("missing.pdf"));
        writePdf(pdf, 1);
        if (missing != QLatin1String("pdf"))
            page.choosePdf(pdf);
        if (missing == QLatin1String("text"))
            page.textWatermark->textEdit->clear();
        if (missing == QLatin1String("seal"))
            page.sealTypeButton->setChecked(true);

        QTest::mouseClick(page.previewButton, Qt::LeftButton);
        QTest::mouseClick(page.startButton, Qt::LeftButton);
        QCOMPARE(services.captured.balloons.size(), 2);
        for (const CapturingNotices::Balloon &balloon : std::as_const(services.captured.balloons)) {
            QCOMPARE(balloon.control->objectName(), control);
            QCOMPARE(balloon.text, text);
        }
        QVERIFY(!page.previewWindow() || !page.previewWindow()->isVisible());
    }

    // The window shows the page the job's preview makes, follows a setting within moments, and
    // shows any page; nothing is written beside the PDF or into the output folder.
    void pdfPreviewFollowsTheSettings()
    {
        const QString folder = m_dir.filePath(QStringLiteral("pdf"));
        QDir().mkpath(folder);
        const QString pdf = folder + QStringLiteral("/tender.pdf");
        writePdf(pdf, 3);
        const QString out = m_dir.filePath(QStringLiteral("pdf-out"));
        QDir().mkpath(out);
        RunServices services(m_dir.filePath(QStringLiteral("setup.ini")));
        PdfPage page(services);
        page.applyStartLanguage(1);
        page.choosePdf(pdf);
        page.outputFolderEdit->setText(out);
        const QStringList before = contents(folder);

        QTest::mouseClick(page.previewButton, Qt::LeftButton);
        WatermarkPreviewWindow *window = page.previewWindow();
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->isModal());
        QVERIFY(waitForRest(window));
        PdfWatermarkOptions options = pageOneOptions(pdf);
        QCOMPARE(window->shownPicture(), PreviewPdfPage(options, 1, PdfPage::kPreviewDpi).picture);
        const QImage at45 = window->shownPicture();

        page.textWatermark->angleEdit->setValue(0);
        page.textWatermark->rowsEdit->setValue(5);
        QVERIFY(waitForRest(window));
        options.angle = 0;
        options.rows = 5;
        QVERIFY(window->shownPicture() != at45);
        QCOMPARE(window->shownPicture(), PreviewPdfPage(options, 1, PdfPage::kPreviewDpi).picture);

        window->findChild<QSpinBox *>(QStringLiteral("previewPage"))->setValue(3);
        QVERIFY(waitForRest(window));
        QCOMPARE(window->shownPicture(), PreviewPdfPage(options, 3, PdfPage::kPreviewDpi).picture);

        // A setting changed while a preview is under way: only the newest settings stay shown.
        page.textWatermark->angleEdit->setValue(10);
        QTest::qWait(WatermarkPreviewWindow::kSettleMs + 10);
        page.textWatermark->angleEdit->setValue(30);
        QVERIFY(waitForRest(window));
        options.angle = 30;
        QCOMPARE(window->shownPicture(), PreviewPdfPage(options, 3, PdfPage::kPreviewDpi).picture);

        // A missing input shows its text in the window instead of a picture.
        page.textWatermark->textEdit->clear();
        QCOMPARE(window->statusText(), QStringLiteral("请输入水印文字。"));
        QVERIFY(window->shownPicture().isNull());

        QCOMPARE(contents(folder), before);
        QVERIFY(contents(out).isEmpty());
    }

    // In English the button, the window and its texts speak English, a failure included.
    void englishTexts()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/marvessa_preview_en.qm")));
        const QString pdf = m_dir.filePath(QStringLiteral("english.pdf"));
        writePdf(pdf, 2);
        RunServices services(m_dir.filePath(QStringLiteral("setup.ini")));
        services.chinese = false;
        PdfPage page(services);
        page.applyStartLanguage(2);
        page.choosePdf(pdf);
        QCOMPARE(page.previewButton->text(), QStringLiteral("预览"));
        QCoreApplication::installTranslator(&english);
        QCoreApplication::processEvents();
        QCOMPARE(page.previewButton->text(), QStringLiteral("Preview"));
        QTest::mouseClick(page.previewButton, Qt::LeftButton);
        WatermarkPreviewWindow *window = page.previewWindow();
        QVERIFY(waitForRest(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Watermark preview - english.pdf"));
        QCOMPARE(window->findChild<QSpinBox *>(QStringLiteral("previewPage"))->maximum(), 2);
        QFile::remove(pdf);
        page.textWatermark->rowsEdit->setValue(4);
        QVERIFY(waitForRest(window));
        QCOMPARE(window->statusText(), QStringLiteral("Cannot find the PDF file %1.").arg(pdf));
        QCoreApplication::removeTranslator(&english);
        QCoreApplication::processEvents();
        QCOMPARE(page.previewButton->text(), QStringLiteral("预览"));
        QCOMPARE(window->windowTitle(), QStringLiteral("水印预览 - english.pdf"));
    }

    // The Word pictures page: the first picture of the folder with the page's watermark; no
    // output folder needed for a preview; a change of rows or seal position follows.
    void picturePreviewFollowsTheSettings()
    {
        const QString folder = m_dir.filePath(QStringLiteral("pictures"));
        QDir().mkpath(folder);
        QImage picture(1500, 1000, QImage::Format_RGB32);
        picture.fill(QColor(90, 140, 200));
        picture.save(folder + QStringLiteral("/a.png"));
        RunServices services(m_dir.filePath(QStringLiteral("setup.ini")));
        WordPicturesPage page(services);
        page.applyStartLanguage(1);
        page.folderModeButton->setChecked(true);

        QTest::mouseClick(page.previewButton, Qt::LeftButton);
        QCOMPARE(services.captured.balloons.size(), 1);
        QCOMPARE(services.captured.balloons.first().control, static_cast<QWidget *>(page.sourceChooser));

        page.sourcePathEdit->setText(folder);
        QTest::mouseClick(page.previewButton, Qt::LeftButton);
        QCOMPARE(services.captured.balloons.size(), 1);
        WatermarkPreviewWindow *window = page.previewWindow();
        QVERIFY(window && window->isVisible());
        QVERIFY(waitForRest(window));
        QCOMPARE(window->shownPicture(), PreviewPictureWatermark(folder, PictureWatermarkOptions(page, true)));

        page.textWatermark->rowsEdit->setValue(7);
        QVERIFY(waitForRest(window));
        QCOMPARE(window->shownPicture(), PreviewPictureWatermark(folder, PictureWatermarkOptions(page, true)));

        page.sealPathEdit->setText(writeSeal(m_dir.filePath(QStringLiteral("seal.png"))));
        page.sealTypeButton->setChecked(true);
        page.bottomRightButton->setChecked(true);
        QVERIFY(waitForRest(window));
        const ImageWatermarkOptions options = PictureWatermarkOptions(page, true);
        QCOMPARE(options.position, SealPosition::BottomRight);
        QCOMPARE(window->shownPicture(), PreviewPictureWatermark(folder, options));
        QCOMPARE(contents(folder), QStringList{QStringLiteral("a.png")});
    }
};

QTEST_MAIN(TestWatermarkPreview)
#include "tst_watermarkpreview.moc"
