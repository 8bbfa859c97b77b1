#include "fuzzapplication.h"

#include <QGuiApplication>
#include <QImageReader>

void StartFuzzApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own warnings about broken files would drown the fuzzer's report.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    // Never destroyed: Qt's font caches stay reachable to the end instead of being torn down in
    // an order the leak checker at exit would read as leaks.
    static auto *application = new QGuiApplication(*argc, *argv);
    Q_UNUSED(application);
    QImageReader::setAllocationLimit(1024);
}
