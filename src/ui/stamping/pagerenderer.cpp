#include "pagerenderer.h"

#include "pdfpagerenderer.h"

#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QThread>

#include <memory>

PageRenderer::PageRenderer(QObject *parent)
    : QObject(parent)
    , m_thread(QThread::create([this] { work(); }))
{
    m_thread->setObjectName(QStringLiteral("PageRenderer"));
    m_thread->start();
}

PageRenderer::~PageRenderer()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    m_thread->wait();
    delete m_thread;
}

void PageRenderer::open(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_path = path;
    ++m_generation;
    m_queue.clear();
    // The page being rendered now belongs to the document before: it is dropped on arrival, so
    // a wish for the same page of this one must not wait for it.
    m_current = {};
    m_renderedPages.clear();
    m_wake.wakeAll();
}

void PageRenderer::close()
{
    open(QString());
}

void PageRenderer::setWanted(const QList<Request> &requests)
{
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
    // The page being rendered now arrives anyway.
    for (const Request &request : requests) {
        if (request.page != m_current.page || request.pixels != m_current.pixels)
            m_queue.append(request);
    }
    if (!m_queue.isEmpty())
        m_wake.wakeAll();
}

void PageRenderer::work()
{
    std::unique_ptr<QPdfDocument> document;
    int loaded = 0;
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    for (;;) {
        Request request;
        QString path;
        int generation = 0;
        {
            QMutexLocker lock(&m_mutex);
            while (!m_stop && loaded == m_generation && m_queue.isEmpty())
                m_wake.wait(&m_mutex);
            if (m_stop)
                break;
            generation = m_generation;
            path = m_path;
            if (loaded == generation) {
                request = m_queue.takeFirst();
                m_current = request;
            }
        }
        if (loaded != generation) {
            document.reset();
            if (!path.isEmpty()) {
                document = std::make_unique<QPdfDocument>();
                document->load(path);
            }
            loaded = generation;
            continue;
        }
        QImage image;
        if (document && document->status() == QPdfDocument::Status::Ready)
            image = document->render(request.page - 1, request.pixels, options);
        // Laid on its white paper once here, off the window's thread: the view then draws an
        // opaque picture at every repaint instead of blending a transparent one.
        if (!image.isNull())
            PaintOnWhite(image);
        QMetaObject::invokeMethod(this, [this, generation, request, image] { deliver(generation, request, image); },
                                  Qt::QueuedConnection);
    }
}

void PageRenderer::deliver(int generation, const Request &request, const QImage &image)
{
    {
        QMutexLocker lock(&m_mutex);
        if (generation != m_generation)
            return;
        if (m_current.page == request.page && m_current.pixels == request.pixels)
            m_current = {};
    }
    m_renderedPages.append(request.page);
    if (image.isNull())
        emit failed(request.page);
    else
        emit rendered(request.page, image, request.scale);
}
