# How a folder of src/, tests/ or bench/ becomes a target. Each takes every source file below it.

# A target that only owns a precompiled header, which others reuse.
function(tavelorn_precompiled target header)
    file(CONFIGURE OUTPUT ${target}.cpp CONTENT "")
    add_library(${target} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled/${header})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

tavelorn_precompiled(precompiled_core core.h Qt6::Core)
tavelorn_precompiled(precompiled_widgets widgets.h Qt6::Widgets)
tavelorn_precompiled(precompiled_tests tests.h Qt6::Core GTest::gmock)
# Business code has the platform's own headers precompiled too, which nearly halves its build time.
tavelorn_precompiled(precompiled_data data.h Qt6::Core)
tavelorn_precompiled(precompiled_windows windows.h Qt6::Core)
tavelorn_precompiled(precompiled_business_tests business_tests.h Qt6::Core GTest::gmock)

# tavelorn_library([USES folder...] [LINKS outside-library...] [WIDGETS])
#
# The library of the current folder of src/, named after it. It may include the folders that it USES and
# what they use; the build fails on any other include. Outside libraries stay private to it.
# A folder outside platform/ and its users also get the generated "handles/<stem>.h".
function(tavelorn_library)
    cmake_parse_arguments(ARG "WIDGETS" "" "USES;LINKS" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)

    set(visible ${folder})
    foreach(used IN LISTS ARG_USES)
        if(NOT TARGET ${used})
            message(FATAL_ERROR "src/${folder} cannot use ${used}: that is not a lower layer")
        endif()
        get_target_property(below ${used} VISIBLE_FOLDERS)
        list(APPEND visible ${below})
    endforeach()
    list(REMOVE_DUPLICATES visible)

    add_custom_command(OUTPUT layers.checked
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/src -DFOLDER=${folder} "-DVISIBLE=${visible}"
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMAND ${CMAKE_COMMAND} -E touch layers.checked
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMENT "Checking the includes of src/${folder}" VERBATIM)

    add_library(${name} STATIC ${sources} layers.checked)
    set_target_properties(${name} PROPERTIES VISIBLE_FOLDERS "${visible}" LINKER_LANGUAGE CXX)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_USES} PRIVATE ${ARG_LINKS})
    if(NOT folder MATCHES "^platform/")
        target_link_libraries(${name} PUBLIC handles)
    endif()
    if(ARG_WIDGETS)
        target_link_libraries(${name} PRIVATE Qt6::Widgets)
        target_precompile_headers(${name} REUSE_FROM precompiled_widgets)
    elseif(folder MATCHES "^platform/")
        target_precompile_headers(${name} REUSE_FROM precompiled_core)
    elseif("ui" IN_LIST visible)
        target_precompile_headers(${name} REUSE_FROM precompiled_windows)
    else()
        target_precompile_headers(${name} REUSE_FROM precompiled_data)
    endif()
    tavelorn_headers_alone(${name} "${sources}" "${ARG_LINKS}" ${ARG_WIDGETS})
endfunction()

# The precompiled headers hide a header that leans on what its includer included before it, until a program
# without them includes it. So each header of a library is compiled alone, without them, in a file of its
# own: the target <library>_headers, built by the target "headers" that CI builds.
add_custom_target(headers)
function(tavelorn_headers_alone name sources links widgets)
    set(checks)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR}/src ${source})
        set(check ${CMAKE_CURRENT_BINARY_DIR}/headers_alone/${header}.cpp)
        file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n")
        list(APPEND checks ${check})
    endforeach()
    if(NOT checks)
        return()
    endif()
    add_library(${name}_headers OBJECT EXCLUDE_FROM_ALL ${checks})
    target_link_libraries(${name}_headers PRIVATE ${name} ${links})
    if(widgets)
        target_link_libraries(${name}_headers PRIVATE Qt6::Widgets)
    endif()
    add_dependencies(headers ${name}_headers)
endfunction()

# tavelorn_tests(library... [NEEDS fixture...] [APART folder...])
#
# The test program of the current folder of tests/: <folder>_tests, with the folder's name as CTest label.
# A subfolder named programs/ is left out; it holds helper programs that tests start. NEEDS names CTest
# fixtures that its tests require, such as a server that they use. APART names subfolders whose tests make
# a program of their own, as those that need a bound of time of their own.
function(tavelorn_tests)
    cmake_parse_arguments(ARG "" "" "NEEDS;APART" ${ARGN})
    set(needs)
    if(ARG_NEEDS)
        set(needs FIXTURES_REQUIRED "${ARG_NEEDS}")
    endif()
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    list(FILTER sources EXCLUDE REGEX "^programs/")
    foreach(apart IN LISTS ARG_APART)
        list(FILTER sources EXCLUDE REGEX "^${apart}/")
    endforeach()

    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE test_main ${ARG_UNPARSED_ARGUMENTS})
    if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/platform/")
        target_precompile_headers(${name}_tests REUSE_FROM precompiled_tests)
    else()
        target_precompile_headers(${name}_tests REUSE_FROM precompiled_business_tests)
    endif()
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${name} TIMEOUT 300 ${needs})
endfunction()

# tavelorn_server_tests(name filter)
#
# The tests of the current folder's program that the filter picks once more, as the test NAME.OnTheServer,
# with every store of their installations on the tests' database server; skipped without one.
function(tavelorn_server_tests name filter)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    add_test(NAME ${name}.OnTheServer COMMAND ${folder}_tests --gtest_filter=${filter})
    set_tests_properties(${name}.OnTheServer PROPERTIES
        LABELS ${folder} ENVIRONMENT TAVELORN_TEST_SERVER=${CMAKE_BINARY_DIR}/test-server
        FIXTURES_REQUIRED test_server SKIP_RETURN_CODE 77 TIMEOUT 900)
endfunction()

# tavelorn_bench(library...)
#
# The benchmark program of the current folder of bench/: bench_<folder>, built by tools/bench and, with all
# the others, by the target "benches", which CI builds so that none is found broken only when it is timed.
function(tavelorn_bench)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)

    add_executable(bench_${name} EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(bench_${name} PRIVATE bench_support ${ARGN})
    add_dependencies(benches bench_${name})
endfunction()

# Adds every folder matched by the patterns that has a CMakeLists.txt.
function(tavelorn_add_folders)
    list(TRANSFORM ARGN APPEND /CMakeLists.txt OUTPUT_VARIABLE patterns)
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
    list(FILTER lists EXCLUDE REGEX "^support/")
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
