#include "docxreplace.h"

#include "docxpackage.h"
#include "docxstories.h"
#include "joberror.h"
#include "storyreplace.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace Word {

namespace {

// Whether the file is an OLE compound file holding an "EncryptedPackage" stream: the way Word
// stores a .docx protected by a password to open. Its directory entries are 128 bytes each,
// aligned to 128 bytes in the file: a name of UTF-16 code units, the name's length in bytes
// with its terminating zero at offset 64, the entry's type (2: stream) at 66.
bool isEncryptedPackage(const QString &path)
{
    static const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    static const QString streamName = QStringLiteral("EncryptedPackage");
    static const QByteArray name = [] {
        QByteArray bytes(2 * (streamName.size() + 1), '\0'); // with the terminating zero
        for (qsizetype i = 0; i < streamName.size(); ++i)
            bytes[2 * i] = static_cast<char>(streamName.at(i).unicode());
        return bytes;
    }();
    constexpr qsizetype kEntry = 128;
    constexpr qint64 kChunk = kEntry * 8192;
    const auto isEntry = [](const QByteArray &chunk, qsizetype at) {
        return chunk.at(at) == name.at(0) && QByteArrayView(chunk).sliced(at, name.size()) == name
               && static_cast<uchar>(chunk.at(at + 64)) == name.size() && chunk.at(at + 65) == 0 && chunk.at(at + 66) == 2;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(signature.size()) != signature || !file.seek(0))
        return false;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        for (qsizetype at = 0; at + kEntry <= chunk.size(); at += kEntry) {
            if (isEntry(chunk, at))
                return true;
        }
        if (chunk.size() < kChunk)
            break;
    }
    return false;
}

} // namespace

bool ReplaceInDocx(const QString &source, const QString &target, const QList<ReplacePair> &pairs)
{
    const QFileInfo info(source);
    if (!info.isFile())
        throw JobError(JobError::Kind::NotFound, JobError::Subject::WordDocument, source);
    std::optional<DocxPackage> package;
    try {
        package.emplace(source);
    } catch (const JobError &error) {
        if (error.kind() == JobError::Kind::Damaged && isEncryptedPackage(source))
            throw JobError(JobError::Kind::NeedsPassword, JobError::Subject::WordDocument, source);
        throw;
    }

    const auto damaged = [&](const QString &detail) {
        return JobError(JobError::Kind::Damaged, JobError::Subject::WordDocument, source, detail);
    };
    DocumentPart document;
    try {
        document = FindDocumentPart(*package);
    } catch (const JobError &error) {
        throw damaged(error.detail());
    }
    const auto replaceIn = [&](int index) {
        try {
            return ReplaceInStory(package->readEntry(index), pairs);
        } catch (const JobError &error) {
            if (error.path() == source)
                throw;
            throw damaged(package->entryNames().at(index) + QStringLiteral(": ") + error.detail());
        }
    };

    QHash<int, QByteArray> edited;
    StoryReplacement main = replaceIn(document.index);
    if (main.root != QLatin1String("document"))
        throw damaged(QStringLiteral("the main part is no Word document"));
    int count = main.count;
    if (main.xml)
        edited.insert(document.index, std::move(*main.xml));
    // Each header and footer once, however many sections name it.
    QList<int> done = {document.index};
    for (const QString &id : std::as_const(main.sectionStories)) {
        const int index = document.targets.value(id, -1);
        if (index < 0 || done.contains(index))
            continue;
        done.append(index);
        StoryReplacement story = replaceIn(index);
        count += story.count;
        if (story.xml)
            edited.insert(index, std::move(*story.xml));
    }
    package->saveWithContents(target, edited);
    return count > 0;
}

} // namespace Word
