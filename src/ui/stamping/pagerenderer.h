#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWaitCondition>

class QThread;

// Renders pages of one PDF on a worker thread, one page at a time (QtPdf renders one page at a
// time per process anyway), in the order the window wants them. The window replaces the list
// of wanted pages whenever its view moves, so pages that scrolled away are never rendered.
// Results arrive as signals in the thread that owns the renderer; results of a document that
// was replaced meanwhile are dropped.
class PageRenderer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        int page = 0;       // 1 … page count
        QSize pixels;       // size of the picture to make
        double scale = 1;   // pixels per point, handed back with the picture
    };

    explicit PageRenderer(QObject *parent = nullptr);
    ~PageRenderer() override;

    // Renders from the PDF at path from now on; forgets the wanted pages of the one before.
    void open(const QString &path);
    // Renders nothing until the next open().
    void close();

    // The pages to render next, most wanted first; replaces the list given before.
    void setWanted(const QList<Request> &requests);

    // Pages rendered since the last open(), in the order they were rendered.
    QList<int> renderedPages() const { return m_renderedPages; }

signals:
    void rendered(int page, const QImage &image, double scale);
    void failed(int page);

private:
    void work();
    void deliver(int generation, const Request &request, const QImage &image);

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QString m_path;
    int m_generation = 0;
    QList<Request> m_queue;
    Request m_current; // being rendered now
    bool m_stop = false;
    QThread *m_thread;
    QList<int> m_renderedPages; // owner's thread only
};
