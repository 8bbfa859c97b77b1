# The core and job libraries must stay free of widgets so every job runs and tests without a
# window; this fails the configure step as soon as one of them links Qt Widgets.
function(marvessa_forbid_widgets target)
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(libs)
        foreach(lib IN LISTS libs)
            if(lib MATCHES "Widgets")
                message(FATAL_ERROR "${target} must not link Qt Widgets (found ${lib})")
            endif()
        endforeach()
    endif()
endfunction()

# One Qt Test executable per test source, registered with CTest. Widget tests need no display.
# Usage: marvessa_add_test(tst_name SOURCES a.cpp ... LIBS lib ... [LABELS label ...] [TIMEOUT s]
#                          [APART function ...])
# APART: test functions that take most of the program's time each run as a CTest test of their
# own (tst_name:function), beside the rest, instead of making the whole run wait for one program;
# the program's own test skips them (SKIP_IF_RUN_APART in runapart.h).
function(marvessa_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS;APART" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE marvessa_options Qt6::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
    if("marvessa_ui" IN_LIST ARG_LIBS)
        marvessa_precompile_test(${name} WIDGETS)
    else()
        marvessa_precompile_test(${name} GUI)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
    foreach(function IN LISTS ARG_APART)
        add_test(NAME ${name}:${function} COMMAND ${name} ${function})
        list(APPEND tests ${name}:${function})
    endforeach()
    set(timeout 300)
    if(ARG_TIMEOUT)
        set(timeout ${ARG_TIMEOUT})
    endif()
    set_tests_properties(${tests} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT ${timeout})
    if(ARG_APART)
        list(JOIN ARG_APART "," apart)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "MARVESSA_RUN_APART=${apart}")
    endif()
    if(ARG_LABELS)
        set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    # CTest starts the costliest tests first. Until a build folder has timings of its own, the
    # ones that drive LibreOffice are by far the longest; started last, they would leave the other
    # cores idle at the end of a run.
    if("word" IN_LIST ARG_LABELS)
        set_tests_properties(${tests} PROPERTIES COST 100)
    endif()
endfunction()
