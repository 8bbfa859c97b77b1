/*
 * Drives the flexible-stamping window through its slots, keys, mouse and wheel events, with fake
 * services and file dialogs. It checks what the page view lays out, renders and shows, what the
 * placed-seal list records, and what a save writes. The Window helper builds the window, answers
 * its file dialogs from a queue, and resizes it until the viewport is 909 × 610. With that size
 * the numbers from the PageLayout tests hold here too: lefts of 157 and pages 850 rows apart.
 * Fixture PDFs and seals are written once in initTestCase; tests that save work on a copy in their
 * own temporary folder. Saved images are read back in the PDF's own coordinates, where y grows
 * upwards.
 */
#include "../imaging/sealscanfixtures.h"
#include "../ui/fakeservices.h"
#include "crosspage/crosspagesettingsfile.h"
#include "crosspage/sealmillimetresbox.h"
#include "jobs/signedpdfquestion.h"
#include "mainwindow/shellnotice.h"
#include "mainwindow/uilanguage.h"
#include "pagekit/recentpicturesmenu.h"
#include "pdffixtures.h"
#include "placesealsjob.h"
#include "sealbackground/sealbackgrounddialog.h"
#include "shell.h"
#include "stamping/pagerenderer.h"
#include "stamping/pageview.h"
#include "stamping/stampingwindow.h"
#include "widgets/captionbar.h"
#include "widgets/glyphbutton.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

using namespace PdfFixtures;

namespace {

// The window as the user sees it, with a scroll box of exactly the given client size.
class Window
{
public:
    // The wanted client size is only stored here; load applies it once a PDF is laid out.
    explicit Window(const QSize &client = QSize(909, 610))
        : form(services)
    {
        form.setFileDialogs(dialogs);
        form.show();
        form.setWindowState(Qt::WindowNoState);
        form.resize(1300, 900);
        m_client = client;
    }

    void load(const QString &pdf)
    {
        // The path is queued first, because the fake dialog answers choosePdf from this queue.
        dialogs.answers.enqueue(pdf);
        form.choosePdf();
        fitClient();
    }

    void chooseSeal(const QString &png)
    {
        dialogs.answers.enqueue(png);
        form.chooseSealPicture();
    }

    // Resizes the window until the scroll box's client area has the wanted size.
    void fitClient()
    {
        // Each pass changes the window size by the difference between the wanted and the actual
        // viewport size. processEvents lets the resize take effect before the next measurement. Up
        // to three passes are allowed, in case one resize does not land exactly.
        for (int i = 0; i < 3; ++i) {
            const QSize now = view()->viewport()->size();
            if (now == m_client)
                return;
            form.resize(form.size() + (m_client - now));
            QCoreApplication::processEvents();
        }
        // Fails the test if three passes were not enough.
        QCOMPARE(view()->viewport()->size(), m_client);
    }

    PageView *view() { return form.pageView; }
    QWidget *viewport() { return form.pageView->viewport(); }
    const QList<SealRecord> &list() { return form.placedSeals().list(); }

    void click(const QPoint &contentPoint)
    {
        // Content coordinates go through toView, so the click depends on the current scroll
        // position; the point has to be inside the viewport.
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, view()->toView(contentPoint));
    }

    FakeServices services;
    FakeFileDialogs dialogs;
    StampingWindow form;

private:
    QSize m_client;
};

// The saved page and the page-relative top left of a placed seal, compared as one value.
struct Record
{
    int page;
    int x;
    int y;
};

QList<Record> records(const QList<SealRecord> &list)
{
    QList<Record> out;
    // savePage rather than placedPage: the page the seal will be saved on, which a drag can
    // change.
    for (const SealRecord &info : list)
        out.append({info.savePage, info.x, info.y});
    return out;
}

// Where the view draws a placed seal: the content rectangle its parts cover.
QRectF shownAt(PageView *view, int image)
{
    QRectF shown;
    // A seal cut at page edges has several parts, and their union spans the gap between pages; no
    // parts gives an empty rectangle.
    for (const PageView::SealPartRect &part : view->sealParts(image))
        shown |= part.target;
    return shown;
}

bool operator==(const Record &a, const Record &b)
{
    return a.page == b.page && a.x == b.x && a.y == b.y;
}

} // namespace

namespace QTest {
// QTest prints a Record through this when a compare fails, and frees the string with delete[];
// hence qstrdup.
template<>
char *toString(const Record &record)
{
    return qstrdup(QStringLiteral("page %1 at %2, %3").arg(record.page).arg(record.x).arg(record.y).toUtf8());
}
} // namespace QTest

class TestStampingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void windowLayout();
    void loadingLaysOutEveryPage();
    void jumpEditAndKeysMoveThePages();
    void wheelScrollsOneLineAndCtrlZooms();
    void farPagesAreRenderedOnlyWhenNear();
    void laterPageSizesAreReadBeforeTheyAreSeen();
    void pagesAreRenderedAtTheZoom();
    void reopeningWhileAPageRendersStillRendersIt();

    void sealChooserShowsTheSeal();
    void stampingNeedsASealAndAPdf();
    void clickPlacesASealCentred_data();
    void clickPlacesASealCentred();
    void clickWithoutStampingModePlacesNothing();
    void enterAndEscapeKeepTheWork();
    void batchPlacesOneSealPerPage();
    void deleteRemovesExactlyOneRecord();
    void dragMovesASealOntoAnotherPage();
    void undoAndRedoEveryChange();
    void zoomKeepsTheRecords();
    void crossPagePreviewOncePerPdf();
    void loadingASecondPdfClearsEverything();
    void saveWritesWhatWasPlaced();
    void savedAsShownWithSettingsAndMillimetres();
    void saveNeedsSomethingPlaced();
    void sealOverAPageEdgeIsSavedOnBothPages();
    void closingOrSavingAgainWhileSaving_data();
    void closingOrSavingAgainWhileSaving();
    void unsavedSealsAreNotDroppedWithoutAsking_data();
    void unsavedSealsAreNotDroppedWithoutAsking();
    void unsavedQuestionInBothLanguages();
    void settingsThatCannotBeWrittenAreANotice();
    void saveWithoutAFileManagerIsOneNotice();
    void statusNamesThePageInView();
    void aSealWithoutTransparencyIsTakenOnlyCutOut();
    void signedSourceIsSavedAsAnswered_data();
    void signedSourceIsSavedAsAnswered();

private:
    QTemporaryDir m_folder;
    QString m_threeA4;
    QString m_fourA4;
    QString m_longPdf;
    QString m_mixedPdf;
    QString m_seal200;
    QString m_seal201;
    QString m_seal300;
};

void TestStampingWindow::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_threeA4 = m_folder.filePath(QStringLiteral("three.pdf"));
    writePdf(m_threeA4, {{}, {}, {}});
    m_fourA4 = m_folder.filePath(QStringLiteral("four.pdf"));
    writePdf(m_fourA4, {{}, {}, {}, {}});
    m_longPdf = m_folder.filePath(QStringLiteral("long.pdf"));
    writePdf(m_longPdf, QList<Page>(40));
    // Landscape pages 150 and 200 among A4 ones: far past the pages read when the PDF opens.
    QList<Page> mixed(200);
    // Indexes 149 and 199 are pages 150 and 200, whose media box swaps A4's width and height.
    mixed[149].mediaBox = mixed[199].mediaBox = QRectF(0, 0, kA4.height(), kA4.width());
    m_mixedPdf = m_folder.filePath(QStringLiteral("mixed.pdf"));
    writePdf(m_mixedPdf, mixed);
    // The 200- and 201-wide seals test centring with an even and an odd width; the 300 × 300 one
    // has four colours, so strips cut from it can be told apart.
    m_seal200 = writeSeal(m_folder.filePath(QStringLiteral("seal200.png")), 200, 150, 96, {Qt::red});
    m_seal201 = writeSeal(m_folder.filePath(QStringLiteral("seal201.png")), 201, 150, 96, {Qt::red});
    m_seal300 = writeSeal(m_folder.filePath(QStringLiteral("seal300.png")), 300, 300, 96,
                          {Qt::red, Qt::green, Qt::blue, Qt::magenta});
}

