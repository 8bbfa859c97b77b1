# What makes a fresh build quicker without changing what it builds.

# gold links our programs in about half the time of the default linker; the test programs are
# many, each with the debug information of the libraries it links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold MARVESSA_HAVE_GOLD)
if(MARVESSA_HAVE_GOLD AND NOT MARVESSA_FUZZ)
    add_link_options(-fuse-ld=gold)
endif()

# Qt's headers are most of what each of our files compiles. Every library compiles them once into a
# precompiled header, and the test programs share two of them (with and without the widgets), so a
# fresh build spends its time on our own code. GCC checks that a precompiled header was made with
# the same macros as the file that uses it and reads the headers themselves when not, so a file
# always compiles as it would without. MARVESSA_PCH=OFF builds without them, which shows a file that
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

# Test programs of one folder that link the same libraries share one precompiled header, kept by
# a host library that links what they link. Both matter: Qt Test names the folder in macros
# (QT_TESTCASE_BUILDDIR), the Qt modules linked decide what QTEST_MAIN starts, and GCC reuses a
# header only where such macros are the same. CMake turns -Winvalid-pch on for reused headers, so a
# test program that could not use its header fails to build instead of silently compiling slower.
function(marvessa_test_reuse_pch target libs)
    if(NOT MARVESSA_PCH)
        return()
    endif()
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    string(MAKE_C_IDENTIFIER "${folder}_${libs}" key)
    set(host marvessa_test_pch_${key})
    if(NOT TARGET ${host})
        set(source "${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp")
        file(CONFIGURE OUTPUT "${source}" CONTENT "// The host of a precompiled header shared by test programs.\n")
        add_library(${host} STATIC "${source}")
        target_link_libraries(${host} PRIVATE marvessa_options Qt6::Test ${libs})
        if("marvessa_ui" IN_LIST libs)
            set(headers ${MARVESSA_PCH_WIDGETS})
        else()
            set(headers ${MARVESSA_PCH_CORE})
        endif()
        target_precompile_headers(${host} PRIVATE ${headers} <QTemporaryDir> <QTest>)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
