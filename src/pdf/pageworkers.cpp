#include "pageworkers.h"

#include "joberror.h"
#include "pagepicturewriter.h"
#include "pageworkerprotocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <map>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// How often a wait for the workers looks at the cancel check.
constexpr int kCancelPollMs = 100;
// How long stopped workers get to remove their partial picture before they are killed.
constexpr auto kStopGrace = std::chrono::seconds(2);

// Why a worker that was reaped ended, for the error message.
QString endOf(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("the page renderer ended by signal %1").arg(WTERMSIG(status));
    return QStringLiteral("the page renderer ended with status %1").arg(WEXITSTATUS(status));
}

// The environment of a worker: ours, with glibc asked to back the heap with huge pages where the
// system offers them on request. The first page's 140 MB then faults in 2 MB at a time instead
// of 4 KB.
std::vector<QByteArray> workerEnvironment()
{
    std::vector<QByteArray> environment;
    QByteArray tunables = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";
    for (char **variable = environ; *variable; ++variable) {
        const QByteArray entry(*variable);
        if (entry.startsWith("GLIBC_TUNABLES="))
            tunables = entry + ":glibc.malloc.hugetlb=1";
        else
            environment.push_back(entry);
    }
    environment.push_back(tunables);
    return environment;
}

} // namespace

PageWorkers::PageWorkers(const QString &pdfPath, int dpi, const QByteArray &format, int count)
    : m_pdfPath(pdfPath)
{
    const QStringList arguments{program(), pdfPath, QString::number(dpi), QString::fromLatin1(format)};
    for (int i = 0; i < count; ++i)
        start(arguments);
}

PageWorkers::~PageWorkers()
{
    stop();
}

QString PageWorkers::program()
{
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/" MARVESSA_PAGE_WORKER_FROM_BINDIR);
    return QFileInfo(installed).isExecutable() ? installed : QStringLiteral(MARVESSA_PAGE_WORKER_BUILT);
}

