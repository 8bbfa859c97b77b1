// A stand-in program for the guard tests: it guards itself with the key given as its first
// argument and reports on standard output what happened, so the tests can run it as two real
// processes. "crash" as the second argument makes the first instance die without cleaning up;
// "ask" makes it wait a moment in an event loop of its own before it reports files it is given,
// as a question box does; other arguments are files handed to a running instance, which reports
// each one it is given.
#include "singleinstanceguard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

void report(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;

    const bool crash = arguments.size() > 2 && arguments.at(2) == QLatin1String("crash");
    const bool ask = arguments.size() > 2 && arguments.at(2) == QLatin1String("ask");
    SingleInstanceGuard guard(arguments.at(1));
    if (guard.ActivatePreviousInstance(crash || ask ? QStringList() : arguments.mid(2))) {
        report("second");
        return 0;
    }
    report(guard.isGuarding() ? "first" : "unguarded");
    if (crash)
        std::abort();

    QObject::connect(&guard, &SingleInstanceGuard::openRequested, [ask](const QStringList &files) {
        if (ask) {
            QEventLoop question;
            QTimer::singleShot(300, &question, &QEventLoop::quit);
            question.exec();
        }
        // Percent-encoded, so a file name with a line break stays one report line.
        for (const QString &path : files)
            report(QByteArray(QByteArrayLiteral("open ") + QUrl::toPercentEncoding(path, "/")).constData());
    });
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, [] { report("activated"); });
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
