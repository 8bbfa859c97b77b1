#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The built marvessa-cli run as a script runs it, for the tests of its subcommands.
namespace CliRun {

// What one run gave.
struct Result
{
    int exitCode = -1; // -1: it crashed or did not end in time
    QString out;
    QString err;

    // Standard output's lines, without empty ones.
    QStringList outLines() const;
    // The last line of standard error: the command's own sentence, after any warning of Qt's
    // about the environment.
    QString lastErrLine() const;
};

// The path of the built program, for a test that starts it itself.
QString program();

// The environment of a script on a machine without a display: neither DISPLAY nor a Qt
// platform is set, so a command that needed a screen would fail.
QProcessEnvironment withoutDisplay();

// Runs marvessa-cli with the arguments and waits until it ends, at most timeoutMs.
Result run(const QStringList &arguments, const QProcessEnvironment &environment = withoutDisplay(),
           int timeoutMs = 300000);

} // namespace CliRun
