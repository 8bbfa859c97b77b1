// Runs one job from the real main window and measures how the interface thread fares meanwhile:
// a 10 ms timer notes how late each of its turns comes, and the longest gap between two turns is
// printed. With "cancel", Cancel is pressed once the job is under way and the time until the job
// has stopped is printed too. Run by ./run.
//
//   uiresponsivenessbench to-images FILE.pdf [cancel]    PDF to pictures, 600 dpi JPG (the default)
//   uiresponsivenessbench folder FOLDER [cancel]         every PDF of the folder stamped
//   uiresponsivenessbench word-seal FILE.docx SEAL.png [cancel]   the seal on every page

#include "capturingnotices.h"
#include "inifile.h"
#include "mainwindow/mainwindow.h"
#include "pdfpage/pdfpage.h"
#include "shell.h"
#include "widgets/glyphbutton.h"
#include "wordbatchpage/wordbatchpage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// The longest wait between two turns of the event loop while the job runs.
class GapMeter : public QObject
{
public:
    GapMeter()
    {
        m_clock.start();
        m_last = m_clock.elapsed();
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.start(10);
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: uiresponsivenessbench to-images FILE.pdf | folder FOLDER | word-seal FILE.docx SEAL.png [cancel]\n", stderr);
        return 2;
    }
    const QString job = arguments.at(1);
    const bool cancel = arguments.last() == QLatin1String("cancel");

    QTemporaryDir settingsFolder;
    IniFile settings(settingsFolder.filePath(QStringLiteral("setup.ini")));
    CapturingNotices notices;
    RecordingShell shell;
    MainWindow window(settings, notices, shell);
    window.show();
    QApplication::processEvents();

    std::function<void()> start;
    if (job == QLatin1String("to-images")) {
        PdfPage *page = window.pdfPage();
        page->choosePdf(arguments.at(2));
        while (page->isCountingPages())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        start = [page] { page->toImagesButton->click(); };
    } else if (job == QLatin1String("folder")) {
        PdfPage *page = window.pdfPage();
        page->pdfFolderButton->click();
        page->dropFile(arguments.at(2));
        start = [page] { page->startButton->click(); };
    } else if (job == QLatin1String("word-seal") && arguments.size() >= 4) {
        WordBatchPage *page = window.wordBatchPage();
        page->documentPathEdit->setText(arguments.at(2));
        page->picturePathEdit->setText(arguments.at(3));
        start = [page] { page->startButton->click(); };
    } else {
        std::fputs("unknown job\n", stderr);
        return 2;
    }

    QElapsedTimer cancelClock;
    if (cancel) {
        // Pressed a second into the job, as a user who changed their mind.
        QTimer::singleShot(1000, &window, [&] {
            if (window.cancelButton()->isVisible() && window.cancelButton()->isEnabled()) {
                cancelClock.start();
                window.cancelButton()->click();
            }
        });
    }
    GapMeter meter;
    QElapsedTimer jobClock;
    jobClock.start();
    start();
    const qint64 jobMs = jobClock.elapsed();
    std::printf("job-ms %lld\n", static_cast<long long>(jobMs));
    std::printf("longest-gap-ms %lld\n", static_cast<long long>(meter.longestMs()));
    if (cancel)
        std::printf("cancel-ms %lld\n", cancelClock.isValid() ? static_cast<long long>(cancelClock.elapsed()) : -1LL);
    for (const QString &notice : std::as_const(notices.notices))
        std::printf("notice %s\n", qPrintable(notice.section(u'\n', 0, 0)));
    return 0;
}
