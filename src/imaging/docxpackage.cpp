/*
 * Wraps a libzip archive opened read-only for the object's life. The constructor checks each
 * entry's name and adds up recorded sizes while collecting names in archive order, so the indices
 * of entryNames() are libzip's entry indices; the readers copy one entry out by index. Both saves
 * copy the source file beside the target, reopen that copy writable, let saveChanged's callback
 * replace entries, and rename the copy over the target. Failures leave as JobError, naming the
 * package, the picture or the target by which side failed.
 */
#include "docxpackage.h"

#include "imagefiles.h"
#include "joberror.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// 1 MiB: the piece size both for copying an entry out and for copying the source file.
constexpr qint64 kCopyChunk = 1 << 20;

// Closes an opened entry on every way out of a reader, thrown or not.
struct FileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// zip_open gives only an error code, with no archive to ask, so the message is built from the
// code.
QString libzipOpenError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString message = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return message;
}

bool isUnsafeEntryName(const QString &name)
{
    QString path = name;
    // Backslashes count as separators, and a leading "/" or a second character ":" marks an
    // absolute name.
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/') || (path.size() >= 2 && path.at(1) == u':'))
        return true;
    // Only whole parts are compared: "a\..\x" is refused, "a..b/x" passes.
    const QStringList parts = path.split(u'/');
    return parts.contains(QStringLiteral(".."));
}

bool isMediaPicture(const QString &name)
{
    static const QString media = QStringLiteral("word/media/");
    // Direct children only: "word/media/a.png" is taken, "word/media/sub/a.png" is not; the prefix
    // is compared case-sensitively, the extension not.
    return name.startsWith(media) && name.indexOf(u'/', media.size()) < 0 && IsProcessedImageName(name);
}

} // namespace

void DocxPackage::ArchiveCloser::operator()(zip *archive) const
{
    // Frees the archive without writing to its file.
    zip_discard(archive);
}

DocxPackage::DocxPackage(const QString &path)
    : m_path(path)
{
    const auto refuse = [&path](JobError::Kind kind, const QString &detail) {
        return JobError(kind, JobError::Subject::WordDocument, path, detail);
    };
    int code = 0;
    m_archive.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!m_archive) {
        // libzip tells a file that is no ZIP archive from one it could not read.
        const bool damaged = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS;
        throw refuse(damaged ? JobError::Kind::Damaged : JobError::Kind::CannotOpen, libzipOpenError(code));
    }

    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    qint64 expanded = 0;
    // A throw at any entry ends construction, so no package object exists with only part of the
    // names.
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
            throw refuse(JobError::Kind::Damaged, QString::fromUtf8(zip_strerror(m_archive.get())));
        }
        const QString name = QString::fromUtf8(stat.name);
        if (isUnsafeEntryName(name)) {
            throw refuse(JobError::Kind::UnsafePackage, QStringLiteral("unsafe entry name %1").arg(name));
        }
        // Each size is capped at one past the limit before it is added, so the sum stays small
        // whatever sizes the headers claim; e.g. entries of 400 MiB each pass at 800 MiB and are
        // refused at the third, 1200 MiB.
        expanded += static_cast<qint64>(std::min<zip_uint64_t>(stat.size, kMaxExpandedBytes + 1));
        if (expanded > kMaxExpandedBytes) {
            throw refuse(JobError::Kind::UnsafePackage, QStringLiteral("it would expand to more than 1 GB"));
        }
        m_names.append(name);
    }
}

DocxPackage::~DocxPackage() = default;

QStringList DocxPackage::entryNames() const
{
    return m_names;
}

QList<int> DocxPackage::mediaPictures() const
{
    QList<int> pictures;
    for (int index = 0; index < m_names.size(); ++index) {
        if (isMediaPicture(m_names.at(index)))
            pictures.append(index);
    }
    return pictures;
}

void DocxPackage::extractEntry(int index, const QString &toFile) const
{
    zip_stat_t stat;
    zip_stat_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0, &stat);
    const auto unreadable = [&](const QString &detail) {
        return JobError(JobError::Kind::PictureUnreadable, JobError::Subject::Picture, m_names.at(index), detail);
    };
    const auto cannotWrite = [&](const QString &detail) {
        return JobError(JobError::Kind::CannotWrite, JobError::Subject::Picture, toFile, detail);
    };
    std::unique_ptr<zip_file_t, FileCloser> entry(zip_fopen_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!entry)
        throw unreadable(QString::fromUtf8(zip_strerror(m_archive.get())));
    QFile out(toFile);
    if (!out.open(QIODevice::WriteOnly))
        throw cannotWrite(out.errorString());

    // One buffer reused for every read keeps memory flat whatever the entry's size.
    QByteArray buffer(kCopyChunk, Qt::Uninitialized);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (read < 0)
            throw unreadable(QString::fromUtf8(zip_file_strerror(entry.get())));
        if (read == 0)
            break;
        written += static_cast<zip_uint64_t>(read);
        // Checked before writing, so data that outgrows its header is refused and its last chunk
        // never reaches toFile.
        if (written > stat.size)
            throw unreadable(QStringLiteral("entry data larger than recorded"));
        if (out.write(buffer.constData(), read) != read)
            throw cannotWrite(out.errorString());
    }
    // A failing flush reports a full disk here; the file closes when out leaves scope.
    if (!out.flush())
        throw cannotWrite(out.errorString());
}

