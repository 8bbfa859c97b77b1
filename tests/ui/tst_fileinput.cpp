// How files get into the tool pages: the choosers (answered by fake dialogs), the page count of
// a chosen PDF, the recent-pictures menu, the clipboard PDF menu and drag-and-drop.

#include "fakeservices.h"
#include "pagekit/filedrop.h"
#include "pagekit/fileinput.h"
#include "pagekit/recentpicturesmenu.h"
#include "pdffixtures.h"
#include "pdfpage/pdfpage.h"
#include "pdfpagerenderer.h"
#include "wordbatchpage/wordbatchpage.h"
#include "wordpicturespage/wordpicturespage.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>

// Qt Test fixture for file input on the three tool pages. Qt Test calls init before and cleanup
// after each test function and each data row, so every row starts with a fresh window, fresh pages
// and an empty temporary folder.
class TestFileInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choosers_data();
    void choosers();
    void cancelledChoosersChangeNothing();
    void pdfChooserReadsPageCount();
    void unreadablePdfKeepsPageCount();
    void damagedPdfKeepsPageCount_data();
    void damagedPdfKeepsPageCount();
    void recentPicturesMenu_data();
    void recentPicturesMenu();
    void recentPicturesMenuFillsTagTarget();
    void clipboardPdfMenu();
    void hasFileExtension_data();
    void hasFileExtension();
    void drops_data();
    void drops();

private:
    QString touch(const QString &name);
    QString writePdf(const QString &name, int pages);
    QStringList menuEntries(RecentPicturesMenu &menu) const;

    // Created in init and deleted in cleanup, so it exists only while a row runs, not while a
    // _data function runs. Each file made by touch and writePdf lives under it, and each path the
    // tests compare is built from its path().
    QTemporaryDir *m_dir = nullptr;
    // Kept as a plain member rather than made in init. Qt Test calls damagedPdfKeepsPageCount_data
    // once, before any row's init, so these files must outlive each row's cleanup.
    QTemporaryDir m_damaged; // the damaged PDFs, for all rows
    // The pages are built on a reference to these services. cleanup therefore deletes the window,
    // and with it the pages, before deleting the services.
    FakeServices *m_services = nullptr;
    // Shared by every test because it is a value member. Choosers take their answers from the
    // front of answers, and each opened dialog adds one entry to filters. With answers empty the
    // dialog counts as cancelled, as cancelledChoosersChangeNothing relies on.
    FakeFileDialogs m_dialogs;
    // Parent of all three pages, so findChild on it reaches any page's widgets by object name.
    // Deleting it deletes the pages.
    QWidget *m_window = nullptr;
    WordBatchPage *m_batch = nullptr;
    WordPicturesPage *m_pictures = nullptr;
    PdfPage *m_pdf = nullptr;
};

void TestFileInput::init()
{
    // A new FakeServices starts in Chinese. pdfChooserReadsPageCount expects the Chinese filter
    // without setting the language.
    m_dir = new QTemporaryDir;
    m_services = new FakeServices;
    m_window = new QWidget;
    m_batch = new WordBatchPage(*m_services, m_window);
    m_pictures = new WordPicturesPage(*m_services, m_window);
    m_pdf = new PdfPage(*m_services, m_window);
    // m_dialogs outlives each test, so leftover answers or filters from the previous row would
    // otherwise answer or pollute this row's choosers.
    m_dialogs.answers.clear();
    m_dialogs.filters.clear();
    // Each page gets the same fake dialogs, so one queue answers whichever chooser is clicked.
    m_batch->setFileDialogs(m_dialogs);
    m_pictures->setFileDialogs(m_dialogs);
    m_pdf->setFileDialogs(m_dialogs);
}

void TestFileInput::cleanup()
{
    // Window first so no page outlives the services it holds a reference to; the temporary folder,
    // and every file in it, goes last.
    delete m_window;
    delete m_services;
    delete m_dir;
}

