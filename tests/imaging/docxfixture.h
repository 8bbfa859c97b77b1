#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <zip.h>

// Small .docx packages for the tests, written and read with libzip.
namespace DocxFixture {

using Entries = QList<QPair<QString, QByteArray>>;

// Writes the entries, deflated, in the given order. Returns false when libzip fails.
inline bool write(const QString &path, const Entries &entries)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const auto &[name, data] : entries) {
        zip_source_t *source = zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// All entries in the package's order; empty when the package cannot be read.
inline Entries read(const QString &path)
{
    Entries entries;
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t got = file ? zip_fread(file, data.data(), stat.size) : -1;
        if (file)
            zip_fclose(file);
        if (got != static_cast<zip_int64_t>(stat.size))
            data = QByteArray("<unreadable>");
        entries.append({QString::fromUtf8(stat.name), data});
    }
    zip_discard(archive);
    return entries;
}

// A package whose entries expand to copies × 64 MiB of zeros while the file stays small: the
// zeros are deflated once and the other copies take the compressed data as it is.
inline bool writeBomb(const QString &path, int copies)
{
    const QString seed = path + QStringLiteral(".seed");
    if (!write(seed, {{QStringLiteral("zeros"), QByteArray(64 << 20, '\0')}}))
        return false;
    int code = 0;
    zip_t *source = zip_open(QFile::encodeName(seed).constData(), ZIP_RDONLY, &code);
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    bool ok = source && archive;
    for (int i = 0; ok && i < copies; ++i) {
        zip_source_t *copy = zip_source_zip(archive, source, 0, 0, 0, -1);
        const QByteArray name = "word/media/zeros" + QByteArray::number(i) + ".png";
        ok = copy && zip_file_add(archive, name.constData(), copy, 0) >= 0;
    }
    ok = ok && zip_close(archive) == 0;
    if (!ok && archive)
        zip_discard(archive);
    if (source)
        zip_discard(source);
    QFile::remove(seed);
    return ok;
}

} // namespace DocxFixture
