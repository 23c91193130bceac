# The optimisation of test code: -Og compiles a test batch in a sixth less time than -O1. Like
# -O2 it defines __OPTIMIZE__, which GCC needs to match between a precompiled header and its user.
set(KORVA_TEST_OPTIMIZE -Og)

# The file that AUTOMOC compiles for a target of test code holds no moc output (its classes are
# moc'd through "#include "X.moc"" in their own file): it compiles without the precompiled header,
# in a fraction of the time it takes to load that header.
function(korva_moc_without_pch target)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# korva_add_test_program(<name> SOURCES <files...> [LIBS <targets...>] [WRAPPER <script>])
# One GoogleTest program, run offscreen under CTest as <name> (through the wrapper script, given
# the program's path and arguments, when there is one). Test folders follow the source
# folders (tests/store tests src/store); a folder holds one or a few programs, named after the
# folder ("store.open", "platform/ui"); the target is test_<name> with '/' and '.' as '_'.
function(korva_add_test_program name)
    cmake_parse_arguments(ARG "" "WRAPPER" "SOURCES;LIBS" ${ARGN})
    string(REGEX REPLACE "[/.]" "_" target "test_${name}")
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE korva_testmain ${ARG_LIBS})
    # The reset before each test (tests/CMakeLists.txt): the program's for the subsystems' test
    # programs, with the window driver's reports emptied where they use it; none for the
    # platform libraries'.
    if("korva_lib" IN_LIST ARG_LIBS)
        target_link_libraries(${target} PRIVATE korva_testreset)
        if("korva_ui_testing" IN_LIST ARG_LIBS)
            target_link_libraries(${target} PRIVATE korva_testdriver)
        endif()
    else()
        target_link_libraries(${target} PRIVATE korva_testnoreset)
    endif()
    target_precompile_headers(${target} REUSE_FROM korva_testpch)
    korva_moc_without_pch(${target})
    # Test code is compiled with less optimisation (docs/build.md), and the library under test
    # keeps its own.
    target_compile_options(${target} PRIVATE ${KORVA_TEST_OPTIMIZE})
    # Screenshots a test takes of its windows go to the build folder, to be looked at.
    target_compile_definitions(${target} PRIVATE KORVA_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}/screenshots")
    if(KORVA_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A test file's fixture in an anonymous namespace is the base of each TEST_F class; in a
        # unity batch the file is an included one, where GCC takes that for a header's fault.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(ARG_WRAPPER)
        add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${target}> --gtest_brief=1)
    else()
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
    endif()
    # No test reaches the desktop session of the one who runs it (its keyring above all): the
    # session bus named is none; the keyring's tests get one of their own from their wrapper.
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVA_HOME=${PROJECT_SOURCE_DIR}/program;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/korva-bus"
        TIMEOUT 900)
endfunction()

# korva_add_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
function(korva_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
    target_precompile_headers(bench_${name} REUSE_FROM korva_pch)
    korva_moc_without_pch(bench_${name})
endfunction()
