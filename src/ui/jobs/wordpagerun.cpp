/*
 * Connects the office for a window's job on the run's worker thread and wraps it in PageOffice,
 * whose deleter sends its destruction back to that thread. ConnectOfficeForRun connects and lets
 * errors through; ConnectPageOffice turns an unreachable office into a notice and a null result.
 */
#include "wordpagerun.h"

#include "connectwordprocessor.h"
#include "inifile.h"
#include "joberror.h"
#include "joberrortext.h"
#include "jobrun.h"
#include "mainwindowservices.h"
#include "notices.h"

#include <QGuiApplication>

#include <limits>

Word::ConnectOptions WordPageConnectOptions()
{
    Word::ConnectOptions options;
    options.visible = QGuiApplication::platformName() != QLatin1String("offscreen");
    return options;
}

void OfficeOnWorker::operator()(Word::WordProcessor *office) const
{
    try {
        // The deleter runs inside unique_ptr's destructor, which is noexcept, so an exception
        // leaving it would call std::terminate.
        run->work([office] { delete office; });
    } catch (const std::exception &) {
        // The office's end reports nothing that anyone could act on here.
    }
}

PageOffice ConnectOfficeForRun(const Word::ConnectOptions &office, JobRun &run, MainWindowServices &services)
{
    Word::ConnectOptions options = office;
    options.whileWaiting = run.waiting();
    // Caps the seconds so that multiplying by 1000 fits an int: 2147483 s becomes 2147483000 ms.
    constexpr int kMaximumSeconds = std::numeric_limits<int>::max() / 1000;
    const int limitSeconds = services.settings().readInteger(QStringLiteral("Office"), QStringLiteral("AnswerLimitSeconds"),
                                                             options.answerLimitMs / 1000);
    // A value of zero or below keeps the answer limit the options already carried; 120 gives
    // 120000 ms.
    if (limitSeconds > 0)
        options.answerLimitMs = std::min(limitSeconds, kMaximumSeconds) * 1000;
    // Asked from the watchdog's thread while the job waits on the office: the window is free to ask.
    options.mayEndShownOffice = [&run, &services] {
        bool end = false;
        run.onInterfaceThread([&] {
            end = services.notices().AskYesNo(
                services.IsChineseUi()
                    ? QStringLiteral("LibreOffice 没有响应。是否结束它？未保存的文档将丢失。")
                    : QStringLiteral("LibreOffice is not responding. End it? Documents not saved will be lost."));
        });
        return end;
    };
    // The connector's unique_ptr gives up ownership through release, and the pointer is rewrapped
    // with OfficeOnWorker, which keeps &run for the deletion.
    return PageOffice(run.work([&] { return Word::ConnectWordProcessor(options).release(); }), OfficeOnWorker{&run});
}

PageOffice ConnectPageOffice(const Word::ConnectOptions &office, JobRun &run, MainWindowServices &services,
                             bool blankAfterNotice)
{
    try {
        return ConnectOfficeForRun(office, run, services);
    } catch (const JobError &error) {
        // Only an unreachable office becomes a notice; every other JobError propagates unchanged.
        if (error.kind() != JobError::Kind::OfficeUnavailable)
            throw;
    }
    run.end();
    const bool chinese = services.IsChineseUi();
    const QString failed = chinese            ? QStringLiteral("创建word对象失败！")
                           : blankAfterNotice ? QStringLiteral("Failed to create Word object! ")
                                              : QStringLiteral("Failed to create Word object!");
    services.notices().ShowNotice(failed + u'\n' + OfficeUnavailableReason(chinese));
    // A unique_ptr holding null never calls its deleter, so OfficeOnWorker does nothing for this
    // result.
    return PageOffice(nullptr, OfficeOnWorker{&run});
}
