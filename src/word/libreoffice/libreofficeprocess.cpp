/*
 * Starts and watches a private LibreOffice process on Linux. It seeds a new profile with the
 * office's own version so the first start skips its first-start checks, then launches soffice
 * detached on a pipe whose name comes from the profile path. The office is then polled and ended
 * through /proc. Process state and parent pid are read from /proc/<pid>/stat, after the last ')',
 * because the command name in parentheses may itself hold spaces or brackets. The processor seeds
 * the profile before start, polls isAlive or waitForExit, and kills as a last resort.
 */
#include "libreofficeprocess.h"

#include "joberror.h"
#include "officelocks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include <csignal>

namespace Word::LibreOfficeProcess {

namespace {

const QString kProgramFolder = QStringLiteral(MARVESSA_LO_PROGRAM);

// "7.4" from the office's bootstrap file ("ProductKey=LibreOffice 7.4").
QString officeVersion()
{
    QFile file(kProgramFolder + QStringLiteral("/bootstraprc"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // MultilineOption lets ^ match at any line of the file, and \D* skips the product name before
    // the digits; with no match, captured(1) is an empty string.
    static const QRegularExpression key(QStringLiteral("^ProductKey=\\D*([0-9.]+)"),
                                        QRegularExpression::MultilineOption);
    return key.match(QString::fromUtf8(file.readAll())).captured(1);
}

// The state letter of /proc/<pid>/stat ('Z' for a zombie), or 0 when there is no such process.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The state letter sits two bytes past the last ')', after one space, so "123 (soffice.bin) S
    // 1 ..." gives 'S'.
    const int close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() ? text.at(close + 2) : 0;
}

QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 candidate = entry.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(candidate));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // After the last ')', field 0 is the state and field 1 the parent pid, so only direct
        // children are collected, not grandchildren.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == pid)
            children.append(candidate);
    }
    return children;
}

} // namespace

QString defaultProfileFolder()
{
    return OfficeLocks::DefaultProfileFolder();
}

QString pipeName(const QString &profileFolder)
{
    // The absolute path makes relative and absolute spellings of one folder give the same name; 16
    // hex digits of the SHA-1 keep the pipe name short.
    const QByteArray hash = QCryptographicHash::hash(QDir(profileFolder).absolutePath().toUtf8(),
                                                     QCryptographicHash::Sha1);
    return QStringLiteral("marvessa-") + QString::fromLatin1(hash.toHex().left(16));
}

void seedProfile(const QString &profileFolder)
{
    const QString userFolder = profileFolder + QStringLiteral("/user");
    const QString settings = userFolder + QStringLiteral("/registrymodifications.xcu");
    // An existing settings file means the profile was seeded or used already, so it is never
    // overwritten.
    if (QFile::exists(settings))
        return;
    if (!QDir().mkpath(userFolder))
        throw JobError(JobError::Kind::OfficeUnavailable, JobError::Subject::Folder, userFolder,
                       QStringLiteral("Cannot create the office profile folder %1").arg(userFolder));
    // The office runs its first-start checks while the recorded version differs from its own.
    const QString content = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
        "oor:op=\"fuse\"><value>%1</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" "
        "oor:op=\"fuse\"><value>false</value></prop></item>\n"
        "</oor:items>\n").arg(officeVersion());
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // partial settings file that would make the check above skip seeding next time.
    QSaveFile file(settings);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit())
        throw JobError(JobError::Kind::OfficeUnavailable, JobError::Subject::File, settings,
                       QStringLiteral("Cannot write %1: %2").arg(settings, file.errorString()));
}

qint64 start(const QString &profileFolder, const QString &pipe, bool visible)
{
    QStringList arguments = {
        QStringLiteral("--nologo"), QStringLiteral("--nodefault"), QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"), QStringLiteral("--nofirststartwizard"),
        OfficeLocks::UserInstallationArgument(profileFolder),
        QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe),
    };
    if (!visible)
        arguments << QStringLiteral("--headless") << QStringLiteral("--invisible");
    QProcess process;
    process.setProgram(kProgramFolder + QStringLiteral("/soffice"));
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    // startDetached lets the office outlive this process; the pid returned is the launcher's,
    // which is why kill() also ends its children.
    if (!process.startDetached(&pid))
        throw JobError(JobError::Kind::OfficeUnavailable, JobError::Subject::File, process.program(),
                       QStringLiteral("%1: %2").arg(process.program(), process.errorString()));
    return pid;
}

bool isRunningWithProfile(const QString &profileFolder)
{
    return OfficeLocks::OfficeRunningWithProfile(profileFolder).has_value();
}

bool isAlive(qint64 pid)
{
    const char state = processState(pid);
    // A zombie stays in /proc until its parent reaps it, so counting 'Z' and 'X' as ended keeps
    // waitForExit from running out its whole timeout.
    return state != 0 && state != 'Z' && state != 'X';
}

bool waitForExit(qint64 pid, int timeoutMs, const std::function<void()> &whileWaiting)
{
    QElapsedTimer clock;
    clock.start();
    while (isAlive(pid)) {
        // The limit is checked before the callback, so a timeoutMs of 0 returns false at once for
        // a live process; otherwise each round takes 50 ms plus whatever whileWaiting uses.
        if (clock.elapsed() >= timeoutMs)
            return false;
        if (whileWaiting)
            whileWaiting();
        QThread::msleep(50);
    }
    return true;
}

void kill(qint64 pid)
{
    // Children are listed before the parent dies, because afterwards they are reparented and no
    // longer found by its pid.
    const QList<qint64> children = childrenOf(pid);
    for (qint64 child : children)
        ::kill(static_cast<pid_t>(child), SIGKILL);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

} // namespace Word::LibreOfficeProcess
