// A stand-in program for the guard tests: it guards itself with the key given as its first
// argument and reports on standard output what happened, so the tests can run it as two real
// processes. "crash" as the second argument makes the first instance die without cleaning up.
#include "singleinstanceguard.h"

#include <QCoreApplication>
#include <QTimer>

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

    SingleInstanceGuard guard(arguments.at(1));
    if (guard.ActivatePreviousInstance()) {
        report("second");
        return 0;
    }
    report(guard.isGuarding() ? "first" : "unguarded");
    if (arguments.size() > 2 && arguments.at(2) == QLatin1String("crash"))
        std::abort();

    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, [] { report("activated"); });
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
