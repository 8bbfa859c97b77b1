// Opens a PDF in the flexible-stamping window offscreen and pages through it to the end and
// back, or renders its page 1 alone; prints the times in milliseconds. Run by ./run.
//
//   flexiblewindowbench window FILE.pdf   time to page 1 shown, and to page through and back
//   flexiblewindowbench alone FILE.pdf    time to load the PDF and render page 1, nothing else

#include "inifile.h"
#include "main/mainwindowservices.h"
#include "main/notices.h"
#include "shell.h"
#include "stamping/pageview.h"
#include "stamping/tform2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfDocument>
#include <QProgressBar>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class QuietNotices final : public Notices
{
public:
    void ShowNotice(const QString &text) override { std::fprintf(stderr, "notice: %s\n", qPrintable(text)); }
    void ShowBalloonTip(QWidget *, int, const QString &, const QString &text, const QString &, int, const QColor &,
                        const QColor &) override
    {
        std::fprintf(stderr, "balloon: %s\n", qPrintable(text));
    }
};

class BenchServices final : public MainWindowServices
{
public:
    BenchServices()
        : m_settings(m_folder.filePath(QStringLiteral("setup.ini")))
    {
    }
    bool IsChineseUi() const override { return true; }
    Notices &notices() override { return m_notices; }
    Shell &shell() override { return m_shell; }
    IniFile &settings() override { return m_settings; }
    void SetBusy(int) override {}
    QProgressBar *gauge1() override { return &m_gauge; }
    QWidget *scGPActivityBar1() override { return &m_activity; }

private:
    QTemporaryDir m_folder;
    IniFile m_settings;
    QuietNotices m_notices;
    RecordingShell m_shell;
    QProgressBar m_gauge;
    QWidget m_activity;
};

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
    BenchServices services;
    QElapsedTimer clock;
    clock.start();
    TForm2 form(services);
    form.show();
    form.setWindowState(Qt::WindowNoState);
    form.resize(1400, 1000);
    form.openPdf(pdf);
    PageView &view = *form.ScrollBox1;
    if (!waitForView(view, clock, 60000))
        return 1;
    const qint64 firstPage = clock.elapsed();
    std::printf("first-page-ms %lld\n", firstPage);

    int steps = 0;
    while (view.position() < view.verticalScrollBar()->maximum()) {
        form.FormKeyDown(Qt::Key_PageDown, {});
        waitForView(view, clock, 60000);
        ++steps;
    }
    while (view.position() > 0) {
        form.FormKeyDown(Qt::Key_PageUp, {});
        waitForView(view, clock, 60000);
        ++steps;
    }
    std::printf("pages %d\nscreens %d\npage-through-ms %lld\ncache-mb %.1f\n", view.pageCount(), steps,
                clock.elapsed() - firstPage, view.cache().bytes() / 1048576.0);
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