void TestStampingWindow::windowLayout()
{
    Window window;
    StampingWindow &form = window.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("PDF灵活签章"));
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form.sealPanel->width(), 185);
    QCOMPARE(form.captionBar->height(), 36);
    QCOMPARE(form.pageJumpEdit->minimum(), 1);
    // The jump edit accepts any positive int; pages beyond the PDF are ignored by scrollToPage, as
    // jumpEditAndKeysMoveThePages shows.
    QCOMPARE(form.pageJumpEdit->maximum(), 2147483647);
    QCOMPARE(form.pageJumpEdit->value(), 1);
    QCOMPARE(form.pdfPathEdit->placeholderText(), QStringLiteral("请选择PDF文件"));
    QVERIFY(form.pdfPathEdit->isReadOnly());
    QCOMPARE(form.sealChooserButton->Tag(), 4);
    QCOMPARE(form.sealChooserButton->toolTip(), QStringLiteral("点击鼠标右键显示历史图片"));
    QCOMPARE(form.stampButton->text(), QStringLiteral("开始签章"));
    QCOMPARE(form.batchStampButton->text(), QStringLiteral("批量签章"));
    QCOMPARE(form.crossPageSealButton->text(), QStringLiteral("骑缝章"));
    QCOMPARE(form.saveButton->text(), QStringLiteral("保存"));
    QCOMPARE(form.sealPreviewFrame->text(), QStringLiteral("无图片"));
    QCOMPARE(form.pageCountCaption->text(), QStringLiteral("PDF页数"));
    QCOMPARE(form.deleteSealItem->text(), QStringLiteral("删除"));
    QCOMPARE(form.sealPreview->size(), QSize(142, 142));
}

void TestStampingWindow::loadingLaysOutEveryPage()
{
    Window window;
    window.load(m_threeA4);
    QCOMPARE(window.form.pdfPathEdit->text(), m_threeA4);
    const PageLayout &layout = window.view()->layout();
    QCOMPARE(layout.pageCount(), 3);
    // The same numbers as PageLayout alone: 157 = (909 − 595) / 2, and each page starts 850 rows
    // below the one before.
    QCOMPARE(layout.pageRect(1), QRect(157, 0, 595, 842));
    QCOMPARE(layout.pageRect(2), QRect(157, 850, 595, 842));
    QCOMPARE(layout.pageRect(3), QRect(157, 1700, 595, 842));
    QCOMPARE(layout.scrollRange(), 2550);
    // The scroll bar's maximum is the range less the 610-row viewport: 1940.
    QCOMPARE(window.view()->verticalScrollBar()->maximum(), 2550 - 610);
    QCOMPARE(window.view()->position(), 0);
    // The status shows the page in view over the page count.
    QCOMPARE(window.form.pageStatusLabel->text(), QStringLiteral("1/3"));
    QVERIFY(window.form.sealPanel->isEnabled());
}

void TestStampingWindow::jumpEditAndKeysMoveThePages()
{
    Window window;
    window.load(m_threeA4);
    StampingWindow &form = window.form;
    // Setting the jump edit scrolls at once, to page 3's top at row 1700.
    form.pageJumpEdit->setValue(3);
    QCOMPARE(window.view()->position(), 1700);
    QCOMPARE(form.pageStatusLabel->text(), QStringLiteral("3/3"));
    // Pages outside 1 to 3 leave the position where it was.
    for (int page : {0, -5, 4, 1000}) {
        form.scrollToPage(page);
        QCOMPARE(window.view()->position(), 1700);
    }
    window.view()->setPosition(0);
    QTest::keyClick(window.view(), Qt::Key_PageDown);
    QCOMPARE(window.view()->position(), 610);
    QTest::keyClick(window.view(), Qt::Key_PageDown);
    QTest::keyClick(window.view(), Qt::Key_PageDown);
    QTest::keyClick(window.view(), Qt::Key_PageDown);
    // From 610 the presses give 1220, then 1830, then 1940, the last position; 2440 would overrun.
    QCOMPARE(window.view()->position(), 1940);
    window.view()->setPosition(300);
    // The window sees the keys first, wherever the focus is.
    QTest::keyClick(form.pdfPathEdit, Qt::Key_PageUp);
    QCOMPARE(window.view()->position(), 0);
    // End goes to the scroll bar's maximum, Home back to 0.
    QTest::keyClick(window.view(), Qt::Key_End);
    QCOMPARE(window.view()->position(), 1940);
    QTest::keyClick(window.view(), Qt::Key_Home);
    QCOMPARE(window.view()->position(), 0);
}

