# What makes a fresh build quicker without changing what it builds.

# gold links our programs in about half the time of the default linker; the test programs are
# many, each with the debug information of the libraries it links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold MARVESSA_HAVE_GOLD)
if(MARVESSA_HAVE_GOLD AND NOT MARVESSA_FUZZ)
    add_link_options(-fuse-ld=gold)
endif()

# Qt's headers are most of what each of our files compiles. Every library of many files compiles
# them once into a precompiled header, so a fresh build spends its time on our own code. The test
# programs have one or two files each: a header precompiled for a handful of them costs about what
# it saves (Qt Test also names each test folder in its macros, which a shared header would have to
# match), so they compile without. MARVESSA_PCH=OFF builds without them, which shows a file that
# forgot an include.
option(MARVESSA_PCH "Precompile the Qt headers" ON)

set(MARVESSA_PCH_CORE
    <algorithm> <functional> <memory> <optional> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
    <QRegularExpression> <QString> <QStringList> <QUrl>)
set(MARVESSA_PCH_GUI ${MARVESSA_PCH_CORE} <QColor> <QImage> <QPainter>)
set(MARVESSA_PCH_WIDGETS ${MARVESSA_PCH_GUI}
    <QApplication> <QComboBox> <QLabel> <QLineEdit> <QPushButton> <QRadioButton> <QSpinBox> <QWidget>)

# marvessa_precompile(target CORE|GUI|WIDGETS [extra headers...])
function(marvessa_precompile target set)
    if(MARVESSA_PCH)
        target_precompile_headers(${target} PRIVATE ${MARVESSA_PCH_${set}} ${ARGN})
    endif()
endfunction()