// Makes an existing one-byte file, creating parent folders for names such as "docs/标书.docx". The
// byte "x" also makes an unreadable PDF, as unreadablePdfKeepsPageCount uses. Any failure aborts
// the whole run through qFatal rather than failing one row.
QString TestFileInput::touch(const QString &name)
{
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// QPdfWriter already has its first page open when the painter begins, so only later pages need
// newPage. With pages = 7 that is one implicit page plus six newPage calls. painter.end() finishes
// the file before the path is returned, so a chooser can read its page count at once.
QString TestFileInput::writePdf(const QString &name, int pages)
{
    const QString path = m_dir->filePath(name);
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(100, 100, QString::number(page));
    }
    painter.end();
    return path;
}

// Each row clicks one chooser by object name and answers its dialog with one path under the
// temporary folder. It then expects the exact filter text the chooser passed and the text of each
// listed edit.
void TestFileInput::choosers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("folderMode");
    QTest::addColumn<QString>("answer"); // relative to the temporary folder
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("fills"); // edit=value, "@" standing for the temporary folder

    // The Chinese and English rows of one button differ only in the filter text; the filled edits
    // are the same, and the output edit gets the document's folder with a trailing slash.
    QTest::newRow("Word document, Chinese")
        << "scGPGlyphButton11" << true << false << "docs/标书.docx" << "所有Word文档|*.DOCX"
        << QStringList{"scEdit5=@/docs/标书.docx", "scEdit6=@/docs/"};
    QTest::newRow("Word document, English")
        << "scGPGlyphButton11" << false << false << "docs/a.docx" << "All Word documents|*.DOCX"
        << QStringList{"scEdit5=@/docs/a.docx", "scEdit6=@/docs/"};
    // Same button as the Word document rows, but after folder mode is chosen it picks a folder.
    // The output becomes that folder plus "/Temp/".
    QTest::newRow("picture folder") << "scGPGlyphButton11" << true << true << "pics" << "<folder>"
                                    << QStringList{"scEdit5=@/pics", "scEdit6=@/pics/Temp/"};
    QTest::newRow("output folder") << "scGPGlyphButton10" << true << false << "out" << "<folder>"
                                   << QStringList{"scEdit6=@/out/Temp/"};
    QTest::newRow("seal, pictures page") << "scGPGlyphButton14" << false << false << "seal.png"
                                         << "PNG image files|*.PNG" << QStringList{"scEdit8=@/seal.png"};
    QTest::newRow("Word batch document") << "scGPGlyphButton1" << true << false << "b.docx"
                                         << "所有Word文档|*.DOCX" << QStringList{"scEdit1=@/b.docx"};
    QTest::newRow("Word batch picture") << "scGPGlyphButton16" << false << false << "sig.jpg"
                                        << "All image files|*.JPG;*.BMP;*.PNG" << QStringList{"scEdit2=@/sig.jpg"};
    QTest::newRow("Word batch picture, Chinese") << "scGPGlyphButton16" << true << false << "sig.jpg"
                                                 << "所有图片文件|*.JPG;*.BMP;*.PNG" << QStringList{"scEdit2=@/sig.jpg"};
    // Unlike the PDF output folder below, this folder is filled without a trailing slash.
    QTest::newRow("find and replace folder") << "scGPGlyphButton2" << true << false << "word" << "<folder>"
                                             << QStringList{"scEdit4=@/word"};
    QTest::newRow("PDF output folder") << "scGPGlyphButton15" << true << false << "pdfout" << "<folder>"
                                       << QStringList{"scEdit10=@/pdfout/"};
    QTest::newRow("PDF seal") << "scGPGlyphButton19" << true << false << "s.png" << "PNG图片文件|*.PNG"
                              << QStringList{"scEdit12=@/s.png"};
    QTest::newRow("PDF seal, English") << "scGPGlyphButton19" << false << false << "s.png" << "PNG image file|*.PNG"
                                       << QStringList{"scEdit12=@/s.png"};
}