void TestStampingWindow::wheelScrollsOneLineAndCtrlZooms()
{
    Window window;
    window.load(m_threeA4);
    const auto turn = [&](int notches, Qt::KeyboardModifiers modifiers) {
        const QPoint at(450, 300);
        // One notch is 120 units of angle delta; −1 notch scrolls down and +1 scrolls up.
        QWheelEvent wheel(at, window.viewport()->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.viewport(), &wheel);
    };
    window.view()->setPosition(600);
    turn(-1, {});
    QCOMPARE(window.view()->position(), 600 + PageView::kWheelLine);
    turn(2, {});
    // Two notches up from 600 + kWheelLine move two lines, so each notch is exactly one line.
    QCOMPARE(window.view()->position(), 600 - PageView::kWheelLine);
    // Nothing moves while the seal panel is disabled (a PDF loading).
    window.form.sealPanel->setEnabled(false);
    turn(-1, {});
    QCOMPARE(window.view()->position(), 600 - PageView::kWheelLine);
    window.form.sealPanel->setEnabled(true);
    // With Ctrl the notch zooms instead of scrolling: one step up from 1.0 gives 1.25.
    turn(1, Qt::ControlModifier);
    QCOMPARE(window.view()->zoom(), 1.25);
    QCOMPARE(window.form.zoomLabel->text(), QStringLiteral("125%"));
    QTest::keyClick(window.view(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window.view()->zoom(), 1.0);
}

void TestStampingWindow::farPagesAreRenderedOnlyWhenNear()
{
    Window window;
    window.load(m_longPdf);
    PageView *view = window.view();
    QTRY_VERIFY(view->isRendered(1));
    QTRY_VERIFY(view->isRendered(2));
    QTest::qWait(200);
    // In view (pages 1 and 2) and a screen below; nothing near page 40.
    const QList<int> early = view->renderer().renderedPages();
    QVERIFY2(!early.contains(40), qPrintable(QStringLiteral("%1 pages rendered").arg(early.size())));
    // Rows 0 to 1220, the view and a screen below it, touch pages 1 and 2 only.
    QVERIFY(early.size() <= 4);
    window.form.scrollToPage(40);
    QTRY_VERIFY(view->isRendered(40));
    // After the jump to page 40 the renderer holds fewer than 10 pages, and the cache stays within
    // kCacheBudget.
    QVERIFY(view->renderer().renderedPages().size() < 10);
    QVERIFY(view->cache().bytes() <= PageView::kCacheBudget);
}

void TestStampingWindow::laterPageSizesAreReadBeforeTheyAreSeen()
{
    // A4 pages take 842 + 8 rows, the landscape ones 595 + 8.
    const auto top = [](int page) { return (page - 1) * 850 - (page > 150 ? 850 - 603 : 0); };
    const int range = top(200) + 603;
    Window window;
    window.chooseSeal(m_seal200);
    window.load(m_threeA4);
    StampingWindow &form = window.form;
    PageView *view = window.view();

    // Each step straight after opening, before the window reads on by itself.
    form.openPdf(m_mixedPdf);
    // Page 160 is at top(160) only if page 150's landscape height is already known.
    view->setPosition(top(160));
    QCOMPARE(view->topPage(), 160);
    QCOMPARE(view->layout().pageRect(160), QRect(157, top(160), 595, 842));

    form.openPdf(m_mixedPdf);
    form.pageJumpEdit->setValue(150);
    QCOMPARE(view->position(), top(150));
    // The landscape page is 842 wide, centred at (909 − 842) / 2 = 33.
    QCOMPARE(view->layout().pageRect(150), QRect(33, top(150), 842, 595));

    form.openPdf(m_mixedPdf);
    QTest::keyClick(view, Qt::Key_End);
    // End needs the full range, which counts both landscape pages.
    QCOMPARE(view->position(), range - 610);

    form.openPdf(m_mixedPdf);
    form.stampEveryPage();
    QCOMPARE(window.list().size(), 200);
    // The batch centres each seal using halves rounded down: 842 / 2 − 100 = 321 and 595 / 2 − 75
    // = 222 on landscape page 150, and 197 and 346 on A4 page 151.
    QCOMPARE(records(window.list()).at(149), (Record{150, 421 - 100, 297 - 75}));
    QCOMPARE(records(window.list()).at(150), (Record{151, 297 - 100, 421 - 75}));

    // Left alone, the window reads the rest in the background.
    static_cast<CapturingNotices &>(window.services.notices()).saveAnswer = Notices::SaveChoice::Discard;
    form.openPdf(m_mixedPdf);
    // A loaded machine reads 200 pages in more than the usual five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(view->layout().scrollRange(), range, 60000);
    QCOMPARE(view->verticalScrollBar()->maximum(), range - 610);
}

// The same PDF opened again while its first page is being rendered, as the window does when the
// user picks it twice in a row: the page is wanted again and must arrive, although the render
// under way (of the document before) is dropped.
void TestStampingWindow::reopeningWhileAPageRendersStillRendersIt()
{
    // Used on its own, without a window; the request is for page 1 at 4961 × 7016 pixels.
    PageRenderer renderer;
    QSignalSpy rendered(&renderer, &PageRenderer::rendered);
    // Large enough to be still under way a moment after it was asked for.
    const PageRenderer::Request firstPage{1, QSize(4961, 7016), 1};
    renderer.open(m_threeA4);
    renderer.setWanted({firstPage});
    // Gives the first render time to start before the same document is opened again.
    QThread::msleep(100);
    renderer.open(m_threeA4);
    renderer.setWanted({firstPage});
    // Exactly one rendered signal: the dropped render reports nothing and the new one reports page
    // 1.
    QTRY_COMPARE_WITH_TIMEOUT(rendered.size(), 1, 30000);
    QCOMPARE(rendered.first().at(0).toInt(), 1);
    QCOMPARE(renderer.renderedPages(), QList<int>{1});
}

void TestStampingWindow::pagesAreRenderedAtTheZoom()
{
    Window window;
    window.load(m_threeA4);
    PageView *view = window.view();
    QTRY_VERIFY(view->isRendered(1));
    const double ratio = view->devicePixelRatioF();
    // Run again with QT_SCALE_FACTOR=2 for a high-density screen.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    // The cached image is the page's point size times the device pixel ratio, rounded: 595 × 842
    // at ratio 1.
    QCOMPARE(view->cache().find(1)->image.size(), QSize(qRound(595.276 * ratio), qRound(841.89 * ratio)));
    window.form.setZoom(2);
    QTRY_VERIFY(view->isRendered(1));
    // At zoom 2 and ratio 1: 1190.55 × 1683.78 rounds to 1191 × 1684.
    QCOMPARE(view->cache().find(1)->image.size(), QSize(qRound(595.276 * 2 * ratio), qRound(841.89 * 2 * ratio)));
}

void TestStampingWindow::sealChooserShowsTheSeal()
{
    Window window;
    window.chooseSeal(m_seal300);
    StampingWindow &form = window.form;
    // The filter given to the most recent file dialog.
    QCOMPARE(window.dialogs.filters.last(), QStringLiteral("PNG image file|*.PNG"));
    QCOMPARE(form.sealSizeLabel->text(), QStringLiteral("尺寸 300×300"));
    QCOMPARE(form.sealPreviewFrame->toolTip(), m_seal300);
    QCOMPARE(form.sealPreviewFrame->text(), QString());
    QCOMPARE(form.sealPreviewBox->text(), QString());
    QCOMPARE(form.sealFullSize->pixmap().size(), QSize(300, 300));
    QCOMPARE(form.sealPreview->pixmap().size(), QSize(142, 142));
    // Choosing a seal stores "#" for its path under IMG in the settings.
    QCOMPARE(window.services.settings().readString(QStringLiteral("IMG"), m_seal300), QStringLiteral("#"));
    // The recent-pictures menu offers it and picking it changes nothing in the settings.
    form.recentPictures().CheckAndAddItems(form.sealChooserButton, QStringLiteral("png"));
    // The menu was filled while only seal300 had been chosen, so its one entry is that seal.
    const QList<QAction *> entries = form.recentPictures().PopupMenu2()->actions();
    QCOMPARE(entries.size(), 1);
    window.chooseSeal(m_seal200);
    // Picking the entry after choosing seal200 brings seal300 back.
    form.recentPictures().MenuItemClick(entries.first());
    QCOMPARE(form.sealSizeLabel->text(), QStringLiteral("尺寸 300×300"));
}

void TestStampingWindow::stampingNeedsASealAndAPdf()
{
    Window window;
    StampingWindow &form = window.form;
    CapturingNotices &notices = static_cast<CapturingNotices &>(window.services.notices());
    form.toggleStampingMode();
    // Stamping mode, the batch and the cross-page seal each need a seal, so there are three
    // identical balloons.
    form.stampEveryPage();
    form.paintCrossPageSeal();
    QCOMPARE(notices.balloonTexts(), QStringList(3, QStringLiteral("请选择一个PNG图片。")));
    window.chooseSeal(m_seal200);
    notices.balloons.clear();
    // With a seal but no PDF, stamping mode refuses and stays off.
    form.toggleStampingMode();
    QCOMPARE(notices.balloonTexts(), QStringList{QStringLiteral("请选择PDF文件。")});
    QVERIFY(!form.stampingMode());
    window.load(m_threeA4);
    form.toggleStampingMode();
    QVERIFY(form.stampingMode());
    QCOMPARE(form.stampButton->text(), QStringLiteral("停止签章"));
    QCOMPARE(window.view()->cursor().shape(), Qt::CrossCursor);
    form.toggleStampingMode();
    QCOMPARE(form.stampButton->text(), QStringLiteral("开始签章"));
    QCOMPARE(window.view()->cursor().shape(), Qt::ArrowCursor);
}

void TestStampingWindow::clickPlacesASealCentred_data()
{
    QTest::addColumn<QString>("seal");
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<int>("relativeX");
    // A click at (500, 1000) at position 400 lands on page 2, at page point (343, 150). Taking off
    // half the seal gives (243, 75), shown at (157 + 243, 850 + 75).
    QTest::newRow("200 x 150") << QStringLiteral("seal200.png") << QRect(400, 925, 200, 150) << 243;
    // Half of 201 is taken as 100, so the odd seal keeps x 243.
    QTest::newRow("odd width 201") << QStringLiteral("seal201.png") << QRect(400, 925, 201, 150) << 243;
}

void TestStampingWindow::clickPlacesASealCentred()
{
    QFETCH(QString, seal);
    QFETCH(QRect, placed);
    QFETCH(int, relativeX);
    Window window;
    window.load(m_threeA4);
    window.chooseSeal(m_folder.filePath(seal));
    window.form.toggleStampingMode();
    // This puts content row 1000 inside the view, which covers rows 400 to 1010.
    window.view()->setPosition(400);
    window.click(QPoint(500, 1000));
    QCOMPARE(window.list().size(), 1);
    const SealRecord &record = window.list().first();
    QCOMPARE(record.placedPage, 2);
    QCOMPARE(record.savePage, 2);
    QCOMPARE(record.x, relativeX);
    QCOMPARE(record.y, 75);
    QCOMPARE(record.picturePath, m_folder.filePath(seal));
    QCOMPARE(shownAt(window.view(), record.image), QRectF(placed));
}

void TestStampingWindow::clickWithoutStampingModePlacesNothing()
{
    Window window;
    window.load(m_threeA4);
    window.chooseSeal(m_seal200);
    // Outside stamping mode a click places nothing.
    window.click(QPoint(500, 300));
    QVERIFY(window.list().isEmpty());
    // In the gap between pages nothing is placed either.
    window.form.toggleStampingMode();
    // Row 846 lies between page 1's end at 842 and page 2's start at 850.
    window.click(QPoint(500, 846));
    QVERIFY(window.list().isEmpty());
}

void TestStampingWindow::enterAndEscapeKeepTheWork()
{
    Window window;
    window.load(m_threeA4);
    window.chooseSeal(m_seal200);
    StampingWindow &form = window.form;
    form.stampEveryPage();
    QCOMPARE(window.list().size(), 3);
    // Enter confirms the page typed into the jump edit; it presses no button.
    form.pageJumpEdit->setFocus();
    form.pageJumpEdit->selectAll();
    QTest::keyClicks(form.pageJumpEdit, QStringLiteral("2"));
    QTest::keyClick(form.pageJumpEdit, Qt::Key_Return);
    // Enter jumped to page 2 at row 850 and left stamping mode off.
    QCOMPARE(window.view()->position(), 850);
    QVERIFY(!form.stampingMode());
    // Escape does not close the window with unsaved seals on its pages.
    QTest::keyClick(window.view(), Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QCOMPARE(window.list().size(), 3);
}

void TestStampingWindow::batchPlacesOneSealPerPage()
{
    Window window;
    window.load(m_threeA4);
    window.chooseSeal(m_seal200);
    window.form.stampEveryPage();
    // Each seal is centred at (595 / 2 − 100, 842 / 2 − 75) = (197, 346) and shown at x 157 + 197
    // = 354, on rows 346, 1196 and 2046.
    QCOMPARE(records(window.list()), QList<Record>({{1, 197, 346}, {2, 197, 346}, {3, 197, 346}}));
    QList<QRectF> rects;
    for (const SealRecord &info : window.list())
        rects.append(shownAt(window.view(), info.image));
    QCOMPARE(rects, QList<QRectF>({QRectF(354, 346, 200, 150), QRectF(354, 1196, 200, 150), QRectF(354, 2046, 200, 150)}));
    // A second batch adds three more seals rather than replacing the first.
    window.form.stampEveryPage();
    QCOMPARE(window.list().size(), 6);
}

void TestStampingWindow::deleteRemovesExactlyOneRecord()
{
    Window window;
    window.load(m_threeA4);
    window.chooseSeal(m_seal200);
    window.form.toggleStampingMode();
    // Page-1 points (143, 200) and (443, 500) and page-2 point (243, 350) give records (43, 125),
    // (343, 425) and (143, 275).
    window.click(QPoint(300, 200));
    window.click(QPoint(600, 500));
    window.click(QPoint(400, 1200));
    const QList<SealRecord> before = window.list();
    QCOMPARE(before.size(), 3);
    // A left press and release on the second seal offers "删除".
    window.click(QPoint(600, 500));
    QVERIFY(window.form.sealMenu->isVisible());
    window.form.deleteSealItem->trigger();
    QCOMPARE(window.list().size(), 2);
    // The image ids show that the first and third records remain, in their order.
    QCOMPARE(window.list().at(0).image, before.at(0).image);
    QCOMPARE(window.list().at(1).image, before.at(2).image);
    QCOMPARE(records(window.list()), QList<Record>({{1, 43, 125}, {2, 143, 275}}));
}

void TestStampingWindow::dragMovesASealOntoAnotherPage()
{
    Window window;
    window.load(m_threeA4);
    window.chooseSeal(m_seal200);
    window.form.toggleStampingMode();
    window.click(QPoint(500, 400)); // page 1 at 243, 325
    QCOMPARE(records(window.list()), QList<Record>({{1, 243, 325}}));
    const int image = window.list().first().image;
    // Down by 900 and left by 30: the seal's centre is then on page 2.
    window.view()->setPosition(0);
    // Press at position 0 on content (500, 400); release at position 500 on viewport (470, 800),
    // which is content (470, 1300). That is a move of (−30, +900), so scrolling during the drag
    // counts.
    QTest::mousePress(window.viewport(), Qt::LeftButton, {}, QPoint(500, 400));
    QTest::mouseMove(window.viewport(), QPoint(490, 450));
    window.view()->setPosition(500);
    QTest::mouseMove(window.viewport(), QPoint(470, 800));
    QTest::mouseRelease(window.viewport(), Qt::LeftButton, {}, QPoint(470, 800));
    QVERIFY(!window.form.sealMenu->isVisible());
    // The seal's top left goes from content (400, 325) to (370, 1225), and its centre row 1300 is
    // on page 2. It is saved there at (370 − 157, 1225 − 850) = (213, 375).
    QCOMPARE(records(window.list()), QList<Record>({{2, 213, 375}}));
    // placedPage keeps the page where the seal was first placed.
    QCOMPARE(window.list().first().placedPage, 1);
    QCOMPARE(shownAt(window.view(), image), QRectF(370, 1225, 200, 150));
    // The whole drag is one undo step.
    window.form.undoStack().undo();
    QCOMPARE(records(window.list()), QList<Record>({{1, 243, 325}}));
}

void TestStampingWindow::undoAndRedoEveryChange()
{
    Window window;
    window.load(m_threeA4);
    window.chooseSeal(m_seal200);
    StampingWindow &form = window.form;
    form.toggleStampingMode();
    window.click(QPoint(500, 400));
    form.stampEveryPage();
    const QList<Record> placed = records(window.list());
    // The click plus the batch's three seals.
    QCOMPARE(placed.size(), 4);
    form.showSealMenu(window.list().at(2).image, QPoint());
    form.deleteMenuSeal();
    form.paintCrossPageSeal();
    QVERIFY(form.placedSeals().crossPagePainted());
    // Four steps: the click, the batch as one step, the deletion and the cross-page seal.
    QCOMPARE(form.undoStack().count(), 4);

    QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!form.placedSeals().crossPagePainted());
    QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(records(window.list()), placed); // the deleted record is back in its place
    QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(records(window.list()), placed.mid(0, 1));
    QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window.list().isEmpty());
    // With everything undone, the undo button is disabled.
    QVERIFY(!form.undoButton->isEnabled());

    // Ctrl+Shift+Z redoes the click and then the batch.
    QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(records(window.list()), placed);
    form.redoButton->click();
    form.redoButton->click();
    // The redo button then redoes the deletion, four seals back to three, and the cross-page seal.
    QCOMPARE(window.list().size(), 3);
    QVERIFY(form.placedSeals().crossPagePainted());
}

