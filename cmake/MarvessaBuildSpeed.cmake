# What makes a fresh build quicker without changing what it builds.

# gold links our programs in about half the time of the default linker; the test programs are
# many, each with the debug information of the libraries it links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold MARVESSA_HAVE_GOLD)
if(MARVESSA_HAVE_GOLD AND NOT MARVESSA_FUZZ)
    add_link_options(-fuse-ld=gold)
endif()

# Qt's headers are a large part of what each of our files compiles. They are precompiled once per
# level, by a target of their own, and the libraries, programs, fixtures and tests of that level
# compile against it: GUI for everything free of widgets, WIDGETS for the windows and their tests.
# The PDF library adds qpdf's headers and the office backend the UNO headers in one of their own.
# A precompiled header made per target cost 11 to 16 CPU-seconds each time, more than a library of
# two files or a test program of one saves with it; a single one with the widget and qpdf headers
# for all made every file that does not need them slower to start. Qt Test stays out: its headers
# test which Qt modules and which test folder a program has, which differ between the programs.
# A widget header in the GUI one would be no way around the widget-free rule: a file still has to
# include a header from its target's include path. MARVESSA_PCH=OFF builds without, which shows a
# file that forgot an include. The fuzz build (clang, sanitizers, one library in C++17) goes without.
option(MARVESSA_PCH "Precompile the Qt headers" ON)
set(MARVESSA_USE_PCH OFF)
if(MARVESSA_PCH AND NOT MARVESSA_FUZZ)
    set(MARVESSA_USE_PCH ON)
endif()

set(MARVESSA_PCH_CORE
    <algorithm> <functional> <memory> <optional> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
    <QRegularExpression> <QString> <QStringList> <QTemporaryDir> <QUrl>)
set(MARVESSA_PCH_GUI ${MARVESSA_PCH_CORE} <QColor> <QImage> <QPainter>)
set(MARVESSA_PCH_WIDGETS ${MARVESSA_PCH_GUI}
    <QApplication> <QComboBox> <QLabel> <QLineEdit> <QPushButton> <QRadioButton> <QSpinBox> <QWidget>)

# GCC takes a precompiled header only where every macro it was made with is defined alike, so each
# is made with what all our targets define (ours and Qt Core's) and takes the other Qt headers'
# folders without their modules' defines.
if(MARVESSA_USE_PCH)
    foreach(level GUI WIDGETS)
        string(TOLOWER ${level} name)
        add_library(marvessa_pch_${name} OBJECT "${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp")
        set_target_properties(marvessa_pch_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_link_libraries(marvessa_pch_${name} PRIVATE marvessa_options Qt6::Core)
        target_include_directories(marvessa_pch_${name} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
            $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
        target_precompile_headers(marvessa_pch_${name} PRIVATE ${MARVESSA_PCH_${level}})
    endforeach()
endif()

# marvessa_precompile(target GUI|WIDGETS): target compiles against that level's precompiled header.
function(marvessa_precompile target level)
    if(MARVESSA_USE_PCH)
        string(TOLOWER ${level} name)
        target_precompile_headers(${target} REUSE_FROM marvessa_pch_${name})
    endif()
endfunction()

# marvessa_precompile_test(target GUI|WIDGETS): the same for a test or fuzz replay program or a
# fixture library, whose file of moc output is empty (each test includes its own) and is quicker
# without.
function(marvessa_precompile_test target level)
    marvessa_precompile(${target} ${level})
    if(MARVESSA_USE_PCH)
        get_target_property(binary_dir ${target} BINARY_DIR)
        set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()
