#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Word {

// Ends an office that stops answering, so a job waiting on it fails instead of hanging for good.
// While it lives, a thread of its own asks the office a question that needs its main loop every
// few seconds (ask); when an answer is more than the limit late, it calls end once, and stops
// watching. Ending the office is what makes every call still waiting on it fail at once; the
// calls on the thread that made the watchdog then report that the office stopped responding
// (OfficeStoppedResponding) rather than that it ended.
//
// ask runs on a thread of its own each time and may block for good (an office stopped by a
// signal): such a thread is left to end with the office, so ask must own what it uses.
class OfficeWatchdog
{
public:
    OfficeWatchdog(int limitMs, std::function<void()> ask, std::function<bool()> end);
    ~OfficeWatchdog();
    OfficeWatchdog(const OfficeWatchdog &) = delete;
    OfficeWatchdog &operator=(const OfficeWatchdog &) = delete;

    // Whether the watchdog ended the office.
    bool endedOffice() const { return m_ended->load(); }

private:
    void watch();

    // A flag that one thread sets and another waits for.
    struct Signal
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool set = false;

        void raise();
        // Waits up to ms for the flag; true when it is set.
        bool waitFor(int ms);
    };

    const int m_limitMs;
    const std::function<void()> m_ask;
    const std::function<bool()> m_end;
    const std::shared_ptr<std::atomic<bool>> m_ended;
    Signal m_stop;
    std::thread m_watcher;
};

// Whether the office of the watchdog made on this thread was ended for not answering; the
// backend's calls word the failure they see then by it.
bool OfficeStoppedResponding();

} // namespace Word