void TestStampingWindow::zoomKeepsTheRecords()
{
    Window window;
    window.load(m_threeA4);
    window.chooseSeal(m_seal200);
    window.form.toggleStampingMode();
    window.form.setZoom(2);
    // A click at zoom 2 lands at the same page point as at 100 %.
    const QRect page2 = window.view()->layout().pageRect(2);
    window.view()->setPosition(page2.top());
    // 343 × 2 by 150 × 2 pixels into the zoomed page is page point (343, 150), giving the same
    // record (243, 75) as a click at zoom one.
    window.click(page2.topLeft() + QPoint(343 * 2, 150 * 2));
    QCOMPARE(records(window.list()), QList<Record>({{2, 243, 75}}));
    // Shown at twice the size and twice the offset: 486 = 243 × 2.
    QCOMPARE(shownAt(window.view(), window.list().first().image),
             QRectF(page2.left() + 486, page2.top() + 150, 400, 300));
    QTest::keyClick(window.view(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(shownAt(window.view(), window.list().first().image), QRectF(400, 925, 200, 150));
    // Zoom to fit leaves page 1 no wider than the viewport, yet wider than 850 pixels.
    window.form.zoomFitButton->click();
    QVERIFY(window.view()->layout().pageRect(1).width() <= window.viewport()->width());
    QVERIFY(window.view()->layout().pageRect(1).width() > 850);
}

void TestStampingWindow::crossPagePreviewOncePerPdf()
{
    Window window;
    window.load(m_fourA4);
    window.chooseSeal(m_seal300);
    StampingWindow &form = window.form;
    form.paintCrossPageSeal();
    const PlacedSeals::CrossPage &crossPage = form.placedSeals().crossPage();
    QCOMPARE(crossPage.path, m_seal300);
    // The strips the save draws: the half-first rule at the seal's 96 dpi, the top of each on the
    // page's middle line. Page 1 carries the left half (red and green, 112.5 points wide), page 2
    // the next quarter (blue, 56.25 points).
    const QList<CrossPageStrips::PlannedStrip> saved = PlanCrossPageSeal(m_seal300, {}, {}, 4);
    QCOMPARE(crossPage.strips.size(), 4);
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(crossPage.strips.at(k).page, saved.at(k).page);
        QCOMPARE(crossPage.strips.at(k).region, saved.at(k).region);
        QCOMPARE(crossPage.strips.at(k).sizeMm, saved.at(k).sizeMm);
    }
    window.view()->setPosition(0);
    QImage shown = window.viewport()->grab().toImage();
    const QRect page1 = window.view()->layout().pageRect(1);
    // Pixels per point of the shown page: 842 / 841.89 at zoom one.
    const double scale = page1.height() / 841.89;
    // 100 points below the page's middle line, where the strips start.
    const int below = page1.top() + qRound((841.89 / 2 + 100) * scale);
    const int right = page1.left() + page1.width();
    // Measured in from page 1's right edge: 84 points falls in the red and 28 in the green, while
    // 118 is past the 112.5-point strip.
    QCOMPARE(QColor(shown.pixel(right - qRound(84 * scale), below)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(right - qRound(28 * scale), below)), QColor(Qt::green));
    QCOMPARE(QColor(shown.pixel(right - qRound(118 * scale), below)), QColor(Qt::white));
    // 4 points above the middle line nothing is drawn.
    QCOMPARE(QColor(shown.pixel(right - qRound(28 * scale), page1.top() + qRound((841.89 / 2 - 4) * scale))), QColor(Qt::white));
    form.scrollToPage(2);
    shown = window.viewport()->grab().toImage();
    // scrollToPage puts page 2 at the top of the view, so its rectangle is moved to row 0; its
    // left and width match page 1's.
    const QRect page2 = window.view()->layout().pageRect(2).translated(0, -window.view()->layout().pageRect(2).top());
    QCOMPARE(QColor(shown.pixel(right - qRound(28 * scale), page2.top() + qRound((841.89 / 2 + 100) * scale))), QColor(Qt::blue));
    // 60 points in is past page 2's 56.25-point strip.
    QCOMPARE(QColor(shown.pixel(right - qRound(60 * scale), page2.top() + qRound((841.89 / 2 + 100) * scale))), QColor(Qt::white));

    CapturingNotices &notices = static_cast<CapturingNotices &>(window.services.notices());
    form.paintCrossPageSeal();
    QCOMPARE(notices.notices, QStringList{QStringLiteral("已经签了骑缝章，请勿重复操作。")});
    // A second cross-page seal is refused with a notice and adds no undo step.
    QCOMPARE(form.undoStack().count(), 1);
}

void TestStampingWindow::loadingASecondPdfClearsEverything()
{
    Window window;
    window.load(m_threeA4);
    window.chooseSeal(m_seal200);
    StampingWindow &form = window.form;
    form.stampEveryPage();
    form.paintCrossPageSeal();
    form.toggleStampingMode();
    QVERIFY(form.stampingMode());
    CapturingNotices &notices = static_cast<CapturingNotices &>(window.services.notices());
    notices.saveAnswer = Notices::SaveChoice::Discard;
    // One question, answered Discard; the seals, the cross-page seal, stamping mode and the undo
    // history are then all reset for the new PDF.
    window.load(m_fourA4);
    QCOMPARE(notices.questions.size(), 1);
    QVERIFY(window.list().isEmpty());
    QVERIFY(!form.placedSeals().crossPagePainted());
    QVERIFY(!form.stampingMode());
    QCOMPARE(form.undoStack().count(), 0);
    QCOMPARE(window.view()->pageCount(), 4);
    // The seal stays chosen across PDFs.
    QCOMPARE(form.sealSizeLabel->text(), QStringLiteral("尺寸 200×150"));
}

void TestStampingWindow::saveWritesWhatWasPlaced()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bid.pdf"));
    QVERIFY(QFile::copy(m_fourA4, pdf));
    Window window;
    window.load(pdf);
    window.chooseSeal(m_seal200);
    StampingWindow &form = window.form;
    form.toggleStampingMode();
    window.view()->setPosition(400);
    window.click(QPoint(500, 1000)); // page 2 at 243, 75
    window.chooseSeal(m_seal300);
    // A cross-page seal from the other picture, so page 2 ends up with two images.
    form.paintCrossPageSeal();
    form.save();

    const RecordingShell &shell = static_cast<RecordingShell &>(window.services.shell());
    QCOMPARE(shell.opened.size(), 2);
    // The shell is asked to open the output's folder first, then the output.
    QCOMPARE(shell.opened.at(0), QUrl::fromLocalFile(folder.path()));
    const QString output = shell.opened.at(1).toLocalFile();
    QVERIFY2(QFileInfo(output).fileName().startsWith(QLatin1String("bid_")), qPrintable(output));
    QVERIFY(QFile::exists(output));
    QVERIFY(window.view()->isEnabled());

    const QList<PlacedImage> page2 = placedImages(output, 2, kA4.height());
    QCOMPARE(page2.size(), 2); // the seal, then the strip
    const QRectF seal = page2.at(0).box;
    // The box is in the PDF's upward y, so its top field is 841.89 − 75 − 150 = 616.89, the lower
    // edge of the seal placed at y 75.
    QVERIFY2(qAbs(seal.left() - 243) < 0.01 && qAbs(seal.top() - 616.89) < 0.01 && qAbs(seal.width() - 200) < 0.01
                 && qAbs(seal.height() - 150) < 0.01,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(seal.left()).arg(seal.top()).arg(seal.width()).arg(seal.height())));
    // The strip of page 2 by the half-first rule: 50 of the 300 pixels at 96 dpi.
    QVERIFY(qAbs(page2.at(1).clip.width() - 50 * 0.75) < 0.02);
    // Saving changes nothing in the window.
    QCOMPARE(window.list().size(), 1);
    QVERIFY(form.placedSeals().crossPagePainted());
}