QByteArray DocxPackage::readEntry(int index) const
{
    const auto damaged = [&](const QString &detail) {
        return JobError(JobError::Kind::Damaged, JobError::Subject::WordDocument, m_path,
                        QStringLiteral("%1: %2").arg(m_names.at(index), detail));
    };
    zip_stat_t stat;
    if (zip_stat_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw damaged(QString::fromUtf8(zip_strerror(m_archive.get())));
    std::unique_ptr<zip_file_t, FileCloser> entry(zip_fopen_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!entry)
        throw damaged(QString::fromUtf8(zip_strerror(m_archive.get())));
    // The recorded size is bounded by the check of the whole package when it was opened.
    QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(entry.get(), data.data(), stat.size);
    if (read < 0)
        throw damaged(QString::fromUtf8(zip_file_strerror(entry.get())));
    if (static_cast<zip_uint64_t>(read) != stat.size)
        throw damaged(QStringLiteral("entry data shorter than recorded"));
    // A one-byte probe after the full read finds data longer than its header.
    char extra;
    if (zip_fread(entry.get(), &extra, 1) != 0)
        throw damaged(QStringLiteral("entry data larger than recorded"));
    return data;
}

void DocxPackage::saveWithReplacements(const QString &target, const QHash<int, QString> &replacements) const
{
    saveChanged(target, [&](zip *archive) {
        for (auto it = replacements.cbegin(); it != replacements.cend(); ++it) {
            // libzip reads this file when zip_close writes the archive, so it must exist until
            // saveChanged returns.
            zip_source_t *data = zip_source_file(archive, QFile::encodeName(it.value()).constData(), 0, -1); // -1: to the end
            if (!data || zip_file_replace(archive, static_cast<zip_uint64_t>(it.key()), data, 0) < 0) {
                // On success the archive owns the source; only a failed replace leaves it to be
                // freed here.
                if (data)
                    zip_source_free(data);
                throw JobError(JobError::Kind::CannotWrite, JobError::Subject::WordDocument, target,
                               QString::fromUtf8(zip_strerror(archive)));
            }
        }
    });
}

void DocxPackage::saveWithContents(const QString &target, const QHash<int, QByteArray> &contents) const
{
    saveChanged(target, [&](zip *archive) {
        for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
            const auto index = static_cast<zip_uint64_t>(it.key());
            zip_stat_t stat;
            // The stat taken before the replace keeps the old compression method and time, which
            // are set again after it.
            zip_source_t *data = zip_stat_index(archive, index, 0, &stat) == 0
                ? zip_source_buffer(archive, it.value().constData(), static_cast<zip_uint64_t>(it.value().size()), 0)
                : nullptr;
            const bool replaced = data && zip_file_replace(archive, index, data, 0) >= 0;
            if (!replaced && data)
                zip_source_free(data);
            if (!replaced || zip_set_file_compression(archive, index, static_cast<zip_int32_t>(stat.comp_method), 0) != 0
                || zip_file_set_mtime(archive, index, stat.mtime, 0) != 0)
                throw JobError(JobError::Kind::CannotWrite, JobError::Subject::WordDocument, target,
                               QString::fromUtf8(zip_strerror(archive)));
        }
    });
}

void DocxPackage::saveChanged(const QString &target, const std::function<void(zip *)> &change) const
{
    const QFileInfo targetInfo(target);
    const auto cannotWrite = [&](const QString &detail) {
        return JobError(JobError::Kind::CannotWrite, JobError::Subject::WordDocument, target, detail);
    };

    // A hidden name in target's folder keeps the final rename on one file system, where it
    // replaces target in one step.
    QTemporaryFile building(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                            + QStringLiteral(".XXXXXX"));
    if (!building.open())
        throw cannotWrite(building.errorString());
    QFile source(m_path);
    if (!source.open(QIODevice::ReadOnly))
        throw cannotWrite(source.errorString());
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        if (chunk.isEmpty() || building.write(chunk) != chunk.size())
            throw cannotWrite(chunk.isEmpty() ? source.errorString() : building.errorString());
    }
    // Closed so libzip can open it by name; the temporary file still removes itself if anything
    // below throws.
    building.close();

    int code = 0;
    std::unique_ptr<zip, ArchiveCloser> archive(zip_open(QFile::encodeName(building.fileName()).constData(), 0, &code));
    if (!archive)
        throw cannotWrite(libzipOpenError(code));
    change(archive.get());
    // On failure zip_close leaves the archive open, so its message can be read and the closer
    // discards it.
    if (zip_close(archive.get()) != 0)
        throw cannotWrite(QString::fromUtf8(zip_strerror(archive.get())));
    archive.release(); // zip_close freed it

    // The new package is a copy of the document, so it gets the document's permissions (made
    // readable and writable by its owner); the temporary file was private to us.
    QFile::setPermissions(building.fileName(),
                          source.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (std::rename(QFile::encodeName(building.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw cannotWrite(QString::fromLocal8Bit(std::strerror(errno)));
    // Auto-removal is turned off only after the rename, since the name now belongs to target.
    building.setAutoRemove(false);
}
