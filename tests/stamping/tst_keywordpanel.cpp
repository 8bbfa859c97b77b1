/*
 * Exercises the keyword panel of StampingWindow through its public widgets, offscreen.
 * initTestCase writes one five-page PDF and a 60 × 40 seal that every slot shares: keywords on
 * pages 1, 2 and 5, page 2 rotated, pages 3 and 4 scans, page 5 cropped. Each slot builds a fresh
 * Window whose FakeFileDialogs answer choosePdf and chooseSealPicture from a queue, in order.
 * Results are read from the match list, the placed seals, the undo stack, captured notices and the
 * recording shell, and saved output is checked by rendering pages at kDpi and measuring ink boxes.
 */
#include "../ui/fakeservices.h"
#include "keywordfixtures.h"
#include "keywordseal.h"
#include "keywordsearch.h"
#include "stamping/keywordpanel.h"
#include "stamping/matchhighlight.h"
#include "stamping/pageview.h"
#include "stamping/stampingwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

// The keyword panel of the flexible-stamping window driven as a user would (offscreen): matches
// listed, seals placed at them as ordinary placed seals, the report, and Find.

using namespace KeywordFixtures;

namespace {

const QString kBidder = QStringLiteral("投标人（盖章）");
const QString kOfficialSeal = QStringLiteral("（公章）");
// Resolution at which pages are rendered for the ink measurements.
constexpr double kDpi = 144;

// services and dialogs are declared before form, so both exist when form is constructed with them
// and outlive it on destruction.
struct Window
{
    Window()
        : form(services)
    {
        form.setFileDialogs(dialogs);
        form.show();
        // A normal state and a fixed size give the page view a known area for the frame geometry
        // checks.
        form.setWindowState(Qt::WindowNoState);
        form.resize(1400, 900);
    }

    // Each choose call takes one queued answer, so each answer is queued just before its call; the
    // last click opens the panel.
    void load(const QString &pdf, const QString &seal)
    {
        dialogs.answers.enqueue(pdf);
        form.choosePdf();
        dialogs.answers.enqueue(seal);
        form.chooseSealPicture();
        form.keywordButton->click();
    }

    KeywordPanel &panel() { return *form.keywordPanel; }
    CapturingNotices &notices() { return static_cast<CapturingNotices &>(services.notices()); }

    FakeServices services;
    FakeFileDialogs dialogs;
    StampingWindow form;
};

// Page numbers as shown in column 0 of each top-level row, in list order.
QList<int> listedPages(const KeywordPanel &panel)
{
    QList<int> pages;
    for (int i = 0; i < panel.matchList->topLevelItemCount(); ++i)
        pages.append(panel.matchList->topLevelItem(i)->text(0).toInt());
    return pages;
}

} // namespace

class TestKeywordPanel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_home;
    QString m_pdf;
    QString m_seal;