// The cross-page settings of setup.ini and the seal size in millimetres: the window shows the
// strips and seals at the place and size the save writes them.
void TestStampingWindow::savedAsShownWithSettingsAndMillimetres()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bid.pdf"));
    QVERIFY(QFile::copy(m_threeA4, pdf));
    Window window;
    CrossPageSettings settings;
    settings.edge = CrossPageEdge::Top;
    settings.atPercent = 25;
    // The settings are in place before the PDF opens.
    CrossPageSettingsFile::write(window.services.settings(), settings);
    window.load(pdf);
    window.chooseSeal(m_seal300);
    StampingWindow &form = window.form;
    form.sealMmBox->widthEdit->setValue(40);
    // 40 × 72 / 25.4 = 113.39 and 30 × 72 / 25.4 = 85.04 points, which round to the 113 × 85
    // picture checked below.
    form.sealMmBox->heightEdit->setValue(30);
    form.stampEveryPage();
    form.paintCrossPageSeal();
    QCOMPARE(form.placedSeals().crossPage().settings, settings);
    // 40 × 30 mm at one pixel per point.
    QCOMPARE(form.placedSeals().picture(window.list().first().image).size(), QSize(113, 85));

    // Page 1 shows the top half of the seal's red band 42.5 mm from the left (25 % of 210 − 40),
    // flush with the top edge.
    window.view()->setPosition(0);
    // A grab of the viewport at position 0, so content rows are viewport rows.
    const QImage shown = window.viewport()->grab().toImage();
    const QRect page1 = window.view()->layout().pageRect(1);
    const double scale = page1.height() / 841.89;
    const auto at = [&](double xMm, double yPoints) {
        // Converts millimetres across and points down into view pixels on page 1.
        return QColor(shown.pixel(page1.left() + qRound(xMm * 72 / 25.4 * scale), page1.top() + qRound(yPoints * scale)));
    };
    // 47.5 mm is inside the red band that starts at 42.5 mm, 77.5 mm is inside the magenta, and
    // 40.5 mm is left of the seal.
    QCOMPARE(at(47.5, 3), QColor(Qt::red));
    QCOMPARE(at(77.5, 3), QColor(Qt::magenta));
    QCOMPARE(at(40.5, 3), QColor(Qt::white));

    form.save();
    const QString output = static_cast<RecordingShell &>(window.services.shell()).opened.at(1).toLocalFile();
    double heightMm = 0;
    for (int page = 1; page <= 3; ++page) {
        const QList<PlacedImage> images = placedImages(output, page, kA4.height());
        QCOMPARE(images.size(), 2); // the centred seal, then the strip
        QVERIFY2(qAbs(images.at(0).box.width() - 113) < 0.01 && qAbs(images.at(0).box.height() - 85) < 0.01,
                 qPrintable(QStringLiteral("%1 × %2").arg(images.at(0).box.width()).arg(images.at(0).box.height())));
        const QRectF clip = images.at(1).clip;
        // The clip should be where CrossPagePlan places this page's strip, with millimetres turned
        // into points by 72 / 25.4.
        const QRectF painted = CrossPagePlan::placement(settings, QSizeF(210, 297),
                                                        form.placedSeals().crossPage().strips.at(page - 1).sizeMm);
        QVERIFY2(qAbs(clip.left() - painted.left() * 72 / 25.4) < 0.05 && qAbs(clip.top() - painted.top() * 72 / 25.4) < 0.05
                     && qAbs(clip.width() - painted.width() * 72 / 25.4) < 0.05
                     && qAbs(clip.height() - painted.height() * 72 / 25.4) < 0.05,
                 qPrintable(QStringLiteral("page %1: %2 %3 %4 %5").arg(page).arg(clip.left()).arg(clip.top()).arg(clip.width()).arg(clip.height())));
        // In the PDF's upward y the strip's upper edge is the page height, flush with the top
        // edge.
        QVERIFY(qAbs(clip.bottom() - kA4.height()) < 0.05);
        QVERIFY(qAbs(clip.width() - 40 * 72 / 25.4) < 0.05);
        // The strip heights, back in millimetres, are summed over the three pages.
        heightMm += clip.height() * 25.4 / 72;
    }
    // Cut from the seal rescaled to 40 × 30 mm at its 96 dpi, as the PDF page cuts it: within a pixel.
    QVERIFY2(qAbs(heightMm - 30) < 25.4 / 96, qPrintable(QString::number(heightMm)));
}

