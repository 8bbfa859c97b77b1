// The PDF page's start button "运行PDF文件转图片": its input check, real conversions of small PDFs
// written here, the notices in both languages, and the Word step against a headless LibreOffice
// that the program starts itself.

#include "capturingnotices.h"
#include "pdfpage/pdfpage.h"
#include "runservices.h"
#include "widgets/glyphbutton.h"
#include "widgets/toggleswitch.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A PDF of pages of 2 × 3 inches, each with its number written large.
void writePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(144, 216), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(QRectF(0, 0, 144, 216), Qt::AlignCenter, QString::number(page));
    }
}

const QString kDone = QStringLiteral("转换完成，点击确定后，软件会自动打开图片所在文件夹。");

} // namespace

class TestPdfToImagesRun : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RunServices> m_services;
    std::unique_ptr<PdfPage> m_page;

    // The page with the PDF chosen as a user chooses it: the last page is its page count.
    void choose(const QString &pdf, bool chinese)
    {
        m_services->chinese = chinese;
        m_page->choosePdf(pdf);
        QTRY_VERIFY(!m_page->isCountingPages());
        m_page->pictureQualityList->setCurrentIndex(0); // 普通品质, 72 dpi: quick
    }

    QString pdfPath(const QString &name, int pages)
    {
        const QString path = m_dir->filePath(name);
        writePdf(path, pages);
        return path;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_services = std::make_unique<RunServices>(m_dir->filePath(QStringLiteral("setup.ini")));
        m_page = std::make_unique<PdfPage>(*m_services);
        m_page->applyStartLanguage(1);
    }
    void cleanup()
    {
        m_page.reset();
        m_services.reset();
        m_dir.reset();
    }

    void emptyPathShowsBalloon_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("Chinese") << true << QStringLiteral("提示") << QStringLiteral("请选择一个PDF文件。");
        QTest::newRow("English") << false << QStringLiteral("Prompt") << QStringLiteral("Please select a PDF file.");
    }
    void emptyPathShowsBalloon()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        QFETCH(QString, text);
        m_services->chinese = chinese;
        m_page->toImagesButton->click();
        QCOMPARE(m_services->captured.balloons.size(), 1);
        const CapturingNotices::Balloon &balloon = m_services->captured.balloons.first();
        QCOMPARE(balloon.control, m_page->pdfChooser);
        QCOMPARE(balloon.title, title);
        QCOMPARE(balloon.text, text);
        QVERIFY(m_services->captured.nothingShown());
        QVERIFY(m_services->busyCalls.isEmpty());
        QVERIFY(m_page->toImagesButton->isEnabled());
    }

    // A range of the page's PDF becomes pictures in the quality's folder; the completion notice
    // (Chinese in both languages) comes with the window at rest, then the folder is opened. The
    // bar's maximum is the last page number.
    void convertsTheRangeAndOpensTheFolder_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("Chinese") << true;
        QTest::newRow("English") << false;
    }
    void convertsTheRangeAndOpensTheFolder()
    {
        QFETCH(bool, chinese);
        const QString pdf = pdfPath(QStringLiteral("标书 100%.pdf"), 12);
        choose(pdf, chinese);
        QCOMPARE(m_page->lastPageEdit->value(), 12);
        m_page->firstPageEdit->setValue(9);
        m_page->lastPageEdit->setValue(10);
        m_page->pictureFormatList->setCurrentIndex(0); // PNG
        m_page->toImagesButton->click();

        const QString folder = m_dir->filePath(QStringLiteral("PDF转图片普通品质72"));
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{QStringLiteral("标书 100%_09.png"), QStringLiteral("标书 100%_10.png")}));
        QCOMPARE(QImageReader(folder + QStringLiteral("/标书 100%_10.png")).size(), QSize(144, 216));
        QCOMPARE(m_services->captured.notices, QStringList{kDone});
        QVERIFY(m_services->captured.errors.isEmpty());
        QCOMPARE(m_services->barsAtBox, (QList<std::pair<bool, bool>>{{false, false}}));
        QCOMPARE(m_services->recordingShell.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
        QCOMPARE(m_services->gauge.maximum(), 10);
        QCOMPARE(m_services->gauge.value(), 2);
        QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
        QVERIFY(m_page->toImagesButton->isEnabled());
    }

    // The page count is read off the window's thread; a count that comes after another PDF was
    // chosen does not overwrite the other's.
    void pageCountFollowsTheLastChoice()
    {
        const QString longer = pdfPath(QStringLiteral("longer.pdf"), 300);
        const QString shorter = pdfPath(QStringLiteral("shorter.pdf"), 3);
        m_page->choosePdf(longer);
        m_page->choosePdf(shorter);
        QTRY_VERIFY(!m_page->isCountingPages());
        QCOMPARE(m_page->pdfPathEdit->text(), shorter);
        QCOMPARE(m_page->lastPageEdit->value(), 3);
    }

    // Pages beyond the document: one notice names them all, then the completion notice and the
    // folder, as for a full range.
    void missingPagesAreOneNotice_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("missing");
        QTest::newRow("Chinese") << true << QStringLiteral("PDF文件 %1 中没有第 3–99999 页。");
        QTest::newRow("English") << false << QStringLiteral("Pages 3–99999 do not exist in %1.");
    }
    void missingPagesAreOneNotice()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, missing);
        const QString pdf = pdfPath(QStringLiteral("short.pdf"), 2);
        choose(pdf, chinese);
        m_page->lastPageEdit->setValue(99999);
        m_page->toImagesButton->click();
        const QString folder = m_dir->filePath(QStringLiteral("PDF转图片普通品质72"));
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{QStringLiteral("short_00001.jpg"), QStringLiteral("short_00002.jpg")}));
        QCOMPARE(m_services->captured.notices, (QStringList{missing.arg(pdf), kDone}));
        QCOMPARE(m_services->recordingShell.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    }

    // Cancel while the pages are converted: the pictures counted as done stay, whole, and are the
    // only files in the folder; the notice counts them; no folder is opened; the window is back.
    void cancelKeepsThePagesDone_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("notice"); // %1: pages done
        QTest::newRow("Chinese") << true << QStringLiteral("已完成 %1 / 30 页，已取消");
        QTest::newRow("English") << false << QStringLiteral("%1 of 30 pages done, cancelled");
    }
    void cancelKeepsThePagesDone()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, notice);
        const QString pdf = pdfPath(QStringLiteral("long.pdf"), 30);
        choose(pdf, chinese);
        m_page->pictureQualityList->setCurrentIndex(3); // 600 dpi: slow enough to be stopped
        m_page->pictureFormatList->setCurrentIndex(0);  // PNG
        bool cancelShown = false;
        connect(&m_services->gauge, &QProgressBar::valueChanged, this, [&](int value) {
            cancelShown = cancelShown || !m_services->cancel.isHidden();
            if (value >= 2 && m_services->cancel.isEnabled())
                m_services->cancel.click();
        });
        m_page->toImagesButton->click();

        QVERIFY(cancelShown);
        const QString folder = m_dir->filePath(QStringLiteral("PDF转图片超清品质600"));
        const QStringList pictures = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(pictures.size() >= 1 && pictures.size() < 30, qPrintable(pictures.join(u' ')));
        for (int page = 1; page <= pictures.size(); ++page) {
            const QString name = QStringLiteral("long_%1.png").arg(page, 2, 10, QLatin1Char('0'));
            QCOMPARE(pictures.at(page - 1), name);
            QImageReader reader(folder + u'/' + name);
            QCOMPARE(reader.read().size(), QSize(1200, 1800));
        }
        // The pages counted as done are whole and kept; a page a worker finished in the moment
        // of the cancel may be kept too, whole, beyond the count.
        QCOMPARE(m_services->captured.notices.size(), 1);
        const qsizetype counted = m_services->captured.notices.first().section(u' ', chinese ? 1 : 0, chinese ? 1 : 0).toInt();
        QCOMPARE(m_services->captured.notices.first(), notice.arg(counted));
        QVERIFY(counted >= 1 && counted <= pictures.size() && pictures.size() <= counted + 2);
        QVERIFY(m_services->captured.errors.isEmpty());
        QVERIFY(m_services->recordingShell.opened.isEmpty());
        QVERIFY(m_services->cancel.isHidden());
        QVERIFY(m_page->toImagesButton->isEnabled());
        QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
    }

    // A PDF that does not open: one error, nothing made, no folder opened, the window back.
    void unreadablePdfIsOneError()
    {
        const QString pdf = m_dir->filePath(QStringLiteral("broken.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 nothing more");
        file.close();
        m_services->chinese = false;
        m_page->pdfPathEdit->setText(pdf);
        m_page->lastPageEdit->setValue(99999);
        m_page->toImagesButton->click();
        QCOMPARE(m_services->captured.notices.size(), 1);
        QVERIFY2(m_services->captured.notices.first().startsWith(QLatin1String("Error: ")),
                 qPrintable(m_services->captured.notices.first()));
        QVERIFY(m_services->captured.notices.first().contains(pdf));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(m_services->recordingShell.opened.isEmpty());
        QCOMPARE(m_services->busyCalls, (QList<int>{1, 0}));
        QVERIFY(m_services->gauge.isHidden());
        QVERIFY(m_page->toImagesButton->isEnabled());
    }

    // "仅插入Word文档中": the pictures go into a new document, the success box says so; no
    // completion notice, no folder opened. They are rendered into a private temporary folder,
    // gone afterwards: a picture folder of the same name beside the PDF, with the user's own
    // files, an earlier picture and a subfolder, is left exactly as it was.
    void wordStepLeavesThePdfsFolderAlone()
    {
        const QString pdf = pdfPath(QStringLiteral("word.pdf"), 3);
        const QString userFolder = m_dir->filePath(QStringLiteral("PDF转图片普通品质72"));
        QVERIFY(QDir().mkpath(userFolder + QStringLiteral("/底稿")));
        const QStringList userFiles = {QStringLiteral("word_1.jpg"), QStringLiteral("报价底稿.txt"), QStringLiteral("底稿/说明.txt")};
        for (const QString &name : userFiles) {
            QFile file(userFolder + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
        const QString temporary = m_dir->filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));
        const QStringList besidePdf = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary));
        choose(pdf, false);
        m_page->wordOnlySwitch->setChecked(true);
        m_page->toImagesButton->click();
        qputenv("TMPDIR", tmpdir);

        QVERIFY2(m_services->captured.errors.isEmpty(), qPrintable(m_services->captured.errors.join(u'\n')));
        QCOMPARE(m_services->captured.boxes.size(), 1);
        QCOMPARE(m_services->captured.boxes.first().title, QStringLiteral("提示"));
        QCOMPARE(m_services->captured.boxes.first().text, QStringLiteral("图片插入Word文档中成功！"));
        QVERIFY(m_services->captured.notices.isEmpty());
        QVERIFY(m_services->recordingShell.opened.isEmpty());
        QVERIFY(m_page->toImagesButton->isEnabled());

        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), besidePdf);
        QStringList left;
        QDirIterator files(userFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            left.append(QDir(userFolder).relativeFilePath(files.next()));
        left.sort();
        QStringList expected = userFiles;
        expected.sort();
        QCOMPARE(left, expected);
        for (const QString &name : userFiles) {
            QFile file(userFolder + u'/' + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), name.toUtf8());
        }
        // The office the job started may keep files of its own there; the pictures are gone.
        QDirIterator pictures(temporary, {QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY2(!pictures.hasNext(), qPrintable(pictures.hasNext() ? pictures.next() : QString()));
    }
};

QTEST_MAIN(TestPdfToImagesRun)
#include "tst_pdftoimagesrun.moc"
