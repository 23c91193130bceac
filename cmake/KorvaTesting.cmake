# korva_add_test_program(<folder> SOURCES <files...> [LIBS <targets...>])
# One GoogleTest program per source folder, run offscreen under CTest.
function(korva_add_test_program folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(target test_${folder})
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
    target_precompile_headers(${target} REUSE_FROM korva_pch)
    add_test(NAME ${folder} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${folder} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KORVA_HOME=${PROJECT_SOURCE_DIR}/program"
        TIMEOUT 900)
endfunction()

# korva_add_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
function(korva_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
    target_precompile_headers(bench_${name} REUSE_FROM korva_pch)
endfunction()