void TestStampingWindow::saveNeedsSomethingPlaced()
{
    Window window;
    window.load(m_threeA4);
    window.form.save();
    CapturingNotices &notices = static_cast<CapturingNotices &>(window.services.notices());
    // With nothing placed, save stops at a notice and opens nothing.
    QCOMPARE(notices.notices, QStringList{QStringLiteral("没有进行如何签章，无法保存。")});
    QVERIFY(static_cast<RecordingShell &>(window.services.shell()).opened.isEmpty());
}

void TestStampingWindow::sealOverAPageEdgeIsSavedOnBothPages()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bid.pdf"));
    QVERIFY(QFile::copy(m_fourA4, pdf));
    Window window;
    window.load(pdf);
    window.chooseSeal(m_seal200);
    window.form.toggleStampingMode();
    window.click(QPoint(500, 400)); // page 1 at 243, 325
    // Dragged down by 470: its top 47 rows on page 1, its centre on page 2.
    window.view()->setPosition(0);
    // Press on content (500, 400); release at position 500 on viewport (500, 370), which is
    // content (500, 870). Down by 470, the top moves from 325 to 795 and the centre to row 870 on
    // page 2, so y is 795 − 850 = −55.
    QTest::mousePress(window.viewport(), Qt::LeftButton, {}, QPoint(500, 400));
    QTest::mouseMove(window.viewport(), QPoint(500, 450));
    window.view()->setPosition(500);
    QTest::mouseMove(window.viewport(), QPoint(500, 370));
    QTest::mouseRelease(window.viewport(), Qt::LeftButton, {}, QPoint(500, 370));
    QCOMPARE(records(window.list()), QList<Record>({{2, 243, -55}}));

    // The view shows the seal as the paper will: rows 0-55 at the foot of page 1, rows 55-150 at
    // the head of page 2, nothing over the gap between them.
    const QImage shown = window.viewport()->grab().toImage();
    // A viewport row is the content row less the position 500.
    const auto seen = [&](int contentY) { return QColor(shown.pixel(500, contentY - 500)); };
    QCOMPARE(seen(842 - 10), QColor(Qt::red));
    QCOMPARE(seen(842 - 60), QColor(Qt::white));
    // Row 845 is in the gap and shows the gap's grey, not the seal.
    QCOMPARE(seen(845), QColor(0xE6, 0xE6, 0xE6));
    QCOMPARE(seen(850 + 10), QColor(Qt::red));
    QCOMPARE(seen(850 + 100), QColor(Qt::white));

    window.form.save();
    const RecordingShell &shell = static_cast<RecordingShell &>(window.services.shell());
    QCOMPARE(shell.opened.size(), 2);
    const QString output = shell.opened.at(1).toLocalFile();
    const QImage page1 = render(output, 1, 72);
    const QImage page2 = render(output, 2, 72);
    // Rendered at 72 dpi, one pixel per point: x 343 is the seal's centre (243 + 100). Its rows
    // cover 787 to 842 on page 1 and 0 to 95 on page 2.
    QCOMPARE(QColor(page1.pixel(343, 842 - 10)), QColor(Qt::red));
    QCOMPARE(QColor(page1.pixel(343, 842 - 60)), QColor(Qt::white));
    QCOMPARE(QColor(page2.pixel(343, 10)), QColor(Qt::red));
    QCOMPARE(QColor(page2.pixel(343, 100)), QColor(Qt::white));
    QCOMPARE(placedImages(output, 3, kA4.height()).size(), 0);
}

void TestStampingWindow::closingOrSavingAgainWhileSaving_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("close button") << QStringLiteral("close");
    QTest::newRow("save again") << QStringLiteral("save");
    QTest::newRow("a PDF from outside") << QStringLiteral("open");
}

