#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// What the program asks of the desktop: open a file with its program, show a folder, open a web
// address. Windows hold a Shell& so tests can record the requests instead of opening anything.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void openUrl(const QUrl &url) = 0;

    void openFile(const QString &path) { openUrl(QUrl::fromLocalFile(path)); }
    void exploreFolder(const QString &folder) { openUrl(QUrl::fromLocalFile(folder)); }

    // Shows the folder a job wrote its result to, then opens the result: two requests that the
    // user should hear about at most once when the desktop can carry out neither.
    virtual void showResult(const QString &folder, const QString &file)
    {
        exploreFolder(folder);
        openFile(file);
    }
};

// Hands requests to the desktop through QDesktopServices. A desktop without a handler for the
// request (no file manager, no launcher) is not an error of the job that asked: the failure
// handler tells the user where the file or folder is instead.
class DesktopShell final : public Shell
{
public:
    using Opener = std::function<bool(const QUrl &)>;

    // opener does the real work; the default asks the desktop.
    explicit DesktopShell(Opener opener = {});

    // Called with the request the desktop could not carry out; none: such failures are silent.
    void setFailureHandler(std::function<void(const QUrl &)> handler) { m_onFailure = std::move(handler); }

    void openUrl(const QUrl &url) override;
    // One failure at most: the file's where the file did not open (its path names the folder
    // too), else the folder's.
    void showResult(const QString &folder, const QString &file) override;

private:
    Opener m_opener;
    std::function<void(const QUrl &)> m_onFailure;
};

// Remembers requests; for tests.
class RecordingShell final : public Shell
{
public:
    void openUrl(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};
