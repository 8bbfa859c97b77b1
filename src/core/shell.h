#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// What the program asks of the desktop: open a file with its program, show a folder, open a web
// address. Windows hold a Shell& so tests can record the requests instead of opening anything.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void openUrl(const QUrl &url) = 0;

    void openFile(const QString &path) { openUrl(QUrl::fromLocalFile(path)); }
    void exploreFolder(const QString &folder) { openUrl(QUrl::fromLocalFile(folder)); }
};

// Hands requests to the desktop through QDesktopServices.
class DesktopShell final : public Shell
{
public:
    void openUrl(const QUrl &url) override;
};

// Remembers requests; for tests.
class RecordingShell final : public Shell
{
public:
    void openUrl(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};