void TestStampingWindow::closingOrSavingAgainWhileSaving()
{
    QFETCH(QString, action);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bid.pdf"));
    QVERIFY(QFile::copy(m_fourA4, pdf));
    FakeServices services;
    FakeFileDialogs dialogs;
    // No file manager, as on a bare desktop: the save ends with a notice, a box that runs an
    // event loop of its own while it waits for OK.
    QList<QUrl> notOpened;
    // The opener reports failure for every URL.
    DesktopShell desktop([](const QUrl &) { return false; });
    // Only URLs that fail to open reach this handler; the notice it shows triggers onShown.
    desktop.setFailureHandler([&services, &notOpened](const QUrl &url) {
        notOpened.append(url);
        services.notices().ShowNotice(ShellOpenFailedText(url, true));
    });
    services.shellInUse = &desktop;
    CapturingNotices &notices = static_cast<CapturingNotices &>(services.notices());
    // Like a message box, a nested event loop spins for 50 ms while the notice is up.
    notices.onShown = [] {
        QEventLoop box;
        QTimer::singleShot(50, &box, &QEventLoop::quit);
        box.exec();
    };
    // As the program opens the window: on the heap, freed when it closes.
    QPointer<StampingWindow> form = new StampingWindow(services);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setFileDialogs(dialogs);
    form->show();
    form->openPdf(pdf);
    QVERIFY(form->loadSeal(m_seal200));
    form->stampEveryPage();

    // What the user does while the progress bar runs.
    bool duringSave = false;
    QString shownDuringSave;
    // The zero-delay timer fires from an event loop that runs during the save; the view's enabled
    // state records whether that was so.
    QTimer::singleShot(0, form, [&] {
        duringSave = !form->pageView->isEnabled();
        if (action == QLatin1String("close"))
            form->closeClicked();
        else if (action == QLatin1String("save"))
            form->save();
        else
            form->openPdf(m_threeA4);
        // By now form may already have been deleted.
        shownDuringSave = form ? form->pdfPathEdit->text() : QString();
    });
    form->save();
    QVERIFY(duringSave);
    // The PDF being saved stays in the window until the save is done.
    QCOMPARE(shownDuringSave, pdf);

    // One save, written whole.
    const QStringList outputs = QDir(folder.path()).entryList({QStringLiteral("bid_*")}, QDir::Files);
    QCOMPARE(outputs.size(), 1);
    // Only the output's URL reaches the failure handler.
    QCOMPARE(notOpened, QList<QUrl>{QUrl::fromLocalFile(folder.filePath(outputs.first()))});
    for (int page = 1; page <= 4; ++page)
        QCOMPARE(placedImages(folder.filePath(outputs.first()), page, kA4.height()).size(), 1);
    // Closing waited for the save and its notice; the seals were saved, so nothing is asked.
    if (action == QLatin1String("close")) {
        QTRY_VERIFY(form.isNull());
    } else {
        // The PDF from outside is shown once the save is done, the seals being saved.
        if (action == QLatin1String("open"))
            QTRY_COMPARE(form->pageView->pageCount(), 3);
        else
            QTest::qWait(100);
        QCOMPARE(form->pdfPathEdit->text(), action == QLatin1String("open") ? m_threeA4 : pdf);
        QVERIFY(form->isVisible());
        // The window did not close, so it is deleted here.
        delete form;
    }
    // The single notice is the failure to open the output.
    QCOMPARE(notices.notices.size(), 1);
    QVERIFY(notices.questions.isEmpty());
    QVERIFY(notices.errors.isEmpty());
}

void TestStampingWindow::unsavedSealsAreNotDroppedWithoutAsking_data()
{
    QTest::addColumn<bool>("close"); // else another PDF is chosen
    QTest::addColumn<int>("answer");
    for (bool close : {true, false}) {
        const char *action = close ? "close" : "choose another PDF";
        // addRow builds the row name from the format and the action.
        QTest::addRow("%s, cancel", action) << close << int(Notices::SaveChoice::Cancel);
        QTest::addRow("%s, discard", action) << close << int(Notices::SaveChoice::Discard);
        QTest::addRow("%s, save", action) << close << int(Notices::SaveChoice::Save);
    }
}

void TestStampingWindow::unsavedSealsAreNotDroppedWithoutAsking()
{
    QFETCH(bool, close);
    QFETCH(int, answer);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bid.pdf"));
    QVERIFY(QFile::copy(m_threeA4, pdf));
    Window window;
    window.load(pdf);
    window.chooseSeal(m_seal200);
    StampingWindow &form = window.form;
    form.stampEveryPage();
    CapturingNotices &notices = static_cast<CapturingNotices &>(window.services.notices());
    notices.saveAnswer = Notices::SaveChoice(answer);

    if (close) {
        form.closeClicked();
    } else {
        window.load(m_fourA4);
    }
    // The question counts the three batch seals.
    QCOMPARE(notices.questions, QStringList{QStringLiteral("3 个印章尚未保存，是否保存？")});
    const RecordingShell &shell = static_cast<RecordingShell &>(window.services.shell());
    switch (Notices::SaveChoice(answer)) {
    case Notices::SaveChoice::Cancel:
        QVERIFY(form.isVisible());
        QCOMPARE(form.pdfPathEdit->text(), pdf);
        QCOMPARE(window.list().size(), 3);
        // The batch is one undo step, and Cancel keeps it.
        QCOMPARE(form.undoStack().count(), 1);
        QVERIFY(shell.opened.isEmpty());
        return;
    case Notices::SaveChoice::Save:
        QCOMPARE(shell.opened.size(), 2);
        // Save writes the seals first, so page 3 of the output carries its seal.
        QCOMPARE(placedImages(shell.opened.at(1).toLocalFile(), 3, kA4.height()).size(), 1);
        break;
    case Notices::SaveChoice::Discard:
        QVERIFY(shell.opened.isEmpty());
        break;
    }
    if (close) {
        QVERIFY(!form.isVisible());
    } else {
        QCOMPARE(form.pdfPathEdit->text(), m_fourA4);
        QVERIFY(window.list().isEmpty());
    }
}

void TestStampingWindow::unsavedQuestionInBothLanguages()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bid.pdf"));
    QVERIFY(QFile::copy(m_threeA4, pdf));
    Window window;
    window.load(pdf);
    window.chooseSeal(m_seal200);
    StampingWindow &form = window.form;
    CapturingNotices &notices = static_cast<CapturingNotices &>(window.services.notices());
    notices.saveAnswer = Notices::SaveChoice::Cancel;

    // Nothing to lose: seals placed and taken back, or all saved.
    form.stampEveryPage();
    // With the batch undone nothing is lost, so the close asks nothing and goes through.
    form.undoStack().undo();
    form.closeClicked();
    QVERIFY(notices.questions.isEmpty());
    QVERIFY(!form.isVisible());
    form.show();
    form.stampEveryPage();
    // After a save, the seals count as saved.
    form.save();
    form.closeClicked();
    QVERIFY(notices.questions.isEmpty());
    form.show();

    // What came after the save counts, the cross-page seal too; a seal moved is unsaved again.
    form.paintCrossPageSeal();
    UiLanguage::activate(UiLanguage::kEnglish);
    // The only unsaved item is the cross-page seal, asked about in English; Cancel keeps the
    // window open.
    form.closeClicked();
    // The batch adds three more, making four unsaved.
    form.stampEveryPage();
    form.closeClicked();
    UiLanguage::activate(UiLanguage::kChinese);
    form.closeClicked();
    form.undoStack().undo();
    // Undoing the batch and then the cross-page seal returns to the saved state.
    form.undoStack().undo();
    const int image = window.list().first().image;
    window.view()->setPosition(0);
    // The grip is the seal's centre in viewport pixels.
    const QPoint grip = window.view()->toView(shownAt(window.view(), image).center().toPoint());
    QTest::mousePress(window.viewport(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(window.viewport(), grip + QPoint(10, 10));
    QTest::mouseMove(window.viewport(), grip + QPoint(20, 30));
    QTest::mouseRelease(window.viewport(), Qt::LeftButton, {}, grip + QPoint(20, 30));
    // Moved by (20, 30) from (197, 346).
    QCOMPARE(records(window.list()).first(), (Record{1, 217, 376}));
    form.closeClicked();
    QCOMPARE(notices.questions, (QStringList{QStringLiteral("1 seal is not saved. Save it?"),
                                             QStringLiteral("4 seals are not saved. Save them?"),
                                             QStringLiteral("4 个印章尚未保存，是否保存？"),
                                             QStringLiteral("1 个印章尚未保存，是否保存？")}));
    QVERIFY(form.isVisible());
    // Deleting a saved seal loses no seal: nothing to ask.
    form.undoStack().undo();
    form.showSealMenu(image, QPoint());
    form.deleteMenuSeal();
    form.closeClicked();
    QCOMPARE(notices.questions.size(), 4);
    // Nothing was asked, so the close went through.
    QVERIFY(!form.isVisible());
}

void TestStampingWindow::settingsThatCannotBeWrittenAreANotice()
{
    Window window;
    // A folder where setup.ini should be: no write reaches it, whoever runs the test.
    const QString settings = window.services.settings().path();
    // A folder at the settings file's path makes every write to it fail.
    QVERIFY(QDir().mkpath(settings));
    window.chooseSeal(m_seal200);
    CapturingNotices &notices = static_cast<CapturingNotices &>(window.services.notices());
    // The failure is a single error naming the file.
    QCOMPARE(notices.errors.size(), 1);
    QVERIFY2(notices.errors.first().contains(QFileInfo(settings).fileName()), qPrintable(notices.errors.first()));
    // The seal is chosen all the same, and stamping goes on.
    QCOMPARE(window.form.sealSizeLabel->text(), QStringLiteral("尺寸 200×150"));
    window.load(m_threeA4);
    window.form.stampEveryPage();
    QCOMPARE(window.list().size(), 3);
}

void TestStampingWindow::saveWithoutAFileManagerIsOneNotice()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bid.pdf"));
    QVERIFY(QFile::copy(m_threeA4, pdf));
    Window window;
    CapturingNotices &notices = static_cast<CapturingNotices &>(window.services.notices());
    // A desktop that opens nothing, reporting as the main window does.
    DesktopShell desktop([](const QUrl &) { return false; });
    desktop.setFailureHandler([&notices](const QUrl &url) { notices.ShowNotice(ShellOpenFailedText(url, true)); });
    window.services.shellInUse = &desktop;
    window.load(pdf);
    window.chooseSeal(m_seal200);
    window.form.stampEveryPage();
    window.form.save();
    const QStringList outputs = QDir(folder.path()).entryList({QStringLiteral("bid_*")}, QDir::Files);
    // One output, and one notice, for that output alone.
    QCOMPARE(outputs.size(), 1);
    // It names the new PDF, and so its folder.
    QCOMPARE(notices.notices, QStringList{ShellOpenFailedText(QUrl::fromLocalFile(folder.filePath(outputs.first())), true)});
}

