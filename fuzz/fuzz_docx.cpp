// The .docx package reader: any bytes as a .docx. Opening checks entry names and sizes; the media
// pictures are copied out and put back replaced by a small picture, and the new package must
// open again with the same entries in the same order.
#include "fuzzapplication.h"
#include "fuzzinput.h"

#include "docxpackage.h"
#include "joberror.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

QString g_replacement;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzApplication(argc, argv);
    g_replacement = WriteFuzzPicture(QStringLiteral("replacement.png"), 4, Qt::red);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString source = WriteFuzzInput(data, size, QStringLiteral("input.docx"));
    const QString output = QDir(FuzzWorkFolder()).filePath(QStringLiteral("output.docx"));
    const QString extracted = QDir(FuzzWorkFolder()).filePath(QStringLiteral("entry.bin"));
    QStringList names;
    try {
        const DocxPackage package(source);
        names = package.entryNames();
        QHash<int, QString> replacements;
        for (const int index : package.mediaPictures()) {
            try {
                package.extractEntry(index, extracted);
            } catch (const JobError &) {
                continue; // a damaged picture stays as it was, as in the job
            }
            replacements.insert(index, g_replacement);
        }
        package.saveWithReplacements(output, replacements);
    } catch (const JobError &) {
        return 0;
    }
    try {
        const DocxPackage written(output);
        if (written.entryNames() != names)
            std::abort();
    } catch (const JobError &) {
        std::abort(); // what we wrote must open again
    }
    QFile::remove(output);
    return 0;
}
