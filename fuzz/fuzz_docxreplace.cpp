// The batch find and replace on one .docx: any bytes as a .docx. A package it takes is copied with
// the keywords replaced in its main text, headers and footers; the copy must open again with the
// same entries in the same order, and each story the copy holds must come through the replace
// again.
#include "fuzzapplication.h"
#include "fuzzinput.h"

#include "docxpackage.h"
#include "docxreplace.h"
#include "joberror.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

// A keyword that grows into itself, one over markup characters, one that empties its text.
const QList<Word::ReplacePair> kPairs = {{QStringLiteral("公司"), QStringLiteral("有限公司")},
                                         {QStringLiteral("a"), QStringLiteral(" <&> ")},
                                         {QStringLiteral("e"), QString()}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString source = WriteFuzzInput(data, size, QStringLiteral("input.docx"));
    const QString output = QDir(FuzzWorkFolder()).filePath(QStringLiteral("output.docx"));
    const QString again = QDir(FuzzWorkFolder()).filePath(QStringLiteral("again.docx"));
    QStringList names;
    try {
        names = DocxPackage(source).entryNames();
        Word::ReplaceInDocx(source, output, kPairs);
    } catch (const JobError &) {
        return 0;
    }
    try {
        if (DocxPackage(output).entryNames() != names)
            std::abort();
        // What the replace wrote is well-formed and still the same kind of package.
        Word::ReplaceInDocx(output, again, kPairs);
    } catch (const JobError &) {
        std::abort();
    }
    QFile::remove(output);
    QFile::remove(again);
    return 0;
}
