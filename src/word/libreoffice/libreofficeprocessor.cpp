#include "libreofficeprocessor.h"

#include "filehelpers.h"
#include "libreofficebackend.h"
#include "libreofficedocument.h"
#include "libreofficeinteraction.h"
#include "libreofficeprocess.h"
#include "officelocks.h"
#include "unoconvert.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/ref.hxx>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <mutex>

namespace Word {

using namespace com::sun::star;
using Uno::toOUString;
using Uno::toQString;

namespace {

JobError unavailable(const QString &why)
{
    return JobError(JobError::Kind::OfficeUnavailable, JobError::Subject::WordDocument, {}, why);
}

// Our side of the bridge, made once per process. Without URE_BOOTSTRAP the office's types are
// not found and creating the desktop crashes.
uno::Reference<uno::XComponentContext> localContext()
{
    static std::once_flag once;
    static uno::Reference<uno::XComponentContext> context;
    std::call_once(once, [] {
        if (qEnvironmentVariableIsEmpty("URE_BOOTSTRAP"))
            qputenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" MARVESSA_LO_PROGRAM "/fundamentalrc");
        try {
            context = cppu::defaultBootstrap_InitialComponentContext();
        } catch (const uno::Exception &error) {
            throw unavailable(QStringLiteral("Cannot load the LibreOffice runtime: ") + toQString(error.Message));
        }
    });
    if (!context.is())
        throw unavailable(QStringLiteral("Cannot load the LibreOffice runtime"));
    return context;
}

QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

// Type detection opens a file as plain text when nothing else fits; under a Word name that is
// a damaged document, not a text to stamp.
bool loadedAsPlainText(const QString &path, const uno::Reference<lang::XComponent> &component)
{
    static const QStringList wordSuffixes = {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("docm"),
                                             QStringLiteral("dot"), QStringLiteral("dotx"), QStringLiteral("dotm")};
    const uno::Reference<frame::XModel> model(component, uno::UNO_QUERY);
    if (!model.is() || !wordSuffixes.contains(QFileInfo(path).suffix().toLower()))
        return false;
    const uno::Sequence<beans::PropertyValue> arguments = model->getArgs();
    for (const beans::PropertyValue &argument : arguments) {
        rtl::OUString filter;
        if (argument.Name == "FilterName" && (argument.Value >>= filter))
            return filter.startsWith("Text");
    }
    return false;
}

// The office's own reason for a failed load, unless it is only a place in its source code
// ("at ./sfx2/source/doc/objmisc.cxx:1744"), which tells the user nothing.
QString readableReason(const QString &reason)
{
    static const QRegularExpression sourcePlace(QStringLiteral("\\.(cxx|hxx|cpp|h):\\d+"));
    return reason.contains(sourcePlace) ? QString() : reason;
}

} // namespace

LibreOfficeProcessor::LibreOfficeProcessor(const ConnectOptions &options)
    : m_options(options)
    , m_visible(options.visible)
    , m_profileFolder(options.profileFolder.isEmpty() ? LibreOfficeProcess::defaultProfileFolder()
                                                      : options.profileFolder)
    , m_pipe(LibreOfficeProcess::pipeName(m_profileFolder))
{
    localContext();
    connect();
    // The question needs the office's main loop, as every call of a job does; it owns the
    // desktop it asks, as its thread may outlive this object on an office that never answers.
    m_watchdog = std::make_unique<OfficeWatchdog>(
        m_options.answerLimitMs,
        [desktop = m_desktop] {
            try {
                desktop->getCurrentComponent();
            } catch (const uno::Exception &) {
                // An office that answers with a failure, or has gone, is not hung.
            }
        },
        [this] { return endHungOffice(); });
}

bool LibreOfficeProcessor::endHungOffice()
{
    if (m_visible && !(m_options.mayEndShownOffice && m_options.mayEndShownOffice()))
        return false;
    qint64 pid = m_startedPid;
    if (pid == 0) {
        // An office of our profile that an earlier job started.
        const std::optional<OfficeLocks::RunningOffice> running = OfficeLocks::OfficeRunningWithProfile(m_profileFolder);
        if (!running)
            return false;
        pid = running->pid;
    }
    LibreOfficeProcess::kill(pid);
    return true;
}

void LibreOfficeProcessor::connect()
{
    if (tryAttach())
        return;
    // Whether the office is missing, broken or hung, the user's remedy is the same (the message
    // says which package to install); the pipe and profile names would tell them nothing.
    const auto noAnswer = [&] { return unavailable({}); };
    QElapsedTimer clock;
    clock.start();
    if (LibreOfficeProcess::isRunningWithProfile(m_profileFolder)) {
        // Our office runs but has not answered yet (starting, or busy). Starting another would
        // hand the request over to it and make this connection its owner by mistake, so that
        // quitting here would end an office that another job still uses.
        while (!tryAttach()) {
            if (clock.elapsed() > m_options.startTimeoutMs)
                throw noAnswer();
            waitAWhile();
        }
        return;
    }
    LibreOfficeProcess::seedProfile(m_profileFolder);
    m_startedPid = LibreOfficeProcess::start(m_profileFolder, m_pipe, m_visible);
    clock.restart();
    while (!tryAttach()) {
        // The launcher ends at once when another office of this profile took the request over
        // without listening on our pipe, or when the office cannot start at all.
        if (!LibreOfficeProcess::isAlive(m_startedPid) || clock.elapsed() > m_options.startTimeoutMs) {
            if (LibreOfficeProcess::isAlive(m_startedPid))
                LibreOfficeProcess::kill(m_startedPid);
            m_startedPid = 0;
            throw noAnswer();
        }
        waitAWhile();
    }
}

void LibreOfficeProcessor::waitAWhile() const
{
    if (!m_options.whileWaiting) {
        QThread::msleep(50);
        return;
    }
    // The callback usually lets a window handle its events, which may take little or all of it.
    QElapsedTimer clock;
    clock.start();
    m_options.whileWaiting();
    const qint64 left = 50 - clock.elapsed();
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
}

LibreOfficeProcessor::~LibreOfficeProcessor()
{
    try {
        quit();
    } catch (const std::exception &) {
        // Nothing more can be done about an office that will not end while we unwind.
    }
}

bool LibreOfficeProcessor::tryAttach()
{
    try {
        const uno::Reference<bridge::XUnoUrlResolver> resolver
            = bridge::UnoUrlResolver::create(localContext());
        const rtl::OUString url = toOUString(
            QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(m_pipe));
        m_context.set(resolver->resolve(url), uno::UNO_QUERY_THROW);
        m_desktop = frame::Desktop::create(m_context);
        return true;
    } catch (const uno::Exception &) {
        m_context.clear();
        m_desktop.clear();
        return false;
    }
}

void LibreOfficeProcessor::removeOwnStaleLock(const QString &path) const
{
    // This office does not have the document open (open() asked it first), so a lock file naming
    // its profile is left from an earlier office of the profile, however recent.
    const QString lockPath = OfficeLocks::LibreOfficeLockPath(path);
    const QString owner = OfficeLocks::ReadLibreOfficeLock(lockPath).profileFolder;
    if (!owner.isEmpty() && QDir(owner).absolutePath() == QDir(m_profileFolder).absolutePath())
        QFile::remove(lockPath);
    else
        OfficeLocks::RemoveStaleLibreOfficeLock(path);
}

uno::Reference<lang::XComponent> LibreOfficeProcessor::findOpen(const rtl::OUString &url)
{
    const uno::Reference<container::XEnumeration> components
        = m_desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        uno::Reference<frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
        if (model.is() && model->getURL() == url)
            return uno::Reference<lang::XComponent>(model, uno::UNO_QUERY);
    }
    return {};
}