void TestFileInput::choosers()
{
    QFETCH(QString, button);
    QFETCH(bool, chinese);
    QFETCH(bool, folderMode);
    QFETCH(QString, answer);
    QFETCH(QString, filter);
    QFETCH(QStringList, fills);
    // Set before the click because the filter text is chosen in the interface language.
    m_services->chinese = chinese;
    // Clicked before the chooser so button 11 runs in folder mode.
    if (folderMode)
        m_pictures->folderModeButton->click();
    m_dialogs.answers.enqueue(m_dir->filePath(answer));
    auto *chooser = m_window->findChild<QAbstractButton *>(button);
    QVERIFY(chooser);
    chooser->click();
    // Exactly one entry: the click opened one dialog, and init cleared the list.
    QCOMPARE(m_dialogs.filters, QStringList{filter});
    for (const QString &fill : std::as_const(fills)) {
        // section(1) keeps everything after the first '=', so a value may itself hold '='. The '@'
        // is then replaced with the same path that filePath joined the answer onto.
        const QString edit = fill.section(QLatin1Char('='), 0, 0);
        QString expected = fill.section(QLatin1Char('='), 1);
        expected.replace(QLatin1Char('@'), m_dir->path());
        QCOMPARE(m_window->findChild<QLineEdit *>(edit)->text(), expected);
    }
}

// Every line edit gets its own object name as a marker, and no answer is queued, so all nine
// dialogs are cancelled. Exactly nine filters prove each click opened a dialog. No edit may lose
// its marker, and the PDF range keeps the 1 a fresh page starts with.
void TestFileInput::cancelledChoosersChangeNothing()
{
    const QList<QLineEdit *> edits = m_window->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits)
        edit->setText(edit->objectName());
    const auto buttons = {"scGPGlyphButton11", "scGPGlyphButton10", "scGPGlyphButton14", "scGPGlyphButton1",
                          "scGPGlyphButton16", "scGPGlyphButton2", "scGPGlyphButton17", "scGPGlyphButton15",
                          "scGPGlyphButton19"};
    for (const char *name : buttons)
        m_window->findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
    QCOMPARE(m_dialogs.filters.size(), 9);
    for (QLineEdit *edit : edits)
        QCOMPARE(edit->text(), edit->objectName());
    QCOMPARE(m_pdf->lastPageEdit->value(), 1);
}

// The page count is read after the chooser returns, so QTRY_COMPARE polls until the spin box shows
// it. The output folder becomes the PDF's folder with a trailing slash.
void TestFileInput::pdfChooserReadsPageCount()
{
    const QString pdf = writePdf(QStringLiteral("report.pdf"), 7);
    m_dialogs.answers.enqueue(pdf);
    m_pdf->pdfChooser->click();
    QCOMPARE(m_dialogs.filters, QStringList{QStringLiteral("所有PDF文档|*.PDF")});
    QCOMPARE(m_pdf->pdfPathEdit->text(), pdf);
    QCOMPARE(m_pdf->outputFolderEdit->text(), m_dir->path() + QLatin1Char('/'));
    QTRY_COMPARE(m_pdf->lastPageEdit->value(), 7);

    // The second pick checks the English filter and that a new count replaces the last one.
    // filters now holds two entries, hence last().
    m_services->chinese = false;
    m_dialogs.answers.enqueue(writePdf(QStringLiteral("two.pdf"), 2));
    m_pdf->pdfChooser->click();
    QCOMPARE(m_dialogs.filters.last(), QStringLiteral("All PDF documents|*.PDF"));
    QTRY_COMPARE(m_pdf->lastPageEdit->value(), 2);
}

// The range is set to 12 first so any change would show. The chosen file is a one-byte non-PDF.
// After counting ends the range is unchanged, PdfPageCount gives -1 for both an unreadable and a
// missing file, and no notice reaches the user.
void TestFileInput::unreadablePdfKeepsPageCount()
{
    m_pdf->lastPageEdit->setValue(12);
    const QString broken = touch(QStringLiteral("broken.pdf"));
    m_dialogs.answers.enqueue(broken);
    m_pdf->pdfChooser->click();
    QCOMPARE(m_pdf->pdfPathEdit->text(), broken);
    QTRY_VERIFY(!m_pdf->isCountingPages());
    QCOMPARE(m_pdf->lastPageEdit->value(), 12);
    QCOMPARE(PdfPageCount(broken), -1);
    QCOMPARE(PdfPageCount(m_dir->filePath(QStringLiteral("missing.pdf"))), -1);
    QVERIFY(static_cast<CapturingNotices &>(m_services->notices()).nothingShown());
}

