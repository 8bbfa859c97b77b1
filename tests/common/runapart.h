#pragma once

#include <QByteArrayList>
#include <QTest>
#include <QtGlobal>

// A test function that CTest runs as a test of its own (marvessa_add_test … APART function) is
// skipped by the program's whole run there, which names it in MARVESSA_RUN_APART; run by hand,
// or as its own test, it runs.
#define SKIP_IF_RUN_APART()                                                                         \
    do {                                                                                           \
        if (qgetenv("MARVESSA_RUN_APART").split(',').contains(QTest::currentTestFunction()))       \
            QSKIP("runs as a CTest test of its own");                                              \
    } while (false)
