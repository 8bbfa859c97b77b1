#include "wordpagerun.h"

#include "connectwordprocessor.h"
#include "joberror.h"
#include "joberrortext.h"
#include "jobrun.h"
#include "mainwindowservices.h"
#include "notices.h"

#include <QGuiApplication>

Word::ConnectOptions WordPageConnectOptions()
{
    Word::ConnectOptions options;
    options.visible = QGuiApplication::platformName() != QLatin1String("offscreen");
    return options;
}

std::unique_ptr<Word::WordProcessor> ConnectPageOffice(const Word::ConnectOptions &office, JobRun &run,
                                                       MainWindowServices &services, bool blankAfterNotice)
{
    Word::ConnectOptions options = office;
    options.whileWaiting = run.waiting();
    try {
        return Word::ConnectWordProcessor(options);
    } catch (const JobError &error) {
        if (error.kind() != JobError::Kind::OfficeUnavailable)
            throw;
    }
    run.end();
    const bool chinese = services.IsChineseUi();
    const QString failed = chinese            ? QStringLiteral("创建word对象失败！")
                           : blankAfterNotice ? QStringLiteral("Failed to create Word object! ")
                                              : QStringLiteral("Failed to create Word object!");
    services.notices().ShowNotice(failed + u'\n' + OfficeUnavailableReason(chinese));
    return nullptr;
}
