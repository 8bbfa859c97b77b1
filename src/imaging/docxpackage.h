#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct zip;

// A .docx package (a ZIP archive) read in place, never unpacked: the parts a job changes (the
// pictures to watermark, copied out one by one under names of our own; the text parts of a
// find and replace, read into memory) are read alone, and the new package is the source with
// only those entries' data replaced. Every other entry keeps its exact bytes, its name and its
// place, so "[Content_Types].xml" stays first.
//
// Opening checks the whole package first and refuses it (JobError UnsafePackage) when
// - an entry name is absolute ("/x", "\x", "C:x") or has a ".." part, since such a name could
//   reach outside any folder it were unpacked into;
// - the entries would expand to more than kMaxExpandedBytes in all (a zip bomb). A real
//   document with pictures stays far below it; a deflate bomb of the same compressed size
//   goes far above.
class DocxPackage
{
public:
    static constexpr qint64 kMaxExpandedBytes = qint64(1) << 30; // 1 GiB

    // Opens and checks the package. Throws JobError (subject WordDocument): CannotOpen, Damaged
    // or UnsafePackage.
    explicit DocxPackage(const QString &path);
    ~DocxPackage();
    DocxPackage(const DocxPackage &) = delete;
    DocxPackage &operator=(const DocxPackage &) = delete;

    // All entry names, in the package's order.
    QStringList entryNames() const;

    // Indices of the JPEG and PNG pictures at the top of "word/media/" (by extension, any case).
    QList<int> mediaPictures() const;

    // Copies the entry's data to a new file. Never writes more than the entry's recorded size.
    // Throws JobError PictureUnreadable naming the entry when it cannot be read (damaged data,
    // wrong checksum), CannotWrite naming toFile when that cannot be written.
    void extractEntry(int index, const QString &toFile) const;

    // The entry's data. Throws JobError Damaged naming the package when it cannot be read
    // (damaged data, wrong checksum).
    QByteArray readEntry(int index) const;

    // Writes the package to target with the data of each entry in replacements (index → file)
    // taken from that file. The package is built under a temporary name in target's folder and
    // takes target's name only when complete (an older file of that name is replaced then), so
    // a failure leaves no partial package. Throws JobError CannotWrite naming target.
    void saveWithReplacements(const QString &target, const QHash<int, QString> &replacements) const;

    // As saveWithReplacements, with the new data of each entry (index → bytes) given in memory;
    // such an entry keeps its compression method and its time. Without any entry given, the
    // package written is a copy of the source, byte for byte.
    void saveWithContents(const QString &target, const QHash<int, QByteArray> &contents) const;

private:
    struct ArchiveCloser
    {
        void operator()(zip *archive) const;
    };

    // Copies the source to a temporary file beside target, lets `change` replace entries of that
    // copy (throwing on failure), writes it and gives it target's name.
    void saveChanged(const QString &target, const std::function<void(zip *archive)> &change) const;

    QString m_path;
    std::unique_ptr<zip, ArchiveCloser> m_archive;
    QStringList m_names;
};
