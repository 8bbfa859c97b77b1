#include "fuzzapplication.h"

#include <QGuiApplication>
#include <QImageReader>

void StartFuzzApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own warnings about broken files would drown the fuzzer's report.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static QGuiApplication application(*argc, *argv);
    QImageReader::setAllocationLimit(1024);
}
