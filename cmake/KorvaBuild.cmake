# Build speed: unity batches, cheaper debug information, a fast linker. docs/build.md gives
# what each one buys.

# Unity builds: each target compiles its sources in batches of this many files, so the Qt and
# project headers are parsed once a batch. A file whose file-local names clash with another's
# is marked SKIP_UNITY_BUILD_INCLUSION in its folder's list and compiled alone.
option(KORVA_UNITY_BUILD "Compile each target's sources in batches" ON)
set(KORVA_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch")
set(CMAKE_UNITY_BUILD ${KORVA_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${KORVA_UNITY_BATCH_SIZE})

# The program's libraries (korva_lib and the platform libraries) as shared libraries: each test
# program and tool then links in a fraction of a second into a file of a few megabytes, instead
# of copying the whole program into each of some 200 executables. A program does not relink when
# only a library's code changed: it loads the new library when it starts.
option(KORVA_SHARED_LIBS "Build the program's libraries as shared libraries" ON)
if(KORVA_SHARED_LIBS)
    set(KORVA_LIBRARY_TYPE SHARED)
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
    set(KORVA_LIBRARY_TYPE STATIC)
endif()

# Debug information: "lines" (-g1) keeps file and line in backtraces and costs a fraction of
# "full" (-g); "none" builds without. Applies to the Debug and RelWithDebInfo configurations.
set(KORVA_DEBUG_INFO "lines" CACHE STRING "Debug information: full, lines or none")
set_property(CACHE KORVA_DEBUG_INFO PROPERTY STRINGS full lines none)
foreach(config DEBUG RELWITHDEBINFO)
    string(REGEX REPLACE "(^| )-g[0-9]?( |$)" " " CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
endforeach()
if(KORVA_DEBUG_INFO STREQUAL "full")
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g>)
elseif(KORVA_DEBUG_INFO STREQUAL "lines")
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
elseif(NOT KORVA_DEBUG_INFO STREQUAL "none")
    message(FATAL_ERROR "KORVA_DEBUG_INFO must be full, lines or none, not '${KORVA_DEBUG_INFO}'")
endif()

# The linker: mold, else lld, else the compiler's default (scripts/setup installs mold).
set(KORVA_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld), mold, lld or default")
set_property(CACHE KORVA_LINKER PROPERTY STRINGS auto mold lld default)
set(korva_linker ${KORVA_LINKER})
if(korva_linker STREQUAL "auto")
    find_program(KORVA_MOLD mold)
    find_program(KORVA_LLD ld.lld)
    if(KORVA_MOLD)
        set(korva_linker mold)
    elseif(KORVA_LLD)
        set(korva_linker lld)
    else()
        set(korva_linker default)
    endif()
endif()
if(NOT korva_linker STREQUAL "default")
    add_link_options(-fuse-ld=${korva_linker})
endif()
message(STATUS "Linker: ${korva_linker}; debug information: ${KORVA_DEBUG_INFO}; unity batches: "
    "${KORVA_UNITY_BUILD} (${KORVA_UNITY_BATCH_SIZE} files); libraries: ${KORVA_LIBRARY_TYPE}")
