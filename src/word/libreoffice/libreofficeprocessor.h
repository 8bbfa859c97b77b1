#pragma once

// The LibreOffice backend of WordProcessor: one connection over a UNO pipe to our own office.
// Backend-only: includes UNO headers.

#include "officewatchdog.h"
#include "wordprocessor.h"

#include <memory>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace Word {

class LibreOfficeProcessor : public WordProcessor
{
public:
    // Attaches or starts as ConnectLibreOffice describes; throws JobError (OfficeUnavailable).
    explicit LibreOfficeProcessor(const ConnectOptions &options);
    ~LibreOfficeProcessor() override;

    bool isVisible() const override { return m_visible; }
    std::unique_ptr<WordDocument> open(const QString &path, OpenFor purpose = OpenFor::Editing) override;
    std::unique_ptr<WordDocument> create() override;
    void quit() override;

private:
    void connect();
    // The watchdog's way out of a hung office: true when it was ended.
    bool endHungOffice();
    bool tryAttach();
    // Calls the caller's wait callback, or sleeps, for about 50 ms.
    void waitAWhile() const;
    // Removes the document's lock file when our office wrote it and does not have it open: an
    // office of ours that has ended, or this one.
    void removeOwnStaleLock(const QString &path) const;
    com::sun::star::uno::Reference<com::sun::star::lang::XComponent> findOpen(const rtl::OUString &url);
    // Closes a document that is open read-only and unchanged, and returns none; any other is
    // returned as it is.
    com::sun::star::uno::Reference<com::sun::star::lang::XComponent>
    closedIfOnlyRead(const com::sun::star::uno::Reference<com::sun::star::lang::XComponent> &loaded);

    ConnectOptions m_options;
    bool m_visible;
    QString m_profileFolder;
    QString m_pipe;
    qint64 m_startedPid = 0; // the office we started, 0 when we attached to a running one
    com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> m_context;
    com::sun::star::uno::Reference<com::sun::star::frame::XDesktop2> m_desktop;
    std::unique_ptr<OfficeWatchdog> m_watchdog; // last: gone before what its end callback uses
};

} // namespace Word
