#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

// Keeps one instance of the program per user. The first instance listens on a local socket named
// after the guard's key in the user's runtime folder; a later start connects to it, hands over the
// files it was started with, asks it to come forward and ends. A socket left behind by a crashed
// instance has no listener, so it is removed and the new start becomes the first instance; a lock
// file beside the socket lets only one start at a time do that, so two starts at the same moment
// cannot both end up listening. When no socket can be set up the program runs unguarded.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstanceGuard(const QString &key, QObject *parent = nullptr);

    // True when another instance runs: it has been given `files` (absolute paths), asked to
    // restore itself and bring its active window forward, and this process must end. False when
    // this process is the first instance, or when the guard could not be set up.
    bool ActivatePreviousInstance(const QStringList &files = {});

    // Whether this process holds the guard (it is the first instance and listens).
    bool isGuarding() const { return m_server.isListening(); }

    // Where the guard's socket lives for the given key.
    static QString socketPath(const QString &key);

signals:
    // A later start was given these files (absolute paths, in its order); emitted just before
    // that start's activationRequested.
    void openRequested(const QStringList &files);
    // Another start asked this instance to come forward.
    void activationRequested();

private:
    bool askRunningInstance(const QStringList &files);
    void readRequests();

    QString m_path;
    QLocalServer m_server;
};
