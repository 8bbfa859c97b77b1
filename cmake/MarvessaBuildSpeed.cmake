# What makes a fresh build quicker without changing what it builds.

# gold links our programs in about half the time of the default linker; the test programs are
# many, each with the debug information of the libraries it links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold MARVESSA_HAVE_GOLD)
if(MARVESSA_HAVE_GOLD AND NOT MARVESSA_FUZZ)
    add_link_options(-fuse-ld=gold)
endif()

# Qt's headers are a large part of what each of our files compiles. They are precompiled once, by
# a target of their own, and every library, program, fixture and test compiles against that one
# header (the office backend adds the UNO headers in one of its own). A precompiled header made per
# target cost 11 to 16 CPU-seconds each time, more than a library of two files or a test program
# of one saves with it. Qt Test stays out: its headers test which Qt modules and which test folder
# a program has, which differ between the test programs, so it would be rejected by all but one.
# The widget headers in it are no way around the widget-free rule: a file still has to include a
# header that is on its target's include path. MARVESSA_PCH=OFF builds without, which shows a file
# that forgot an include. The fuzz build (clang, sanitizers, one library in C++17) goes without.
option(MARVESSA_PCH "Precompile the Qt headers" ON)
set(MARVESSA_USE_PCH OFF)
if(MARVESSA_PCH AND NOT MARVESSA_FUZZ)
    set(MARVESSA_USE_PCH ON)
endif()

set(MARVESSA_PCH_CORE
    <algorithm> <functional> <memory> <optional> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
    <QRegularExpression> <QString> <QStringList> <QTemporaryDir> <QUrl>)
set(MARVESSA_PCH_SHARED ${MARVESSA_PCH_CORE}
    <QColor> <QImage> <QPainter>
    <QApplication> <QComboBox> <QLabel> <QLineEdit> <QPushButton> <QRadioButton> <QSpinBox> <QWidget>
    <qpdf/QPDF.hh> <qpdf/QPDFObjectHandle.hh>)

if(MARVESSA_USE_PCH)
    add_library(marvessa_pch OBJECT "${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp")
    set_target_properties(marvessa_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    # GCC takes a precompiled header only where every macro it was made with is defined alike, so
    # it is made with what all our targets define (ours and Qt Core's) and takes the other headers'
    # folders without their modules' defines.
    target_link_libraries(marvessa_pch PRIVATE marvessa_options Qt6::Core)
    foreach(dependency Qt6::Gui Qt6::Widgets qpdf::libqpdf)
        target_include_directories(marvessa_pch SYSTEM PRIVATE
            $<TARGET_PROPERTY:${dependency},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_precompile_headers(marvessa_pch PRIVATE ${MARVESSA_PCH_SHARED})
endif()

# marvessa_precompile(target): target compiles against the shared precompiled header.
function(marvessa_precompile target)
    if(MARVESSA_USE_PCH)
        target_precompile_headers(${target} REUSE_FROM marvessa_pch)
    endif()
endfunction()
