/*
 * Checks that files passed to MainWindow through OpenFiles land on the page that handles them. A
 * PDF opens on the PDF page in single-file mode and in the flexible-stamping window, and a .docx
 * opens on the Word batch page. Other types change nothing. init() builds a fresh window for each
 * test on settings in the temporary folder, with CapturingNotices recording questions and
 * answering them from saveAnswer; cleanup() destroys that window. writePdf produces blank PDFs of
 * a given page count, so the counts seen by the pages can be checked.
 */
#include "capturingnotices.h"

#include "inifile.h"
#include "mainwindow/openwith.h"
#include "mainwindow/mainwindow.h"
#include "pdfpage/pdfpage.h"
#include "shell.h"
#include "stamping/flexiblestamping.h"
#include "stamping/pageview.h"
#include "stamping/stampingwindow.h"
#include "widgets/toolpager.h"
#include "wordbatchpage/wordbatchpage.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Files handed to the program from outside ("Open with" in a file manager, or a second start)
// land on their page as if chosen there.
class TestOpenWith : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the fixture, so the PDFs and setup.ini written by one test remain in the
    // folder for the later ones.
    QTemporaryDir m_dir;
    CapturingNotices m_notices;
    RecordingShell m_shell;
    // Held by unique_ptr so each test gets new objects; cleanup() resets the window before the
    // next init() replaces the settings it was built on.
    std::unique_ptr<IniFile> m_settings;
    std::unique_ptr<MainWindow> m_form;

    QString writePdf(const QString &name, int pages)
    {
        const QString path = m_dir.filePath(name);
        QPdfWriter writer(path);
        QPainter painter(&writer);
        // The first page exists once the painter begins, so pages − 1 calls to newPage give the
        // requested count: 3 pages make two calls.
        for (int page = 1; page < pages; ++page)
            writer.newPage();
        // The painter, declared after the writer, is destroyed first on return; ending the
        // painting completes the file before the caller reads it.
        return path;
    }

private slots:
    void init()
    {
        m_settings = std::make_unique<IniFile>(m_dir.filePath(QStringLiteral("setup.ini")));
        m_form = std::make_unique<MainWindow>(*m_settings, m_notices, m_shell);
        m_form->show();
    }

    void cleanup() { m_form.reset(); }

    void pdfOpensOnThePdfPageInSingleFileMode()
    {
        const QString pdf = writePdf(QStringLiteral("标书 A.PDF"), 3);
        PdfPage &page = *m_form->pdfPage();
        // Folder mode is set first so the test can see the opened PDF switch the page back to
        // single-file mode.
        page.pdfFolderButton->setChecked(true);

        // The text file comes first and is passed over; the PDF after it is the one taken.
        OpenFiles(*m_form, {m_dir.filePath(QStringLiteral("notes.txt")), pdf});

        QCOMPARE(m_form->toolPager()->activePage(), &page);
        QVERIFY(page.singlePdfButton->isChecked());
        QCOMPARE(page.pdfPathEdit->text(), pdf);
        // The output folder is the PDF's own folder, as an absolute path ending in a slash.
        QCOMPARE(page.outputFolderEdit->text(), QDir(m_dir.path()).absolutePath() + u'/');
        // The last page is filled in after the PDF is read, so QTRY_COMPARE waits until it reaches
        // 3.
        QTRY_COMPARE(page.lastPageEdit->value(), 3);

        // ...and the flexible-stamping window shows it, ready to stamp by hand.
        StampingWindow *stamping = OpenedFlexibleStamping(m_form.get());
        QVERIFY(stamping);
        QVERIFY(stamping->isVisible());
        QCOMPARE(stamping->pdfPathEdit->text(), pdf);
        QCOMPARE(stamping->pageView->pageCount(), 3);
    }

    void secondPdfReusesTheOpenStampingWindow()
    {
        OpenFiles(*m_form, {writePdf(QStringLiteral("first.pdf"), 2)});
        StampingWindow *first = OpenedFlexibleStamping(m_form.get());
        QVERIFY(first);

        const QString second = writePdf(QStringLiteral("second.pdf"), 5);
        OpenFiles(*m_form, {second});

        // After two opens there is still exactly one StampingWindow among the form's direct
        // children.
        QCOMPARE(m_form->findChildren<StampingWindow *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(OpenedFlexibleStamping(m_form.get()), first);
        QCOMPARE(first->pdfPathEdit->text(), second);
        QCOMPARE(first->pageView->pageCount(), 5);
    }

    void unsavedSealsAreAskedAboutFirst()
    {
        const QString first = writePdf(QStringLiteral("first.pdf"), 2);
        OpenFiles(*m_form, {first});
        StampingWindow *stamping = OpenedFlexibleStamping(m_form.get());
        QVERIFY(stamping);
        const QString seal = m_dir.filePath(QStringLiteral("seal.png"));
        QImage picture(60, 40, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(seal));
        QVERIFY(stamping->loadSeal(seal));
        // Stamping every page of the two-page file places two seals, the number the question
        // reports.
        stamping->stampEveryPage();
        // Questions raised while the first file was handled are dropped, so only the one from the
        // second open is counted.
        m_notices.questions.clear();

        const QString second = writePdf(QStringLiteral("second.pdf"), 5);
        // Cancel must leave the first file loaded with its two seals.
        m_notices.saveAnswer = Notices::SaveChoice::Cancel;
        OpenFiles(*m_form, {second});
        QCOMPARE(m_notices.questions, QStringList{QStringLiteral("2 个印章尚未保存，是否保存？")});
        QCOMPARE(stamping->pdfPathEdit->text(), first);
        QCOMPARE(stamping->placedSeals().list().size(), 2);

        // Discard raises the question a second time, then loads the five-page file with no seals.
        m_notices.saveAnswer = Notices::SaveChoice::Discard;
        OpenFiles(*m_form, {second});
        QCOMPARE(m_notices.questions.size(), 2);
        QCOMPARE(stamping->pdfPathEdit->text(), second);
        QVERIFY(stamping->placedSeals().list().isEmpty());
        QCOMPARE(stamping->pageView->pageCount(), 5);
    }

    void docxOpensOnTheWordBatchPage()
    {
        const QString docx = m_dir.filePath(QStringLiteral("bid.docx"));
        // The .docx comes first and the PDF after it is ignored, so the PDF page stays empty.
        OpenFiles(*m_form, {docx, writePdf(QStringLiteral("later.pdf"), 1)});

        QCOMPARE(m_form->toolPager()->activePage(), m_form->wordBatchPage());
        QCOMPARE(m_form->wordBatchPage()->documentPathEdit->text(), docx);
        QVERIFY(m_form->pdfPage()->pdfPathEdit->text().isEmpty());
    }

    void otherFilesChangeNothing()
    {
        QWidget *shown = m_form->toolPager()->activePage();
        // Neither .png nor .doc is handled: the active page, both path fields and the notices stay
        // unchanged, and no stamping window opens.
        OpenFiles(*m_form, {m_dir.filePath(QStringLiteral("seal.png")), m_dir.filePath(QStringLiteral("old.doc"))});

        QCOMPARE(m_form->toolPager()->activePage(), shown);
        QVERIFY(m_form->pdfPage()->pdfPathEdit->text().isEmpty());
        QVERIFY(m_form->wordBatchPage()->documentPathEdit->text().isEmpty());
        QVERIFY(m_notices.notices.isEmpty());
        QVERIFY(!OpenedFlexibleStamping(m_form.get()));
    }
};

QTEST_MAIN(TestOpenWith)
#include "tst_openwith.moc"