void TestFileInput::damagedPdfKeepsPageCount_data()
{
    QTest::addColumn<QString>("pdf");
    // Row names come from the fixtures; each row gets one damaged file's path.
    for (const auto &[name, path] : PdfFixtures::writeDamagedPdfs(m_damaged.path()))
        QTest::newRow(qPrintable(name)) << path;
}

// Choosing a damaged PDF: a page tree that loops kept the window frozen for good when the count
// was read on the interface thread. The chooser returns, the count ends, the range keeps its last
// page, and nothing is shown (the job says what is wrong with the file when it runs).
void TestFileInput::damagedPdfKeepsPageCount()
{
    QFETCH(QString, pdf);
    m_pdf->lastPageEdit->setValue(12);
    m_dialogs.answers.enqueue(pdf);
    m_pdf->pdfChooser->click();
    QCOMPARE(m_pdf->pdfPathEdit->text(), pdf);
    // QTRY_VERIFY polls for up to its default five seconds. A count that never ends fails here
    // instead of hanging the test.
    QTRY_VERIFY(!m_pdf->isCountingPages());
    QCOMPARE(m_pdf->lastPageEdit->value(), 12);
    QVERIFY(static_cast<CapturingNotices &>(m_services->notices()).nothingShown());
}

// Turns each menu action's stored path into a name relative to the temporary folder by cutting the
// folder path and its '/'. For example, "<folder>/seal6.png" becomes "seal6.png".
QStringList TestFileInput::menuEntries(RecentPicturesMenu &menu) const
{
    QStringList entries;
    const QList<QAction *> actions = menu.PopupMenu2()->actions();
    for (const QAction *action : actions)
        entries.append(action->data().toString().mid(m_dir->path().size() + 1));
    return entries;
}

// Twenty-five pictures are recorded, and the expected entries are keys 6 to 25 in key order.
// Leaving out key 12, that is nineteen for the any-picture rows and seventeen for the PNG-only
// rows. a.PNG stays in the PNG rows, so extensions match regardless of case.
void TestFileInput::recentPicturesMenu_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("extensions");
    QTest::addColumn<QStringList>("expected");
    // Keys 1..25 are seal1.png .. seal25.png, except: 8 is a.PNG, 9 is sig.jpg, 10 is sig.bmp,
    // 12 is missing.png (no file), 3 is old.PNG (too early to be listed).
    QStringList png;
    QStringList all;
    // Builds both lists in one pass: all takes every existing picture, png skips the JPEG and BMP.
    for (int key = 6; key <= 25; ++key) {
        if (key == 12)
            continue;
        const QString name = key == 8 ? QStringLiteral("a.PNG")
                             : key == 9 ? QStringLiteral("sig.jpg")
                             : key == 10 ? QStringLiteral("sig.bmp")
                                         : QStringLiteral("seal%1.png").arg(key);
        all.append(name);
        if (key != 9 && key != 10)
            png.append(name);
    }
    QTest::newRow("Word pictures seal") << "scGPGlyphButton14" << "png" << png;
    QTest::newRow("PDF seal") << "scGPGlyphButton19" << "png" << png;
    QTest::newRow("Word batch picture") << "scGPGlyphButton16" << "png;jpg;bmp" << all;
    // The extension list may be upper case and separated by commas, blanks and quotes; it gives
    // the same entries as "png;jpg;bmp".
    QTest::newRow("comma and blank lists") << "scGPGlyphButton16" << "PNG, JPG \"bmp\"" << all;
}

