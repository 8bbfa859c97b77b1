#include "pdfdocument.h"

#include "pdfdocument_p.h"
#include "joberror.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QHash>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <map>

#include <unistd.h>

namespace {

// Feeds qpdf's output into the file of a QSaveFile, which takes the target's name only when
// committed. The bytes go to its file descriptor through a buffer of our own: QFile reports a
// write that stops part-way, as on a full disk, as "Unknown error", and the user must learn that
// the disk is full, not that the source is damaged. qpdf also finishes its pipelines from
// destructors, where an exception would end the process: a failed write is kept and thrown by
// checkWritten once qpdf is done.
class SaveFilePipeline final : public Pipeline
{
public:
    SaveFilePipeline(QSaveFile &file, const QString &path)
        : Pipeline("save file", nullptr)
        , m_descriptor(file.handle())
        , m_path(path)
    {
        m_buffer.reserve(kBufferSize);
    }

    void write(unsigned char const *data, size_t length) override
    {
        if (m_error)
            return;
        m_buffer.append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
        if (m_buffer.size() >= kBufferSize)
            flush();
    }

    void finish() override { flush(); }

    // Throws JobError CannotWrite, naming the output and the system's reason, when a write failed.
    void checkWritten()
    {
        flush();
        if (m_error)
            throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Pdf, m_path, QString::fromLocal8Bit(std::strerror(m_error)));
    }

private:
    static constexpr qsizetype kBufferSize = 1024 * 1024;

    void flush()
    {
        const char *data = m_buffer.constData();
        qsizetype left = m_error ? 0 : m_buffer.size();
        while (left > 0) {
            const ssize_t written = ::write(m_descriptor, data, static_cast<size_t>(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0) {
                m_error = errno;
                break;
            }
            data += written;
            left -= written;
        }
        m_buffer.clear();
    }

    int m_descriptor;
    QString m_path;
    QByteArray m_buffer;
    int m_error = 0;
};

QByteArray number(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 6);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

QByteArray matrixOperator(const QTransform &m)
{
    return number(m.m11()) + ' ' + number(m.m12()) + ' ' + number(m.m21()) + ' ' + number(m.m22()) + ' '
           + number(m.dx()) + ' ' + number(m.dy()) + " cm";
}

// The page's own copy of its /Resources and /XObject dictionaries, so that names added for one
// page never show up in another page that shared them.
QPDFObjectHandle ownXObjects(QPDFObjectHandle page)
{
    QPDFObjectHandle resources = page.getKey("/Resources");
    resources = resources.isDictionary() ? resources.shallowCopy() : QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    page.replaceKey("/Resources", resources);
    return xobjects;
}

// Lays the template's layers over the pages: every page's own content is wrapped in q … Q and
// followed by the layers drawn at the page's placement. Identical content streams are shared.
class Overlay
{
public:
    Overlay(QPDF &target, QPDF &stamps, const StampTemplate &layers)
        : m_target(target)
        , m_stamps(QPDFPageDocumentHelper(stamps).getAllPages())
        , m_layers(layers)
    {
        m_begin = QPDFObjectHandle::newStream(&m_target, "q\n");
    }

    void stampPage(QPDFPageObjectHelper &page, const PageGeometry &geometry, const QList<int> &layers)
    {
        QPDFObjectHandle xobjects = ownXObjects(page.getObjectHandle());
        QByteArray content = "Q\nq " + matrixOperator(geometry.placement()) + '\n';
        for (int layer : layers) {
            std::string name = "/Mvs" + std::to_string(layer);
            while (xobjects.hasKey(name))
                name += 'x';
            xobjects.replaceKey(name, form(layer));
            content += QByteArray::fromStdString(name) + " Do\n";
        }
        content += "Q\n";
        page.addPageContents(m_begin, true);
        page.addPageContents(stream(content), false);
    }

private:
    QPDFObjectHandle form(int layer)
    {
        auto found = m_forms.find(layer);
        if (found != m_forms.end())
            return found->second;
        QPDFObjectHandle copy = m_target.copyForeignObject(m_stamps.at(layer).getFormXObjectForPage(false));
        // The template page is rounded up to whole points; the form shows exactly the page.
        const QSizeF size = m_layers.viewSize(layer);
        copy.getDict().replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, size.width(), size.height())));
        m_forms.emplace(layer, copy);
        return copy;
    }

    QPDFObjectHandle stream(const QByteArray &content)
    {
        auto found = m_streams.constFind(content);
        if (found != m_streams.constEnd())
            return found.value();
        QPDFObjectHandle made = QPDFObjectHandle::newStream(&m_target, content.toStdString());
        m_streams.insert(content, made);
        return made;
    }

    QPDF &m_target;
    std::vector<QPDFPageObjectHelper> m_stamps;
    const StampTemplate &m_layers;
    QPDFObjectHandle m_begin;
    std::map<int, QPDFObjectHandle> m_forms;
    QHash<QByteArray, QPDFObjectHandle> m_streams;
};

