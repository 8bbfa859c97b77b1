#include "singleinstanceguard.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <utility>

#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 2000;
// Holding the lock takes a few milliseconds; a start waits this long for the others before it
// gives up the take-over and runs unguarded.
constexpr int kLockTimeoutMs = 10000;
const QByteArray kActivateRequest = QByteArrayLiteral("activate\n");
const QByteArray kOpenRequest = QByteArrayLiteral("open ");

// A file travels as its encoded file URL, so a name with a line break stays one request line.
QByteArray openRequest(const QString &path)
{
    return kOpenRequest + QUrl::fromLocalFile(path).toEncoded() + '\n';
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &key, QObject *parent)
    : QObject(parent)
    , m_path(socketPath(key))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::readRequests);
}

QString SingleInstanceGuard::socketPath(const QString &key)
{
    // The runtime folder belongs to the logged-on user alone, which makes the guard per user.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(key + QStringLiteral("-") + QString::number(::getuid()));
}

bool SingleInstanceGuard::askRunningInstance(const QStringList &files)
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    // A running instance busy with a job still accepts: the system queues the connection.
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    QByteArray requests;
    for (const QString &file : files)
        requests += openRequest(file);
    requests += kActivateRequest;
    socket.write(requests);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kConnectTimeoutMs)) {
    }
    socket.disconnectFromServer();
    return true;
}

bool SingleInstanceGuard::ActivatePreviousInstance(const QStringList &files)
{
    if (askRunningInstance(files))
        return true;
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockTimeoutMs)) {
        // An unwritable folder, or a holder that hangs: listen only where no socket is left, never
        // removing one that may be another start's.
        if (m_server.listen(m_path))
            return false;
        return askRunningInstance(files);
    }
    // Nobody answered: a socket file there is the leftover of an instance that did not end
    // cleanly. Ask once more under the lock, because another start may have taken the guard over
    // while this one waited for it.
    if (askRunningInstance(files))
        return true;
    QLocalServer::removeServer(m_path);
    m_server.listen(m_path);
    return false; // listening, or no guard possible here: run unguarded
}

void SingleInstanceGuard::readRequests()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        // A start that has already sent its requests and closed may leave nothing but buffered
        // lines: read them at once, and again before the socket goes.
        auto files = std::make_shared<QStringList>();
        auto readLines = [this, socket, files] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (line == kActivateRequest) {
                    // From the event loop, after this reading: a handler may wait for the user in
                    // a box's own event loop, while the socket is closed and freed.
                    QMetaObject::invokeMethod(
                        this,
                        [this, opened = std::exchange(*files, {})] {
                            if (!opened.isEmpty())
                                emit openRequested(opened);
                            emit activationRequested();
                        },
                        Qt::QueuedConnection);
                } else if (line.startsWith(kOpenRequest) && line.endsWith('\n')) {
                    const QUrl url = QUrl::fromEncoded(line.mid(kOpenRequest.size()).chopped(1), QUrl::StrictMode);
                    if (url.isLocalFile())
                        files->append(url.toLocalFile());
                }
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readLines);
        connect(socket, &QLocalSocket::disconnected, this, [socket, readLines] {
            readLines();
            socket->deleteLater();
        });
        readLines();
    }
}
