# talmir_add_folder(<name> [HAS_EXPORTS] SOURCES <file>... [LINKS <target>...])
#
# Makes the static target talmir_<name>, also known as talmir::<name>. Its headers are included by
# their path from the project's root. HAS_EXPORTS puts the folder's exports into libtalmir.so.
function(talmir_add_folder name)
    cmake_parse_arguments(PARSE_ARGV 1 arg HAS_EXPORTS "" "SOURCES;LINKS")
    set(target talmir_${name})
    add_library(${target} STATIC ${arg_SOURCES})
    add_library(talmir::${name} ALIAS ${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
    if(arg_HAS_EXPORTS)
        set_property(GLOBAL APPEND PROPERTY TALMIR_EXPORTING_FOLDERS ${target})
    endif()
endfunction()
