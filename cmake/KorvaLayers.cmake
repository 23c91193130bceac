# Include paths that keep the layers apart. A platform library must not see the subsystems, so
# it compiles against a folder in the build tree that holds a link to its own source folder
# only: "platform/engine/Engine.h" reads the same, "store/DbHead.h" is not found. Another
# platform library linking it sees that folder too; the subsystems and the tests, which see all
# of src/ anyway, see src/ through it. tests/layers/check_layers.py checks the same rule on
# the sources.

# The target compiles against root; platform libraries that link it see root, others src/.
function(korva_layer_includes target root)
    set_target_properties(${target} PROPERTIES KORVA_PLATFORM ON)
    target_include_directories(${target}
        PRIVATE ${root}
        INTERFACE $<IF:$<BOOL:$<TARGET_PROPERTY:KORVA_PLATFORM>>,${root},${PROJECT_SOURCE_DIR}/src>)
endfunction()

# korva_platform_includes(<target> <folder under src/platform>)
function(korva_platform_includes target folder)
    set(root ${CMAKE_BINARY_DIR}/layers/platform-${folder})
    file(MAKE_DIRECTORY ${root}/platform)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform/${folder} ${root}/platform/${folder} SYMBOLIC)
    korva_layer_includes(${target} ${root})
endfunction()

# korva_common_includes(<target> <headers of src/common...>): the target compiles against these
# headers of common/ only (the conversion library's own).
function(korva_common_includes target)
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    file(MAKE_DIRECTORY ${root}/common)
    foreach(header IN LISTS ARGN)
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/common/${header} ${root}/common/${header} SYMBOLIC)
    endforeach()
    korva_layer_includes(${target} ${root})
endfunction()
