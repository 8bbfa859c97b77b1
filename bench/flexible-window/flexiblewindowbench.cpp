// Opens a PDF in the flexible-stamping window offscreen and pages through it to the end and
// back, or renders its page 1 alone; prints the times in milliseconds. Run by ./run.
//
//   flexiblewindowbench window FILE.pdf   time from choosing the PDF to page 1 shown and to every
//                                         page in view shown, and to page through and back
//   flexiblewindowbench alone FILE.pdf    time to load the PDF and render page 1, nothing else

#include "../../tests/ui/fakeservices.h"
#include "stamping/pageview.h"
#include "stamping/stampingwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfDocument>
#include <QScrollBar>

#include <cstdio>

namespace {

// Lets the window work until the pages in view are rendered.
bool waitForView(PageView &view, QElapsedTimer &clock, qint64 limitMs)
{
    const qint64 until = clock.elapsed() + limitMs;
    for (;;) {
        bool all = true;
        for (int page : view.layout().pagesBetween(view.position(), view.position() + view.clientHeight()))
            all = all && view.isRendered(page);
        if (all)
            return true;
        if (clock.elapsed() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

int window(const QString &pdf)
{
    FakeServices services;
    QElapsedTimer clock;
    clock.start();
    StampingWindow form(services);
    form.show();
    form.setWindowState(Qt::WindowNoState);
    form.resize(1400, 1000);
    std::printf("window-shown-ms %lld\n", clock.elapsed());
    // The user waits from choosing the PDF in the open window.
    clock.restart();
    form.openPdf(pdf);
    std::printf("laid-out-ms %lld\n", clock.elapsed());
    PageView &view = *form.pageView;
    while (!view.isRendered(1) && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::printf("first-page-ms %lld\n", clock.elapsed());
    if (!waitForView(view, clock, 60000))
        return 1;
    const qint64 firstScreen = clock.elapsed();
    std::printf("first-screen-ms %lld\n", firstScreen);

    int steps = 0;
    while (view.position() < view.verticalScrollBar()->maximum()) {
        form.handleKey(Qt::Key_PageDown, {});
        waitForView(view, clock, 60000);
        ++steps;
    }
    while (view.position() > 0) {
        form.handleKey(Qt::Key_PageUp, {});
        waitForView(view, clock, 60000);
        ++steps;
    }
    std::printf("pages %d\nscreens %d\npage-through-ms %lld\ncache-mb %.1f\n", view.pageCount(), steps,
                clock.elapsed() - firstScreen, view.cache().bytes() / 1048576.0);
    return 0;
}

int alone(const QString &pdf)
{
    QElapsedTimer clock;
    clock.start();
    QPdfDocument document;
    document.load(pdf);
    const QSizeF points = document.pagePointSize(0);
    const QImage page = document.render(0, points.toSize());
    std::printf("render-page-1-ms %lld\n", clock.elapsed());
    return page.isNull() ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    return arguments.at(1) == QLatin1String("alone") ? alone(arguments.at(2)) : window(arguments.at(2));
}