void PageWorkers::start(const QStringList &arguments)
{
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return;
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.append(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The worker's end of the socket becomes its standard input and output; it inherits no
    // other descriptor of ours (an office's pipe, a file being written), whether or not the
    // library that opened it asked for close-on-exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<QByteArray> environment = workerEnvironment();
    std::vector<char *> envp;
    for (QByteArray &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(sockets[1]);
    if (error != 0) {
        ::close(sockets[0]);
        return;
    }
    m_workers.append({pid, sockets[0], {}, -1});
}

void PageWorkers::run(const QList<Page> &pages, const std::function<void(int index)> &written,
                      const std::function<bool()> &cancelled)
{
    m_pages = pages;
    const int count = static_cast<int>(pages.size());
    QList<bool> made(count, false);
    std::map<int, JobError> failures; // by index: the first in page order is the one reported
    int next = 0;                     // the next page to hand out
    int &reported = m_reported;       // pages reported written
    m_started = QDateTime::currentDateTimeUtc();

    const auto handOut = [&](Worker &worker) {
        worker.index = -1;
        if (!failures.empty() || next >= count)
            return;
        const int index = next++;
        worker.index = index;
        if (!PageWorkerProtocol::sendAll(worker.socket, PageWorkerProtocol::request(pages.at(index).number, pages.at(index).path)))
            failures.emplace(index, JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, m_pdfPath,
                                             QStringLiteral("page %1: the page renderer is gone").arg(pages.at(index).number)));
    };
    // A worker that ended has made nothing more: its page fails, and it takes no other.
    const auto ended = [&](Worker &worker) {
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        ::close(worker.socket);
        worker.socket = -1;
        if (worker.index >= 0) {
            const Page &page = pages.at(worker.index);
            QFile::remove(PartialPictureName(page.path, worker.pid));
            failures.emplace(worker.index, JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, m_pdfPath,
                                                    QStringLiteral("page %1: %2").arg(page.number).arg(endOf(status))));
            worker.index = -1;
        }
        worker.pid = 0;
    };
    const auto take = [&](Worker &worker, const QByteArray &line) {
        const std::optional<PageWorkerProtocol::Reply> reply = PageWorkerProtocol::parseReply(line);
        if (reply && reply->page == 0 && reply->error) // the PDF did not open there
            failures.emplace(std::max(worker.index, 0), *reply->error);
        if (!reply || worker.index < 0 || reply->page != pages.at(worker.index).number) {
            ::kill(worker.pid, SIGTERM);
            return;
        }
        if (reply->error)
            failures.emplace(worker.index, *reply->error);
        else
            made[worker.index] = true;
        handOut(worker);
    };

    for (Worker &worker : m_workers)
        handOut(worker);
    for (;;) {
        while (reported < count && made.at(reported))
            written(reported++);
        if (reported == count)
            return;
        if (!failures.empty() && failures.begin()->first <= reported)
            throw failures.begin()->second;

        std::vector<pollfd> waits;
        QList<Worker *> waited;
        for (Worker &worker : m_workers) {
            if (worker.socket >= 0 && worker.index >= 0) {
                waits.push_back({worker.socket, POLLIN, 0});
                waited.append(&worker);
            }
        }
        if (waits.empty()) // every worker gone with pages left: the first page left is reported
            throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, m_pdfPath,
                           QStringLiteral("page %1: no page renderer is left").arg(pages.at(reported).number));
        const int ready = ::poll(waits.data(), nfds_t(waits.size()), kCancelPollMs);
        if (cancelled && cancelled())
            throw JobError(JobError::Kind::Cancelled, JobError::Subject::Pdf, m_pdfPath);
        if (ready <= 0)
            continue;
        for (size_t i = 0; i < waits.size(); ++i) {
            if (!waits[i].revents)
                continue;
            Worker &worker = *waited.at(qsizetype(i));
            char bytes[4096];
            const ssize_t n = ::recv(worker.socket, bytes, sizeof bytes, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ended(worker);
                continue;
            }
            worker.input.append(bytes, n);
            for (qsizetype end = worker.input.indexOf('\n'); end >= 0 && worker.socket >= 0;
                 end = worker.input.indexOf('\n')) {
                const QByteArray line = worker.input.left(end);
                worker.input.remove(0, end + 1);
                take(worker, line);
            }
        }
    }
}

void PageWorkers::stop()
{
    // Closing their socket ends idle workers; the signal ends busy ones, which remove their
    // partial picture on the way out.
    for (Worker &worker : m_workers) {
        if (worker.socket >= 0)
            ::close(worker.socket);
        if (worker.pid > 0)
            ::kill(worker.pid, SIGTERM);
    }
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    for (Worker &worker : m_workers) {
        if (worker.pid <= 0)
            continue;
        int status = 0;
        while (::waitpid(worker.pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(worker.pid, SIGKILL);
                ::waitpid(worker.pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A worker killed before its handler ran leaves its partial picture to us.
        if (worker.index >= 0)
            QFile::remove(PartialPictureName(m_pages.at(worker.index).path, worker.pid));
    }
    m_workers.clear();
    // A stopped conversion keeps its pages from the first on, also ones finished but not yet
    // reported; a picture a worker finished after a page that is missing would leave a gap, and
    // goes. A picture of an earlier conversion stays. Two seconds for file systems that keep
    // times in steps of two.
    const QDateTime since = m_started.addSecs(-2);
    const auto writtenNow = [&](qsizetype index) {
        const QFileInfo picture(m_pages.at(index).path);
        return picture.exists() && picture.lastModified() >= since;
    };
    qsizetype index = m_reported;
    while (index < m_pages.size() && writtenNow(index))
        ++index;
    for (; index < m_pages.size(); ++index) {
        if (writtenNow(index))
            QFile::remove(m_pages.at(index).path);
    }}
