#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

#include <sys/types.h>

// Page pictures made by worker processes of our own (marvessa-pdf-pages), one page at a time
// each. QtPdf renders one page at a time per process whatever the threads, so processes are how
// a conversion renders on more than one core; and a worker keeps the memory of one page from
// page to page, where a thread of a bigger program gets a fresh mapping for each 140 MB page at
// 600 dpi, which the system must fault in and clear.
//
// Workers live as long as this object. Its destructor ends the ones still running, also when the
// conversion stops by an exception (a cancel, a failed page), and removes a picture they left
// half-written; no final name ever holds a partial picture. When the process that started them
// dies, the system ends them and they remove their unfinished picture themselves.
class PageWorkers
{
public:
    struct Page
    {
        int number = 0; // 1 … page count
        QString path;   // the picture to make
    };

    // Starts up to count workers rendering the PDF at pdfPath at dpi into pictures of the Qt
    // writer format ("png", "jpeg", "bmp", "tiff"). Throws nothing: started() says whether any
    // worker runs.
    PageWorkers(const QString &pdfPath, int dpi, const QByteArray &format, int count);
    ~PageWorkers();
    PageWorkers(const PageWorkers &) = delete;
    PageWorkers &operator=(const PageWorkers &) = delete;

    // False when no worker could be started (the program is missing): the caller renders itself.
    bool started() const { return !m_workers.isEmpty(); }

    // Makes the pictures of pages, handed to the workers in list order, and calls written(i) on
    // the calling thread for each index i in order, once the picture of pages[i] and of every page
    // before it is in place. Asks cancelled (when given) about ten times a second and throws
    // JobError Cancelled when it says so. Throws the JobError of the first page in order that
    // could not be made (WritePagePicture's or PdfPageRenderer's errors), and JobError Damaged
    // naming the PDF and the page when a worker ends without making its page. Whatever written
    // throws goes on. When it throws, the pictures made stay as far as they follow each other
    // from the first page; this run's pictures after a page that is missing are removed once the
    // workers have ended, so what stays has no gap. Call once.
    void run(const QList<Page> &pages, const std::function<void(int index)> &written,
             const std::function<bool()> &cancelled);

    // Where the worker program is: beside the running program's installed programs, else where
    // the build put it.
    static QString program();

private:
    struct Worker
    {
        pid_t pid = 0;
        int socket = -1;
        QByteArray input; // bytes read that do not make a whole line yet
        int index = -1;   // index of the page being made; -1 when idle
    };

    void start(const QStringList &arguments);
    void stop();

    QString m_pdfPath;
    QList<Worker> m_workers;
    QList<Page> m_pages;
    int m_reported = 0;  // pages reported written, which a stop keeps
    QDateTime m_started; // when run began: pictures written since are this run's
};
