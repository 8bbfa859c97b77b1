#include "officewatchdog.h"

#include <algorithm>
#include <chrono>

namespace Word {

namespace {

// The flag of the watchdog made on this thread: the thread that connects to the office is the
// one that makes its calls, and the one whose calls fail when the watchdog ends it.
thread_local std::shared_ptr<std::atomic<bool>> t_officeEnded;

} // namespace

bool OfficeStoppedResponding()
{
    return t_officeEnded && t_officeEnded->load();
}

void OfficeWatchdog::Signal::raise()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        set = true;
    }
    changed.notify_all();
}

bool OfficeWatchdog::Signal::waitFor(int ms)
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return set; });
}

OfficeWatchdog::OfficeWatchdog(int limitMs, std::function<void()> ask, std::function<bool()> end)
    : m_limitMs(limitMs)
    , m_ask(std::move(ask))
    , m_end(std::move(end))
    , m_ended(std::make_shared<std::atomic<bool>>(false))
{
    t_officeEnded = m_ended;
    m_watcher = std::thread([this] { watch(); });
}

OfficeWatchdog::~OfficeWatchdog()
{
    m_stop.raise();
    m_watcher.join();
    // The flag stays for a failure still on its way up this thread's stack; the next watchdog
    // made on the thread replaces it.
}

void OfficeWatchdog::watch()
{
    // Often enough that a hung office is found soon after the limit, rarely enough that a busy
    // office is not kept from its work.
    const int pauseMs = std::clamp(m_limitMs / 4, 200, 5000);
    constexpr int kStopCheckMs = 100;
    while (!m_stop.waitFor(pauseMs)) {
        // Each question has a flag of its own, shared with its thread, so a thread left blocked
        // on a hung office touches neither a later question's flag nor this object once it is gone.
        const auto answered = std::make_shared<Signal>();
        std::thread([ask = m_ask, answered] {
            ask();
            answered->raise();
        }).detach();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_limitMs);
        while (!answered->waitFor(kStopCheckMs)) {
            if (m_stop.waitFor(0))
                return;
            if (std::chrono::steady_clock::now() >= deadline) {
                // Raised before the office is ended: the calls its end wakes read it at once.
                m_ended->store(true);
                if (!m_end())
                    m_ended->store(false);
                return;
            }
        }
    }
}

} // namespace Word