private slots:
    void initTestCase()
    {
        // HOME is pointed at m_home so the report lands in a temporary folder.
        QVERIFY(m_dir.isValid() && m_home.isValid());
        // The report file goes to the home folder.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QList<Page> pages(5);
        pages[0].texts = {{kOfficialSeal, {400, 300}, kKeywordInk}, {kBidder, {100, 700}, kKeywordInk}};
        pages[1].rotate = 90;
        // The half-width "(盖章)" appears only on page 2, without the keyword ink.
        pages[1].texts = {{kBidder, {500, 200}, kKeywordInk}, {QStringLiteral("(盖章) 半角"), {100, 400}}};
        pages[2].scan = true;
        pages[3].scan = true;
        // Page 5's crop box starts at (30, 60), so its keyword is placed relative to a shifted
        // origin.
        pages[4].cropBox = QRectF(QPointF(30, 60), QPointF(560, 800));
        pages[4].texts = {{kBidder, {200, 150}, kKeywordInk}};
        m_pdf = m_dir.filePath(QStringLiteral("bid.pdf"));
        write(m_pdf, pages);
        // 60 × 40 matches the QSizeF(60, 40) given to KeywordSeal::topLeft later.
        m_seal = writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 60, 40);
    }

    // Listed in reading order with their pages; all ticked at first.
    void listsEveryMatch()
    {
        Window window;
        window.load(m_pdf, m_seal);
        QVERIFY(window.panel().isVisible());
        // Keywords are separated by |. Page 1 holds both, which gives page 1 twice in the list.
        window.panel().keywordEdit->setText(kBidder + QStringLiteral("|") + kOfficialSeal);
        window.panel().listButton->click();
        QCOMPARE(listedPages(window.panel()), (QList<int>{1, 1, 2, 5}));
        QCOMPARE(window.panel().matchList->topLevelItem(0)->checkState(0), Qt::Checked);
        QVERIFY(window.panel().statusLabel->text().contains(QStringLiteral("第 3–4 页没有文字层（扫描件）")));
        QVERIFY(window.notices().nothingShown());
    }

    // Stamped at the ticked places as placed seals: one undo step, deleted like any other, and
    // saved centred on the keywords.
    void stampsTheTickedPlaces()
    {
        Window window;
        window.load(m_pdf, m_seal);
        KeywordPanel &panel = window.panel();
        panel.keywordEdit->setText(kBidder);
        panel.listButton->click();
        QCOMPARE(listedPages(panel), (QList<int>{1, 2, 5}));
        // Unticking the page 2 row leaves seals on pages 1 and 5 only.
        panel.matchList->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        panel.stampTickedButton->click();
        const QList<SealRecord> &placed = window.form.placedSeals().list();
        QCOMPARE(placed.size(), 2);
        QCOMPARE(placed.at(0).savePage, 1);
        QCOMPARE(placed.at(1).savePage, 5);
        const KeywordMatch &first = panel.listedMatches().at(0);
        // The first seal's top left is what KeywordSeal::topLeft gives for that match with the
        // seal size and default options.
        QCOMPARE(QPoint(placed.at(0).x, placed.at(0).y), KeywordSeal::topLeft(first, QSizeF(60, 40), {}).toPoint());

        // One undo removes both seals, so stamping the ticked rows is a single undo step.
        window.form.undoStack().undo();
        QCOMPARE(window.form.placedSeals().list().size(), 0);
        window.form.undoStack().redo();
        QCOMPARE(window.form.placedSeals().list().size(), 2);
        // Deleting goes through the seal menu, as for any placed seal; the menu is hidden before
        // the delete runs.
        window.form.showSealMenu(window.form.placedSeals().list().at(1).image, QPoint());
        window.form.sealMenu->hide();
        window.form.deleteMenuSeal();
        QCOMPARE(window.form.placedSeals().list().size(), 1);

        // All of them, at the end of each keyword, 5 mm further down.
        panel.anchorBox->setCurrentIndex(1);
        panel.offsetYEdit->setValue(5);
        // One seal is left and all three matches are stamped again, giving 4.
        panel.stampAllButton->click();
        QCOMPARE(window.form.placedSeals().list().size(), 4);
        window.form.saveButton->click();
        QCOMPARE(window.notices().errors, QStringList());
        const QList<QUrl> opened = static_cast<RecordingShell &>(window.services.shell()).opened;
        QVERIFY(!opened.isEmpty());
        // The shell's last opened URL is the saved PDF.
        const QString saved = opened.constLast().toLocalFile();
        QVERIFY2(saved.endsWith(QLatin1String(".pdf")), qPrintable(saved));
        for (const KeywordMatch &match : panel.listedMatches()) {
            // The keyword's ink box on the original page, searched 2 units around the match box.
            const QRectF keyword = inkBox(render(m_pdf, match.page, kDpi), kDpi, kKeywordInk,
                                          match.box().adjusted(-2, -2, 2, 2));
            // Right of the keyword, where the seal centred on it earlier does not reach.
            const QRectF seal = inkBox(render(saved, match.page, kDpi), kDpi, kSealInk,
                                       QRectF(keyword.right() + 1, keyword.top() - 30, 64, keyword.height() + 70));
            // In PDF points, as 5 mm is converted with 72 / 25.4 ≈ 14.17: anchored at the
            // keyword's end, the 60-wide seal's centre lies 30 beyond it and 14.17 below the
            // keyword's middle, within 2 points.
            const QPointF wanted(keyword.right() + 30, keyword.center().y() + 5 * 72 / 25.4);
            QVERIFY2(QLineF(seal.center(), wanted).length() <= 2,
                     qPrintable(QStringLiteral("page %1: %2,%3 wanted %4,%5").arg(match.page)
                                    .arg(seal.center().x()).arg(seal.center().y()).arg(wanted.x()).arg(wanted.y())));
        }
    }

    void needsKeywordsAndASeal()
    {
        Window window;
        window.dialogs.answers.enqueue(m_pdf);
        window.form.choosePdf();
        // No seal picture is chosen, so the panel is used with only the PDF loaded.
        window.form.keywordButton->click();
        window.panel().listButton->click();
        // Listing with an empty keyword field raises one balloon asking for keywords.
        QCOMPARE(window.notices().balloonTexts(), QStringList{QStringLiteral("请输入要查询的关键字。")});
        window.panel().keywordEdit->setText(kBidder);
        window.panel().stampAllButton->click();
        // Stamping without a seal picture asks for a PNG and places nothing.
        QCOMPARE(window.notices().balloonTexts().constLast(), QStringLiteral("请选择一个PNG图片。"));
        QCOMPARE(window.form.placedSeals().list().size(), 0);
    }

    // The Word page's report: shown in one box, written to 盖章页码.txt and opened; the pages
    // without a text layer named in the interface language.
    void report_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("scanned");
        QTest::newRow("Chinese") << false << QStringLiteral("第 3–4 页没有文字层（扫描件）");
        QTest::newRow("English") << true << QStringLiteral("Pages 3–4 have no text layer (scanned)");
    }

    void report()
    {
        QFETCH(bool, english);
        QFETCH(QString, scanned);
        QTranslator translator;
        // The translator is installed only for the English row; removing it later in the Chinese
        // row does nothing.
        if (english) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/keywords_en.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        Window window;
        window.services.chinese = !english;
        window.dialogs.answers.enqueue(m_pdf);
        window.form.choosePdf();
        window.form.keywordButton->click();
        QCOMPARE(window.form.keywordButton->text(), english ? QStringLiteral("Stamp at keywords") : QStringLiteral("按关键字签章"));
        if (english) {
            // Every text of the panel has its English.
            static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
            QStringList texts = {window.panel().keywordEdit->placeholderText(), window.panel().findEdit->placeholderText(),
                                 window.panel().anchorBox->itemText(0), window.panel().anchorBox->itemText(1),
                                 window.panel().offsetXEdit->prefix(), window.panel().offsetXEdit->suffix(),
                                 window.panel().offsetYEdit->prefix(), window.panel().offsetXEdit->toolTip(),
                                 window.panel().reportButton->toolTip(), window.panel().matchList->headerItem()->text(0),
                                 window.panel().matchList->headerItem()->text(1)};
            for (const QAbstractButton *each : window.panel().findChildren<QAbstractButton *>())
                texts.append(each->text());
            for (const QLabel *each : window.panel().findChildren<QLabel *>())
                texts.append(each->text());
            for (const QString &text : std::as_const(texts))
                QVERIFY2(!text.contains(chinese), qPrintable(text));
        }
        // Three keywords, the last the half-width "(盖章)" that only page 2 holds.
        window.panel().keywordEdit->setText(kBidder + QStringLiteral("|") + kOfficialSeal + QStringLiteral("|(盖章)"));
        window.panel().reportButton->click();
        QCoreApplication::removeTranslator(&translator);

        // The keyword lines are the same in both languages; only the scanned-pages line follows
        // the interface language.
        const QStringList lines = {QStringLiteral("关键字 \"投标人（盖章）\" 出现在第 1 页"), QStringLiteral("关键字 \"投标人（盖章）\" 出现在第 2 页"),
                                   QStringLiteral("关键字 \"投标人（盖章）\" 出现在第 5 页"), QStringLiteral("关键字 \"（公章）\" 出现在第 1 页"),
                                   QStringLiteral("关键字 \"(盖章)\" 出现在第 2 页"), scanned};
        QCOMPARE(window.notices().boxes.size(), 1);
        QCOMPARE(window.notices().boxes.at(0).title, QStringLiteral("提示"));
        // Lines are joined with CRLF and end with one, and the box text equals the file written.
        QCOMPARE(window.notices().boxes.at(0).text, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        const QString file = QDir(m_home.path()).filePath(QStringLiteral("盖章页码.txt"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(written.readAll()), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // The shell opens the report file and nothing else.
        QCOMPARE(static_cast<RecordingShell &>(window.services.shell()).opened, QList<QUrl>{QUrl::fromLocalFile(file)});
    }

    // Find goes from match to match in reading order, round to the first, and frames each.
    void findJumpsToTheNextOccurrence()
    {
        Window window;
        window.load(m_pdf, m_seal);
        KeywordPanel &panel = window.panel();
        const MatchHighlight *frame = window.form.pageView->viewport()->findChild<MatchHighlight *>();
        QVERIFY(frame);
        panel.findEdit->setText(QStringLiteral("盖章"));
        QList<int> pages;
        // Four occurrences of 盖章 exist, so the fifth click wraps round to the first.
        for (int i = 0; i < 5; ++i) {
            panel.findNextButton->click();
            pages.append(window.form.pageView->shownPage());
            QVERIFY(frame->isVisible());
            // The frame is where the view shows the keyword: inside the page the view shows.
            const QRect page = window.form.pageView->layout().pageRect(pages.constLast());
            QVERIFY(QRect(window.form.pageView->toView(page.topLeft()), page.size()).contains(frame->geometry()));
        }
        // "(盖章)" of page 2 is found as well: Find looks for the text typed, 盖章.
        QCOMPARE(pages, (QList<int>{1, 2, 2, 5, 1}));
        panel.findEdit->setText(QStringLiteral("不在文中"));
        panel.findNextButton->click();
        // With no match the frame is hidden and the status names the text not found.
        QVERIFY(!frame->isVisible());
        QCOMPARE(panel.statusLabel->text(), QStringLiteral("未找到“不在文中”"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn; the .moc include
// is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestKeywordPanel)
#include "tst_keywordpanel.moc"
