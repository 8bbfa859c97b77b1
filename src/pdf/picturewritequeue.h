#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <future>

// Writes rendered pages as picture files on a pool of threads while the caller renders the next
// page. At most maxPending pages wait or are being written: with the page being rendered, no
// more than maxPending + 1 pages are in memory, which bounds a job at 600 dpi (140 MB a page).
// Pages are reported written in the order they were added, on the caller's thread.
class PictureWriteQueue
{
public:
    using Written = std::function<void(const QString &path)>;

    PictureWriteQueue(int threads, int maxPending, Written written);
    // Waits for the pages still being written (they land whole) and reports none of them.
    ~PictureWriteQueue();
    PictureWriteQueue(const PictureWriteQueue &) = delete;
    PictureWriteQueue &operator=(const PictureWriteQueue &) = delete;

    // Queues a page for WritePagePicture after waiting, if need be, for a free place; reports
    // every page written by then. Rethrows the JobError of a page that could not be written, and
    // whatever the Written callback throws.
    void add(QImage page, const QString &path, const QByteArray &format);

    // Waits for every queued page and reports them; rethrows as add() does.
    void finish();

private:
    struct Pending
    {
        QString path;
        std::future<void> done;
    };

    void reportDone(bool waitForFront);

    QThreadPool m_pool;
    std::deque<Pending> m_pending;
    int m_maxPending;
    Written m_written;
};