uno::Reference<lang::XComponent> LibreOfficeProcessor::closedIfOnlyRead(const uno::Reference<lang::XComponent> &loaded)
{
    const uno::Reference<frame::XStorable> storable(loaded, uno::UNO_QUERY);
    const uno::Reference<util::XModifiable> modifiable(loaded, uno::UNO_QUERY);
    const uno::Reference<util::XCloseable> closeable(loaded, uno::UNO_QUERY);
    if (!storable.is() || !storable->isReadonly() || !modifiable.is() || modifiable->isModified() || !closeable.is())
        return loaded;
    closeable->close(true);
    return {};
}

std::unique_ptr<WordDocument> LibreOfficeProcessor::open(const QString &path, OpenFor purpose)
{
    const auto failure = [&](JobError::Kind kind, const QString &reason = {}) {
        return JobError(kind, JobError::Subject::WordDocument, path, reason);
    };
    if (!m_desktop.is())
        throw failure(JobError::Kind::OfficeGone);
    const QFileInfo info(path);
    if (!info.isFile())
        throw failure(JobError::Kind::NotFound);
    if (!info.isReadable())
        throw failure(JobError::Kind::CannotOpen, QStringLiteral("the file cannot be read"));
    const rtl::OUString url = toOUString(fileUrl(path));

    // A document our own office already shows is the one to work on, as Word would do; one that
    // a report left open read-only and nobody changed is opened afresh for a job that edits it.
    uno::Reference<lang::XComponent> loaded
        = Uno::call(QString(), [&] { return findOpen(url); }, JobError::Kind::CannotOpen, path);
    if (loaded.is() && m_visible && purpose == OpenFor::Editing)
        loaded = Uno::call(QString(), [&] { return closedIfOnlyRead(loaded); }, JobError::Kind::CannotOpen, path);
    if (loaded.is() && m_visible)
        return std::make_unique<LibreOfficeDocument>(m_context, loaded, m_visible, path);
    // Hidden, it is another job's document in our own office.
    if (loaded.is())
        throw failure(JobError::Kind::InUse);
    if (purpose == OpenFor::Editing) {
        removeOwnStaleLock(path);
        if (FileHelpers::IsFileInUse(path)) {
            const QString lock = OfficeLocks::ExistingLockFile(path);
            throw failure(JobError::Kind::InUse, lock.isEmpty() ? QString() : QStringLiteral("lock file %1").arg(lock));
        }
    }

    const rtl::Reference<AbortingInteractionHandler> handler = new AbortingInteractionHandler;
    uno::Sequence<beans::PropertyValue> arguments = Uno::properties({
        Uno::property("Hidden", uno::Any(!m_visible)),
        Uno::property("ReadOnly", uno::Any(purpose == OpenFor::Reading)),
        Uno::property("MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)),
        Uno::property("UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE)),
        Uno::property("InteractionHandler",
                      uno::Any(uno::Reference<task::XInteractionHandler>(handler.get()))),
    });
    // No filter is forced: the office detects the format, so a .doc or .rtf under a .docx name
    // opens as in Word, and an encrypted package asks for its password instead of failing.
    uno::Reference<lang::XComponent> component;
    try {
        component = Uno::call(
            QString(), [&] { return m_desktop->loadComponentFromURL(url, "_blank", 0, arguments); },
            JobError::Kind::CannotOpen, path);
    } catch (const JobError &error) {
        if (!handler->reason().isEmpty())
            throw failure(handler->kind(), readableReason(handler->reason()));
        if (error.kind() != JobError::Kind::CannotOpen)
            throw;
        // An existing, readable file that no import takes and that asked nothing.
        throw failure(JobError::Kind::Damaged, readableReason(error.detail()));
    }
    if (!component.is()) {
        if (!handler->reason().isEmpty())
            throw failure(handler->kind(), readableReason(handler->reason()));
        throw failure(JobError::Kind::Damaged, QStringLiteral("it is not a document the word processor can read"));
    }
    if (loadedAsPlainText(path, component)) {
        const uno::Reference<util::XCloseable> closeable(component, uno::UNO_QUERY);
        if (closeable.is())
            Uno::call(QString(), [&] { closeable->close(true); }, JobError::Kind::Damaged, path);
        throw failure(JobError::Kind::Damaged, QStringLiteral("it is not a document the word processor can read"));
    }
    return std::make_unique<LibreOfficeDocument>(m_context, component, m_visible, path);
}

std::unique_ptr<WordDocument> LibreOfficeProcessor::create()
{
    if (!m_desktop.is())
        throw JobError(JobError::Kind::OfficeGone, JobError::Subject::WordDocument);
    const uno::Reference<lang::XComponent> component
        = Uno::call(QStringLiteral("Cannot create a document"), [&] {
              return m_desktop->loadComponentFromURL(
                  "private:factory/swriter", "_blank", 0,
                  Uno::properties({Uno::property("Hidden", uno::Any(!m_visible))}));
          });
    if (!component.is())
        throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, {},
                       QStringLiteral("Cannot create a document: the word processor refused it"));
    return std::make_unique<LibreOfficeDocument>(m_context, component, m_visible, QString());
}

void LibreOfficeProcessor::quit()
{
    m_watchdog.reset();
    if (m_startedPid == 0 || m_visible || !m_desktop.is()) {
        m_desktop.clear();
        m_context.clear();
        return;
    }
    // Only an office we started hidden gets here: it shows nothing to anyone, so what is still
    // open in it is ours and is discarded.
    const qint64 pid = m_startedPid;
    m_startedPid = 0;
    try {
        const uno::Reference<container::XEnumeration> components
            = m_desktop->getComponents()->createEnumeration();
        while (components->hasMoreElements()) {
            uno::Reference<util::XModifiable> modifiable(components->nextElement(), uno::UNO_QUERY);
            if (modifiable.is())
                modifiable->setModified(false);
            uno::Reference<util::XCloseable> closeable(modifiable, uno::UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
        }
        m_desktop->terminate();
    } catch (const uno::Exception &) {
        // The bridge goes down while terminate() returns; an office already gone is fine too.
    }
    m_desktop.clear();
    m_context.clear();
    if (!LibreOfficeProcess::waitForExit(pid, 15000, m_options.whileWaiting))
        LibreOfficeProcess::kill(pid);
}

std::unique_ptr<WordProcessor> ConnectLibreOffice(const ConnectOptions &options)
{
    return std::make_unique<LibreOfficeProcessor>(options);
}

} // namespace Word
