#include "singleinstanceguard.h"

#include "inifile.h"
#include "jobs/messagenotices.h"
#include "mainwindow/openwith.h"
#include "mainwindow/mainwindow.h"
#include "pictureio.h"
#include "shell.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QUrl>
#include <QImageReader>

#include <csignal>

namespace {

// Brings the running instance back when a second start asks for it: out of the minimised state,
// and with whatever modal window it shows (a message box, the stamping window) in front.
void comeForward(QWidget &mainWindow)
{
    if (mainWindow.isMinimized())
        mainWindow.showNormal();
    mainWindow.raise();
    mainWindow.activateWindow();
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

// The files named on the command line ("Open with" in a file manager), as absolute paths, so a
// running instance with another working folder finds them too. A file URL counts as its file.
QStringList filesToOpen()
{
    QStringList files;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString &argument : arguments) {
        const QUrl url(argument);
        const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
        files.append(QFileInfo(path).absoluteFilePath());
    }
    return files;
}

} // namespace

int main(int argc, char *argv[])
{
    // An office that dies while the Word layer writes to its pipe must fail the job with a
    // message, not end the program with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    // No application display name: the window system would append it to every title, and the
    // message boxes' titles are "提示" / "prompt" exactly.
    QApplication::setApplicationName(QStringLiteral("marvessa"));
    // Ties the windows to the installed menu entry, and gives them its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.marvessa.Marvessa"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("marvessa"), QIcon(QStringLiteral(":/icons/marvessa.svg"))));
    QImageReader::setAllocationLimit(PictureIo::kAllocationLimitMiB);

    const QStringList files = filesToOpen();
    SingleInstanceGuard guard(QStringLiteral("{CAF67888-AF4E-4FDE-2757-9075AEB5BBBF}"));
    if (guard.ActivatePreviousInstance(files))
        return 0;

    IniFile settings(IniFile::defaultPath());
    DesktopShell shell;
    MessageNotices notices;
    MainWindow mainWindow(settings, notices, shell);
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &mainWindow,
                     [&mainWindow] { comeForward(mainWindow); });
    QObject::connect(&guard, &SingleInstanceGuard::openRequested, &mainWindow,
                     [&mainWindow](const QStringList &handed) { OpenFiles(mainWindow, handed); });
    mainWindow.show();
    OpenFiles(mainWindow, files);
    return QApplication::exec();
}
