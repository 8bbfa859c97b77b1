/*
 * The tests start the built marvessa-cli with a given environment and wait for it. If it does not
 * end within the time limit, it is killed and the default Result is returned: exit code -1 with
 * both streams empty. A crash also gives -1, but its output is still read.
 */
#include "clirun.h"

#include <QProcess>

namespace CliRun {

QStringList Result::outLines() const
{
    return out.split(u'\n', Qt::SkipEmptyParts);
}

QString Result::lastErrLine() const
{
    // Trimming first stops a trailing newline from making the last section empty. A single-line
    // error comes back whole.
    return err.trimmed().section(u'\n', -1);
}

QString program()
{
    return QStringLiteral(MARVESSA_CLI);
}

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

Result run(const QStringList &arguments, const QProcessEnvironment &environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program(), arguments);
    Result result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace CliRun
