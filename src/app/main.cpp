#include "singleinstanceguard.h"

#include "inifile.h"
#include "main/messagenotices.h"
#include "main/tform4.h"
#include "shell.h"

#include <QApplication>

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

    // Arguments are ignored: files come in through the window's choosers and drops.
    SingleInstanceGuard guard(QStringLiteral("{CAF67888-AF4E-4FDE-2757-9075AEB5BBBF}"));
    if (guard.ActivatePreviousInstance())
        return 0;

    IniFile settings(IniFile::defaultPath());
    DesktopShell shell;
    MessageNotices notices;
    TForm4 mainWindow(settings, notices, shell);
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &mainWindow,
                     [&mainWindow] { comeForward(mainWindow); });
    mainWindow.show();
    return QApplication::exec();
}