void TestStampingWindow::statusNamesThePageInView()
{
    Window window;
    window.load(m_longPdf);
    StampingWindow &form = window.form;
    PageView *view = window.view();
    const int top21 = 20 * 850;
    // 92 rows of page 20 and 510 of page 21 in the 610 rows of the view.
    view->setPosition(top21 - 100);
    QCOMPARE(form.pageStatusLabel->text(), QStringLiteral("21/40"));
    // At 16 600, page 20 has 392 rows in view and page 21 only 210.
    view->setPosition(top21 - 400);
    QCOMPARE(form.pageStatusLabel->text(), QStringLiteral("20/40"));
    view->setPosition(top21);
    QCOMPARE(form.pageStatusLabel->text(), QStringLiteral("21/40"));

    // One "100%" in the panel: the zoom; the button names what it does.
    const auto showing = [&](const QString &text) {
        // Counts the visible widgets in the panel whose text property equals text.
        int count = 0;
        for (QWidget *widget : form.sealPanel->findChildren<QWidget *>()) {
            const QVariant shown = widget->property("text");
            if (widget->isVisible() && shown.isValid() && shown.toString() == text)
                ++count;
        }
        return count;
    };
    QCOMPARE(showing(QStringLiteral("100%")), 1);
    QCOMPARE(form.zoomLabel->text(), QStringLiteral("100%"));
    form.setZoom(2);
    QCOMPARE(form.zoomLabel->text(), QStringLiteral("200%"));
    // The button sets the zoom to 100 % without showing "100%" itself.
    form.zoomActualButton->click();
    QCOMPARE(view->zoom(), 1.0);
    QCOMPARE(showing(QStringLiteral("100%")), 1);
}

// A scan or photo of a stamp chosen as the seal would stamp its paper as an opaque box over the
// text: the window takes it only as the PNG its background was removed into.
void TestStampingWindow::aSealWithoutTransparencyIsTakenOnlyCutOut()
{
    // A 300 dpi scan records a real resolution, so the dialog asks for no width.
    const QString jpg = SealScans::save(SealScans::make({}).picture, m_folder.filePath(QStringLiteral("scan.jpg")));

    Window window;
    window.load(m_threeA4);
    CapturingNotices &notices = static_cast<CapturingNotices &>(window.services.notices());
    // Refusing the question leaves no seal chosen, so stamping mode's balloon asks for a PNG.
    notices.answer = false;
    window.chooseSeal(jpg);
    QCOMPARE(notices.questions.size(), 1);
    window.form.toggleStampingMode();
    QVERIFY(notices.balloonTexts().contains(QStringLiteral("请选择一个PNG图片。")));

    notices.answer = true;
    // The dialog is modal, so this queued callback runs inside its event loop and saves the
    // cut-out.
    QTimer::singleShot(0, [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *widget : windows) {
            if (auto *dialog = qobject_cast<SealBackgroundDialog *>(widget); dialog && dialog->isVisible())
                dialog->save();
        }
    });
    window.chooseSeal(jpg);
    // The cut-out is written next to the scan, under a name built from the scan's name.
    const QString cutOut = m_folder.filePath(QStringLiteral("scan_透明.png"));
    QVERIFY(QFile::exists(cutOut));
    window.form.toggleStampingMode();
    window.click(QPoint(300, 300));
    QCOMPARE(window.list().size(), 1);
    QCOMPARE(window.list().first().picturePath, cutOut);
    QVERIFY(QImage(cutOut).hasAlphaChannel());
}

void TestStampingWindow::signedSourceIsSavedAsAnswered_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("incremental update") << 0;
    QTest::newRow("rewrite") << 1;
    QTest::newRow("cancel") << 2;
}

// A signed source: the save asks how to write it; an incremental update keeps the source's bytes
// as its start, a rewrite writes the file anew, cancel writes nothing and keeps the seals unsaved.
void TestStampingWindow::signedSourceIsSavedAsAnswered()
{
    QFETCH(int, answer);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("signed.pdf"));
    QVERIFY(QFile::copy(m_threeA4, pdf));
    // The copy is made readable and writable by its owner before markPdf changes it.
    QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner);
    // markPdf gives the PDF a signed field, which makes the save ask how to write it.
    markPdf(pdf, Mark::SignedField);
    Window window;
    window.load(pdf);
    window.chooseSeal(m_seal200);
    window.form.toggleStampingMode();
    window.click(QPoint(300, 300));
    auto &notices = static_cast<CapturingNotices &>(window.services.notices());
    // 0, 1 and 2 choose incremental update, rewrite and cancel, as in the data rows.
    notices.choiceAnswer = answer;
    window.form.save();

    QCOMPARE(notices.questions, QStringList{SignedPdfQuestion(SignedPdfStamp::Seals, {}, true, false)});
    QCOMPARE(notices.choices, QList<QStringList>{SignedPdfAnswers(true, false)});
    const QStringList outputs = QDir(folder.path()).entryList({QStringLiteral("signed_*.pdf")}, QDir::Files);
    QCOMPARE(outputs.size(), answer == 2 ? 0 : 1);
    // Cancel leaves the one seal unsaved.
    QCOMPARE(window.form.placedSeals().unsavedCount(), answer == 2 ? 1 : 0);
    if (answer == 2)
        return;
    QFile source(pdf), saved(folder.filePath(outputs.first()));
    QVERIFY(source.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
    // Only an incremental update starts with the source's bytes.
    QCOMPARE(saved.readAll().startsWith(source.readAll()), answer == 0);
    QCOMPARE(placedImages(saved.fileName(), 1, kA4.height()).size(), 1);
}

QTEST_MAIN(TestStampingWindow)
#include "tst_stampingwindow.moc"