void TestFileInput::recentPicturesMenu()
{
    QFETCH(QString, button);
    QFETCH(QString, extensions);
    QFETCH(QStringList, expected);
    // Each key is recorded in turn with the same call, so the key is just the order of writing.
    // Key 12 is recorded without a file on disk.
    for (int key = 1; key <= 25; ++key) {
        QString name = QStringLiteral("seal%1.png").arg(key);
        if (key == 3)
            name = QStringLiteral("old.PNG");
        else if (key == 8)
            name = QStringLiteral("a.PNG");
        else if (key == 9)
            name = QStringLiteral("sig.jpg");
        else if (key == 10)
            name = QStringLiteral("sig.bmp");
        else if (key == 12)
            name = QStringLiteral("missing.png");
        const QString path = key == 12 ? m_dir->filePath(name) : touch(name);
        m_services->settings().writeString(QStringLiteral("IMG"), path, QStringLiteral("#"));
    }
    auto *chooser = m_window->findChild<GlyphButton *>(button);
    // Uses the recent-pictures menu of the page that owns the chosen button.
    RecentPicturesMenu &menu = button == QLatin1String("scGPGlyphButton19")   ? m_pdf->recentPictures()
                               : button == QLatin1String("scGPGlyphButton16") ? m_batch->recentPictures()
                                                                              : m_pictures->recentPictures();
    menu.CheckAndAddItems(chooser, extensions);
    QCOMPARE(menuEntries(menu), expected);
    // Each entry carries the chooser's Tag, which decides the edit a triggered entry fills, as
    // recentPicturesMenuFillsTagTarget shows.
    for (const QAction *action : menu.PopupMenu2()->actions())
        QCOMPARE(action->property("Tag").toInt(), chooser->Tag());

    // Rebuilt on every right click: a file that disappears leaves the menu.
    QFile::remove(m_dir->filePath(QStringLiteral("a.PNG")));
    emit chooser->rightMouseDown();
    expected.removeOne(QStringLiteral("a.PNG"));
    QCOMPARE(menuEntries(menu), expected);
    menu.PopupMenu2()->hide();
}

// One recorded picture gives each page's menu exactly one entry. Triggering it must fill that
// page's own picture or seal edit.
void TestFileInput::recentPicturesMenuFillsTagTarget()
{
    const QString seal = touch(QStringLiteral("red.png"));
    m_services->settings().writeString(QStringLiteral("IMG"), seal, QStringLiteral("#"));
    struct Case
    {
        GlyphButton *button;
        RecentPicturesMenu *menu;
        QLineEdit *edit;
    };
    const Case cases[] = {{m_pictures->sealChooser, &m_pictures->recentPictures(), m_pictures->sealPathEdit},
                          {m_batch->pictureChooserButton, &m_batch->recentPictures(), m_batch->picturePathEdit},
                          {m_pdf->sealChooser, &m_pdf->recentPictures(), m_pdf->sealPathEdit}};
    for (const Case &c : cases) {
        c.menu->CheckAndAddItems(c.button, QStringLiteral("png"));
        QCOMPARE(c.menu->PopupMenu2()->actions().size(), 1);
        c.menu->PopupMenu2()->actions().first()->trigger();
        QCOMPARE(c.edit->text(), seal);
    }
    // An entry whose Tag has no target here (the flexible-stamping window's) does nothing.
    m_pdf->sealChooser->setTag(RecentPicturesMenu::FlexibleStampingSeal);
    // Cleared first so any fill by the triggered entry would be visible.
    m_pdf->sealPathEdit->clear();
    m_pdf->recentPictures().CheckAndAddItems(m_pdf->sealChooser, QStringLiteral("png"));
    m_pdf->recentPictures().PopupMenu2()->actions().first()->trigger();
    QVERIFY(m_pdf->sealPathEdit->text().isEmpty());
}

