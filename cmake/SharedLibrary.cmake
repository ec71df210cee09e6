# libtalmir.so. Its operator new must serve all of the library's C++ and none of the host's, so the
# C++ runtime is linked in statically and every symbol but the header's functions is made local.

set(header ${PROJECT_SOURCE_DIR}/include/talmir.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
file(READ ${header} declarations)
string(REGEX MATCHALL "\nTALMIR_API [^(]+" exports "${declarations}")
list(TRANSFORM exports REPLACE "^.*[ *\n]([a-z0-9_]+)$" "\\1")
set(version_script ${PROJECT_BINARY_DIR}/talmir.map)
list(JOIN exports ";\n    " globals)
file(CONFIGURE OUTPUT ${version_script} CONTENT "{\n  global:\n    ${globals};\n  local: *;\n};\n")

add_library(talmir SHARED)
add_library(talmir::talmir ALIAS talmir)

# --exclude-libs hides whatever comes from an archive, so the exports are linked as objects.
get_property(folders GLOBAL PROPERTY TALMIR_EXPORTING_FOLDERS)
foreach(folder IN LISTS folders)
    target_sources(talmir PRIVATE $<TARGET_OBJECTS:${folder}>)
endforeach()

target_link_libraries(talmir PRIVATE talmir_operators ${folders})
target_include_directories(talmir INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
target_link_options(talmir PRIVATE
    -static-libstdc++
    LINKER:--exclude-libs,ALL
    LINKER:--gc-sections
    LINKER:--as-needed
    LINKER:--version-script=${version_script})
if(NOT TALMIR_SANITIZERS)
    target_link_options(talmir PRIVATE LINKER:--no-undefined)
endif()
set_target_properties(talmir PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    LINK_DEPENDS ${version_script})
