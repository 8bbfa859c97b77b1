// marvessa-pdf-pages: a page worker of PDF to pictures. ConvertPdfToImages starts a few of these
// to render on all cores (QtPdf renders one page at a time per process) and talks with them over
// standard input and output as pageworkerprotocol.h describes. Not meant to be run by hand.
//
// Usage: marvessa-pdf-pages PDF DPI FORMAT   (FORMAT: the Qt writer name, "png", "jpeg", ...)

#include "joberror.h"
#include "pagepicturewriter.h"
#include "pageworkerprotocol.h"
#include "pdfpagerenderer.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <malloc.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The partial picture being written, for the signal handler to remove. Set only while no
// handler can read it half-written: signals are blocked around the change.
char g_partial[4096];
volatile sig_atomic_t g_writing = 0;

void stopNow(int signal)
{
    if (g_writing)
        ::unlink(g_partial);
    ::_exit(128 + signal);
}

const int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

void setPartial(const QString &path)
{
    sigset_t stops, before;
    sigemptyset(&stops);
    for (const int signal : kStopSignals)
        sigaddset(&stops, signal);
    sigprocmask(SIG_BLOCK, &stops, &before);
    const QByteArray name = QFile::encodeName(path);
    g_writing = !path.isEmpty() && name.size() < qsizetype(sizeof g_partial);
    if (g_writing)
        std::memcpy(g_partial, name.constData(), size_t(name.size()) + 1);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

// The next request line from the parent, without its end; false at the end of its requests
// (or when it is gone).
bool nextLine(QByteArray &buffer, QByteArray &line)
{
    for (;;) {
        const qsizetype end = buffer.indexOf('\n');
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 1);
            return true;
        }
        char bytes[4096];
        const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer.append(bytes, n);
    }
}

void renderPage(const PdfPageRenderer &renderer, int page, int dpi, const QString &path, const QByteArray &format)
{
    setPartial(PartialPictureName(path));
    try {
        WritePagePicture(renderer.render(page, dpi), path, format);
    } catch (...) {
        setPartial({});
        throw;
    }
    setPartial({});
}

} // namespace

int main(int argc, char *argv[])
{
    // The parent ending, even killed, ends this worker through the handler, which removes an
    // unfinished picture.
    for (const int signal : kStopSignals)
        std::signal(signal, stopNow);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::signal(SIGPIPE, SIG_IGN);
    // Every page is one large block of the same size: taken from the heap and kept there when
    // freed, the next page reuses it, where a fresh mapping per page would cost the system a
    // page fault per 4 KB and a clear of the whole page.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);

    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool dpiOk = false;
    const int dpi = arguments.size() == 4 ? arguments.at(2).toInt(&dpiOk) : 0;
    if (!dpiOk || dpi <= 0)
        return 2;
    const QString pdfPath = arguments.at(1);
    const QByteArray format = arguments.at(3).toLatin1();

    std::unique_ptr<PdfPageRenderer> renderer;
    try {
        renderer = std::make_unique<PdfPageRenderer>(pdfPath);
    } catch (const JobError &error) {
        PageWorkerProtocol::sendAll(STDOUT_FILENO, PageWorkerProtocol::failed(0, error));
        return 1;
    }
    QByteArray buffer, line;
    while (nextLine(buffer, line)) {
        const auto request = PageWorkerProtocol::parseRequest(line);
        if (!request)
            return 2;
        const auto [page, path] = *request;
        QByteArray reply;
        try {
            renderPage(*renderer, page, dpi, path, format);
            reply = PageWorkerProtocol::done(page);
        } catch (const JobError &error) {
            reply = PageWorkerProtocol::failed(page, error);
        }
        if (!PageWorkerProtocol::sendAll(STDOUT_FILENO, reply))
            return 1;
    }
    return 0;
}
