#include "picturewritequeue.h"

#include "pagepicturewriter.h"

#include <QFile>

#include <memory>

PictureWriteQueue::PictureWriteQueue(int threads, int maxPending, Written written)
    : m_maxPending(maxPending)
    , m_written(std::move(written))
{
    m_pool.setMaxThreadCount(threads);
}

PictureWriteQueue::~PictureWriteQueue()
{
    m_pool.waitForDone();
    // Left before finish(): the job stopped (cancelled, or a page failed). Pictures written since
    // the last one reported were never counted as done, and go.
    for (const Pending &pending : m_pending)
        QFile::remove(pending.path);
}

void PictureWriteQueue::add(QImage page, const QString &path, const QByteArray &format)
{
    reportDone(false);
    while (static_cast<int>(m_pending.size()) >= m_maxPending)
        reportDone(true);
    // QThreadPool takes a copyable function; the task that holds the page is shared with it.
    auto task = std::make_shared<std::packaged_task<void()>>(
        [page = std::move(page), path, format]() mutable { WritePagePicture(std::move(page), path, format); });
    m_pending.push_back({path, task->get_future()});
    m_pool.start([task] { (*task)(); });
}

void PictureWriteQueue::finish()
{
    while (!m_pending.empty())
        reportDone(true);
}

void PictureWriteQueue::reportDone(bool waitForFront)
{
    while (!m_pending.empty()) {
        std::future<void> &front = m_pending.front().done;
        if (!waitForFront && front.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        waitForFront = false;
        const QString path = m_pending.front().path;
        // A failed page ends the queue's reporting: get() rethrows its error.
        front.get();
        m_pending.pop_front();
        m_written(path);
    }
}
