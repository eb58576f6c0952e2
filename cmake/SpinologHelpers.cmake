# SPDX-License-Identifier: GPL-2.0-or-later
# Build conventions shared by every target of the project.

# Compile options and definitions for our own code.
# Tests may build strings and variants from literals (QT_RESTRICTED_CAST_FROM_ASCII).
function(spinolog_set_strict target)
    cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wsuggest-override)
    if(ARG_TEST)
        target_compile_definitions(${target} PRIVATE QT_RESTRICTED_CAST_FROM_ASCII)
    else()
        target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII)
    endif()
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_TO_ASCII
        QT_NO_FOREACH
        QT_USE_QSTRINGBUILDER
        QT_NO_URL_CAST_FROM_STRING
        QT_NO_CAST_FROM_BYTEARRAY)
endfunction()

# spinolog_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One library per source folder, shared unless BUILD_SHARED_LIBS is OFF; its
# folder is its include root's child, so headers are included as
# "platform/db/recordset.h". PUBLIC_LIBS are the libraries its headers
# include, PRIVATE_LIBS those only its sources include.
function(spinolog_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    # A library names every library it uses: one that forgets one fails to
    # link here instead of working by chance through another library.
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
        target_link_options(${name} PRIVATE "LINKER:--no-undefined")
    endif()
    spinolog_set_strict(${name})
    # Its sources are compiled eight to a batch, parsing Qt's headers once per
    # batch instead of once per source: the build takes a quarter of the time.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${SPINOLOG_UNITY_BUILD}
        UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# spinolog_build_alone(<target> <source>...)
# Sources of <target> compiled on their own, outside its batches: those that
# repeat a file-local name another source of the library also defines (an
# anonymous namespace's ObjectName or CrLf, say).
function(spinolog_build_alone target)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# spinolog_add_test(<folder> <name> SOURCES ... [LIBS ...] [BOTH_ENGINES] [SHARDS n])
# Registers the test as "<folder>.<name>" with the label <folder>. With
# BOTH_ENGINES it is registered a second time as "<folder>.<name>.postgres",
# labelled "postgres" too, which runs the same cases on PostgreSQL. With
# SHARDS n each of these is registered n times instead, as
# "<folder>.<name>[.postgres].<k>of<n>", each running its share of the data
# rows (SPINOLOG_TEST_SHARD, see tests/support/testshard.h) so that a long
# test runs side by side with itself. With X11 the test runs on a real X
# server of its own (xvfb-run, Qt's xcb platform) instead of offscreen, for
# what only X11 has, such as the selection a middle-click pastes; it is
# labelled "x11" too, so that "ctest -L x11" runs those alone.
function(spinolog_add_test folder name)
    cmake_parse_arguments(ARG "BOTH_ENGINES;X11" "SHARDS" "SOURCES;LIBS" ${ARGN})
    set(target tst_${folder}_${name})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE Qt6::Test spinolog_test_support spinolog_test_services
        ${ARG_LIBS})
    spinolog_set_strict(${target} TEST)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(labels ${folder})
    set(display offscreen)
    if(ARG_X11)
        list(APPEND labels x11)
        set(display x11)
    endif()
    _spinolog_register_test(${folder} ${name} ${target} sqlite "${labels}" "${ARG_SHARDS}" ${display})
    if(ARG_BOTH_ENGINES)
        _spinolog_register_test(${folder} ${name}.postgres ${target} postgres "${labels};postgres"
            "${ARG_SHARDS}" ${display})
    endif()
endfunction()

function(_spinolog_register_test folder name target engine labels shards display)
    set(environment "QT_QPA_PLATFORM=offscreen;SPINOLOG_TEST_ENGINE=${engine}")
    set(command ${target})
    if(display STREQUAL "x11")
        # A server of its own per test (-a finds a free display), sized as
        # the clinic's screens are.
        set(environment "QT_QPA_PLATFORM=xcb;SPINOLOG_TEST_ENGINE=${engine}")
        set(command xvfb-run -a -s "-screen 0 1366x768x24" $<TARGET_FILE:${target}>)
    endif()
    # Until ctest has timed a run (a fresh clone, CI), the longest tests start
    # first so that none of them is left running alone at the end: the shards
    # of a test long enough to be split, then the PostgreSQL runs.
    set(cost 1)
    if(engine STREQUAL "postgres")
        set(cost 2)
    endif()
    if(shards)
        math(EXPR cost "${cost} + 2")
    endif()
    if(NOT shards)
        add_test(NAME ${folder}.${name} COMMAND ${command})
        set_tests_properties(${folder}.${name} PROPERTIES
            LABELS "${labels}" ENVIRONMENT "${environment}" TIMEOUT 300 COST ${cost})
        return()
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(test ${folder}.${name}.${number}of${shards})
        add_test(NAME ${test} COMMAND ${command})
        set_tests_properties(${test} PROPERTIES
            LABELS "${labels}"
            ENVIRONMENT "${environment};SPINOLOG_TEST_SHARD=${index}/${shards}"
            TIMEOUT 300 COST ${cost})
    endforeach()
endfunction()
