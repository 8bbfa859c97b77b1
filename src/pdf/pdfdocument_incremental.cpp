#include "pdfdocument.h"

#include "pdfdocument_p.h"
#include "incrementalsource.h"
#include "incrementalupdate.h"
#include "joberror.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>

#include <QFile>

#include <deque>
#include <set>

namespace {

QByteArray bytesOf(const std::shared_ptr<Buffer> &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
}

QByteArray deflated(const std::shared_ptr<Buffer> &data)
{
    Pl_Buffer out("deflated");
    Pl_Flate flate("deflate", &out, Pl_Flate::a_deflate);
    flate.write(data->getBuffer(), data->getSize());
    flate.finish();
    return bytesOf(out.getBufferSharedPointer());
}

// A stream as the body of an object: its dictionary with its own /Length, then its data. Data
// without a filter (the stamps' own content streams, forms made of a page) is compressed as a
// full rewrite would; data with one is copied as it is.
QByteArray streamBody(QPDFObjectHandle stream)
{
    QPDFObjectHandle dictionary = stream.getDict().shallowCopy();
    const std::shared_ptr<Buffer> raw = stream.getRawStreamData();
    QByteArray data;
    QPDFObjectHandle filter = dictionary.getKey("/Filter");
    if (filter.isNull() || (filter.isArray() && filter.getArrayNItems() == 0)) {
        data = deflated(raw);
        dictionary.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
        dictionary.removeKey("/DecodeParms");
    } else {
        data = bytesOf(raw);
    }
    dictionary.replaceKey("/Length", QPDFObjectHandle::newInteger(data.size()));
    return QByteArray::fromStdString(dictionary.unparse()) + "\nstream\n" + data + "\nendstream";
}

// Collects what the stamping changed: the stamped pages, written whole (their /Resources and
// /Contents are now their own, direct), and every object made since the source was read that
// they reach, through other new objects only: objects of the source are unchanged, so nothing
// new hangs below them.
class ChangedObjects
{
public:
    ChangedObjects(IncrementalUpdate &update, int firstNew)
        : m_update(update)
        , m_firstNew(firstNew)
    {
    }

    void addChanged(QPDFObjectHandle object)
    {
        const QPDFObjGen id = object.getObjGen();
        if (m_queued.count(id))
            return;
        m_queued.insert(id);
        m_pending.push_back(object);
        while (!m_pending.empty()) {
            QPDFObjectHandle next = m_pending.front();
            m_pending.pop_front();
            write(next);
        }
    }

private:
    void write(QPDFObjectHandle object)
    {
        const bool stream = object.isStream();
        m_update.setObject(object.getObjectID(), object.getGeneration(),
                           stream ? streamBody(object) : QByteArray::fromStdString(object.unparseResolved()));
        visit(stream ? object.getDict() : object, true);
    }

    // Queues the new objects the direct content of object refers to.
    void visit(QPDFObjectHandle object, bool top)
    {
        if (!top && object.isIndirect()) {
            const QPDFObjGen id = object.getObjGen();
            if (id.getObj() >= m_firstNew && !m_queued.count(id)) {
                m_queued.insert(id);
                m_pending.push_back(object);
            }
            return;
        }
        if (object.isArray()) {
            for (int i = 0; i < object.getArrayNItems(); ++i)
                visit(object.getArrayItem(i), false);
        } else if (object.isDictionary()) {
            for (const std::string &name : object.getKeys())
                visit(object.getKey(name), false);
        }
    }

    IncrementalUpdate &m_update;
    int m_firstNew;
    std::set<QPDFObjGen> m_queued; // written or waiting in m_pending
    std::deque<QPDFObjectHandle> m_pending;
};

// The bytes of the open file as a mapping, valid while it stays open.
QByteArray mapped(QFile &file)
{
    uchar *bytes = file.isOpen() ? file.map(0, file.size()) : nullptr;
    if (!bytes)
        throw JobError(JobError::Kind::CannotOpen, JobError::Subject::Pdf, file.fileName(), file.errorString());
    return QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(file.size()));
}

} // namespace

void PdfDocument::SaveIncrementalToFile(const QString &path)
{
    QByteArray update;
    // A large source is read by qpdf from its file: its bytes, the output's start, are mapped,
    // not read, and copied file to file.
    const bool inMemory = !d->source.isEmpty();
    const QByteArray source = inMemory ? d->source : mapped(d->file);
    try {
        IncrementalSource::RequireAppendable(d->qpdf, !d->warnings.isEmpty(), d->path);
        const IncrementalUpdate::Trailer trailer = IncrementalSource::ReadTrailer(d->qpdf, source, d->path);
        const std::map<QPDFObjGen, QPDFXRefEntry> xref = d->qpdf.getXRefTable();
        const int firstNew = xref.empty() ? 1 : xref.rbegin()->first.getObj() + 1;

        const std::unique_ptr<QPDF> stamps = d->layStamps();
        IncrementalUpdate increment(source, trailer);
        ChangedObjects changed(increment, firstNew);
        for (qsizetype p = 0; p < d->ops.size(); ++p) {
            if (!d->ops.at(p).isEmpty())
                changed.addChanged(d->pages.at(p).getObjectHandle());
        }
        d->collectWarnings();
        // Objects qpdf had to repair while the stamps were laid would be written as repaired.
        if (!d->warnings.isEmpty())
            throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, d->path, d->warnings.join(u'\n'));
        update = increment.write();
    } catch (const JobError &) {
        d->collectWarnings();
        throw;
    } catch (const std::exception &error) {
        d->collectWarnings();
        throw JobError(JobError::Kind::Damaged, JobError::Subject::Pdf, d->path, QString::fromStdString(error.what()));
    }
    IncrementalSource::WriteWithUpdate(path, source, update, inMemory ? -1 : d->file.handle());
}