void write(QPDFWriter &writer)
{
    // Soft masks of transparent seals need PDF 1.4.
    writer.setMinimumPDFVersion("1.4");
    writer.write();
}

// A new document holding a copy of the page alone, with what decides how the page shows.
void copyPageAlone(QPDF &source, QPDFPageObjectHelper &page, QPDF &single)
{
    single.emptyPDF();
    QPDFPageDocumentHelper(single).addPage(page, false);
    // Which optional content (layers) is shown is set by the document, not by the page.
    QPDFObjectHandle layers = source.getRoot().getKey("/OCProperties");
    if (layers.isDictionary())
        single.getRoot().replaceKey(
            "/OCProperties", single.copyForeignObject(layers.isIndirect() ? layers : source.makeIndirectObject(layers)));
}

} // namespace

std::unique_ptr<QPDF> PdfDocument::Private::layStamps()
{
    QList<QList<int>> layers(ops.size());
    for (qsizetype p = 0; p < ops.size(); ++p) {
        for (const StampOp &op : ops.at(p))
            layers[p].append(stampTemplate.layerFor(geometry.at(p).viewSize(), op));
    }
    auto stamps = std::make_unique<QPDF>();
    stamps->setSuppressWarnings(true);
    if (stampTemplate.layerCount() == 0)
        return stamps;
    stampPdf = stampTemplate.render();
    stamps->processMemoryFile("stamps", stampPdf.constData(), static_cast<size_t>(stampPdf.size()));
    Overlay overlay(qpdf, *stamps, stampTemplate);
    for (qsizetype p = 0; p < layers.size(); ++p) {
        if (!layers.at(p).isEmpty())
            overlay.stampPage(pages.at(p), geometry.at(p), layers.at(p));
    }
    return stamps;
}

void PdfDocument::SaveToFile(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Pdf, path, file.errorString());
    try {
        const std::unique_ptr<QPDF> stamps = d->layStamps();
        SaveFilePipeline pipeline(file, path);
        QPDFWriter writer(d->qpdf);
        writer.setOutputPipeline(&pipeline);
        write(writer);
        pipeline.checkWritten();
    } catch (const JobError &) {
        d->collectWarnings();
        file.cancelWriting();
        throw;
    } catch (const std::exception &error) {
        d->collectWarnings();
        file.cancelWriting();
        // Apart from the output, which is a JobError of its own, qpdf fails here only on content
        // of the source it cannot copy.
        throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, d->path, QString::fromStdString(error.what()));
    }
    d->collectWarnings();
    if (!file.commit())
        throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Pdf, path, file.errorString());
}

QByteArray PdfDocument::SavePageToMemory(int page)
{
    Q_ASSERT(page >= 1 && page <= PageCount());
    QByteArray result;
    try {
        const std::unique_ptr<QPDF> stamps = d->layStamps();
        QPDF single;
        single.setSuppressWarnings(true);
        copyPageAlone(d->qpdf, d->pages.at(page - 1), single);
        QPDFWriter writer(single);
        writer.setOutputMemory();
        write(writer);
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        result = QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
    } catch (const std::exception &error) {
        d->collectWarnings();
        throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, d->path, QString::fromStdString(error.what()));
    }
    d->collectWarnings();
    return result;
}