// The PDF's name has an '&', a blank and an upper-case extension. The text file comes first in the
// mixed copy so that only the first copied file is considered.
void TestFileInput::clipboardPdfMenu()
{
    const QString pdf = writePdf(QStringLiteral("copied & pasted.PDF"), 3);
    const QString text = touch(QStringLiteral("notes.txt"));
    // QClipboard::setMimeData takes ownership of the QMimeData, so the new object is not deleted
    // here.
    auto copy = [](const QList<QUrl> &urls) {
        auto *data = new QMimeData;
        data->setUrls(urls);
        QGuiApplication::clipboard()->setMimeData(data);
    };

    copy({QUrl::fromLocalFile(text), QUrl::fromLocalFile(pdf)});
    // The first URL decides: it is a text file, so no PDF menu is offered even though a PDF
    // follows it.
    QCOMPARE(GetClipboardFileName(), text);
    m_pdf->offerClipboardPdf();
    QVERIFY(!m_pdf->clipboardMenu());

    QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
    // Plain text on the clipboard gives an empty name and no menu.
    QCOMPARE(GetClipboardFileName(), QString());
    m_pdf->offerClipboardPdf();
    QVERIFY(!m_pdf->clipboardMenu());

    copy({QUrl::fromLocalFile(pdf)});
    // A right mouse-down on the PDF chooser offers the copied PDF, which builds the menu.
    emit m_pdf->pdfChooser->rightMouseDown();
    QVERIFY(m_pdf->clipboardMenu());
    const QList<QAction *> entries = m_pdf->clipboardMenu()->actions();
    QCOMPARE(entries.size(), 1);
    // QAction text treats '&' as a shortcut marker, so the entry shows the path with each '&'
    // doubled. For example, "copied & pasted.PDF" becomes "copied && pasted.PDF".
    QCOMPARE(entries.first()->text(), QString(pdf).replace(QStringLiteral("&"), QStringLiteral("&&")));
    // Triggering the entry fills the same edits and page count as choosing the file in the dialog.
    entries.first()->trigger();
    QCOMPARE(m_pdf->pdfPathEdit->text(), pdf);
    QCOMPARE(m_pdf->outputFolderEdit->text(), m_dir->path() + QLatin1Char('/'));
    QTRY_COMPARE(m_pdf->lastPageEdit->value(), 3);
    m_pdf->clipboardMenu()->hide();
}

void TestFileInput::hasFileExtension_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<bool>("result");
    // The match ignores case on both sides and uses only the part after the last point. A point in
    // a folder name does not count, and list entries must include their point: "png" does not
    // match "a.png".
    QTest::newRow("upper-case file") << "/s/a.PNG" << QStringList{".png"} << true;
    QTest::newRow("upper-case list") << "/s/a.pdf" << QStringList{".docx", ".PDF"} << true;
    QTest::newRow("last point counts") << "/s/a.pdf.txt" << QStringList{".pdf"} << false;
    QTest::newRow("no extension") << "/s.d/readme" << QStringList{".d"} << false;
    QTest::newRow("without point") << "/s/a.png" << QStringList{"png"} << false;
}

void TestFileInput::hasFileExtension()
{
    QFETCH(QString, file);
    QFETCH(QStringList, extensions);
    QFETCH(bool, result);
    QCOMPARE(HasFileExtension(file, extensions), result);
}

