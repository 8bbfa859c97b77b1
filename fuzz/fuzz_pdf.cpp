// The PDF load-and-stamp path: any bytes as the source PDF, stamped with a text row, a seal and a
// cross-page seal as the PDF page does. A PDF that cannot be stamped must fail with the job's
// error and leave no output.
#include "fuzzapplication.h"
#include "fuzzinput.h"

#include "pdfwatermarkjob.h"

#include <QDir>

#include <cstdlib>
#include <stdexcept>

namespace {

QString g_seal;
QString g_outputs;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzApplication(argc, argv);
    g_seal = WriteFuzzPicture(QStringLiteral("seal.png"), 24, QColor(200, 0, 0, 160));
    g_outputs = QDir(FuzzWorkFolder()).filePath(QStringLiteral("out"));
    if (!QDir().mkpath(g_outputs))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PdfWatermarkOptions options;
    options.pdfPath = WriteFuzzInput(data, size, QStringLiteral("input.pdf"));
    options.mode = PdfWatermarkMode::TextAndSeal;
    options.text = QStringLiteral("投标专用 Fuzz");
    options.fontFamily = QStringLiteral("SimSun");
    options.textSize = 12;
    options.rows = 2;
    options.sealPath = g_seal;
    options.position = SealPosition::BottomRight;
    options.crossPage = true;
    options.outputFolder = g_outputs;
    try {
        StampPdfFile(options);
    } catch (const std::runtime_error &) {
        if (!QDir(g_outputs).isEmpty())
            std::abort(); // a failed job must leave nothing behind
    }
    QDir outputs(g_outputs);
    for (const QString &name : outputs.entryList(QDir::Files))
        outputs.remove(name);
    return 0;
}
