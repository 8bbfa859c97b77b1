#include "singleinstanceguard.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 2000;
const QByteArray kActivateRequest = QByteArrayLiteral("activate\n");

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

bool SingleInstanceGuard::askRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    // A running instance busy with a job still accepts: the system queues the connection.
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kActivateRequest);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstanceGuard::ActivatePreviousInstance()
{
    if (askRunningInstance())
        return true;
    // Nobody answers: any socket file there is the leftover of an instance that did not end
    // cleanly. Two starts at the same moment race for it; the loser asks the winner.
    QLocalServer::removeServer(m_path);
    if (m_server.listen(m_path))
        return false;
    if (m_server.serverError() == QAbstractSocket::AddressInUseError && askRunningInstance())
        return true;
    return false; // no guard possible here: run unguarded
}

void SingleInstanceGuard::readRequests()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kActivateRequest)
                    emit activationRequested();
            }
        });
    }
}
