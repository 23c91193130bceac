# Include paths that keep the layers apart. A platform library must not see the subsystems, so
# instead of all of src/ it gets a folder in the build tree that holds a link to its own source
# folder only: "platform/engine/Engine.h" reads the same, "store/DbHead.h" is not found.
# tests/layers/check_includes.sh checks the same rule on the sources.

# korva_platform_includes(<target> <folder under src/platform>)
function(korva_platform_includes target folder)
    set(root ${CMAKE_BINARY_DIR}/layers/platform-${folder})
    file(MAKE_DIRECTORY ${root}/platform)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform/${folder} ${root}/platform/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# korva_common_includes(<target> <headers of src/common...>): the target's users see only
# these headers of common/ (the conversion library's own).
function(korva_common_includes target)
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    file(MAKE_DIRECTORY ${root}/common)
    foreach(header IN LISTS ARGN)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/common/${header} ${root}/common/${header} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