void TestFileInput::drops_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("fills"); // edit=value; every other path edit stays empty

    // These paths are never created on disk, so the rows test routing by name and extension only.
    const QString d = QStringLiteral("/data/tender/");
    // A PNG is taken only where a seal is wanted: the seal mode of the pictures page or the seal
    // sheet of the PDF page. Everywhere else it fills nothing.
    QTest::newRow("png, pictures page, seal mode") << "pictures" << "seal" << QStringList{d + "s.PNG"}
                                                   << QStringList{"scEdit8=" + d + "s.PNG"};
    QTest::newRow("png, pictures page, text mode") << "pictures" << "" << QStringList{d + "s.png"} << QStringList{};
    QTest::newRow("png, PDF page, seal sheet") << "pdf" << "seal" << QStringList{d + "s.png"}
                                               << QStringList{"scEdit12=" + d + "s.png"};
    QTest::newRow("png, PDF page, text sheet") << "pdf" << "" << QStringList{d + "s.png"} << QStringList{};
    QTest::newRow("png, Word batch page") << "batch" << "" << QStringList{d + "s.png"} << QStringList{};
    QTest::newRow("docx, pictures page") << "pictures" << "" << QStringList{d + "a.docx"}
                                         << QStringList{"scEdit5=" + d + "a.docx", "scEdit6=" + d};
    // Folder mode still takes a dropped Word document, and the output is its folder without the
    // "Temp/" the chooser adds.
    QTest::newRow("docx, pictures page, folder mode") << "pictures" << "folder" << QStringList{d + "a.DOCX"}
                                                      << QStringList{"scEdit5=" + d + "a.DOCX", "scEdit6=" + d};
    QTest::newRow("docx, Word batch page") << "batch" << "" << QStringList{d + "a.docx"}
                                           << QStringList{"scEdit1=" + d + "a.docx"};
    QTest::newRow("docx, PDF page") << "pdf" << "" << QStringList{d + "a.docx"} << QStringList{};
    QTest::newRow("pdf, PDF page") << "pdf" << "" << QStringList{d + "r.Pdf"}
                                   << QStringList{"scEdit9=" + d + "r.Pdf", "scEdit10=" + d};
    QTest::newRow("pdf, Word batch page") << "batch" << "" << QStringList{d + "r.pdf"} << QStringList{};
    // Only the first dropped file counts. If it is of a kind the page does not take, nothing is
    // filled even when a later file would fit.
    QTest::newRow("three files, first counts") << "pdf" << "" << QStringList{d + "r.pdf", d + "b.pdf", d + "c.png"}
                                               << QStringList{"scEdit9=" + d + "r.pdf", "scEdit10=" + d};
    QTest::newRow("first file of another kind") << "pdf" << "" << QStringList{d + "x.doc", d + "r.pdf"}
                                                << QStringList{};
    // A plain widget that is none of the tool pages takes no drop.
    QTest::newRow("home page") << "home" << "" << QStringList{d + "r.pdf"} << QStringList{};
    QTest::newRow("nothing dropped") << "pdf" << "" << QStringList{} << QStringList{};
}

void TestFileInput::drops()
{
    QFETCH(QString, page);
    QFETCH(QString, setup);
    QFETCH(QStringList, files);
    QFETCH(QStringList, fills);
    // Stands in for any page that is none of the three tool pages.
    QWidget home;
    QWidget *shown = page == QLatin1String("pictures") ? static_cast<QWidget *>(m_pictures)
                           : page == QLatin1String("batch")  ? static_cast<QWidget *>(m_batch)
                           : page == QLatin1String("pdf")    ? static_cast<QWidget *>(m_pdf)
                                                             : &home;
    if (setup == QLatin1String("seal")) {
        // Both seal switches are clicked; each row drops on one page only, so the other page's
        // switch does not affect the result.
        m_pictures->sealTypeButton->click();
        m_pdf->sealTypeButton->click();
    } else if (setup == QLatin1String("folder")) {
        m_pictures->folderModeButton->click();
    }
    // Set to a known value so the final check shows the drop did not change the range right away,
    // even where a PDF was dropped.
    m_pdf->lastPageEdit->setValue(5);
    DropFiles(files, shown);

    QMap<QString, QString> expected;
    for (const QString &fill : std::as_const(fills))
        expected.insert(fill.section(QLatin1Char('='), 0, 0), fill.section(QLatin1Char('='), 1));
    const QList<QLineEdit *> edits = m_window->findChildren<QLineEdit *>();
    // Only read-only edits are compared. An edit missing from fills gets an empty expected value,
    // so every such edit must have stayed empty.
    for (const QLineEdit *edit : edits) {
        if (edit->isReadOnly())
            QCOMPARE(edit->text(), expected.value(edit->objectName()));
    }
    QCOMPARE(m_pdf->lastPageEdit->value(), 5);
}

QTEST_MAIN(TestFileInput)
#include "tst_fileinput.moc"
