# Sets <out> to the 40 digits of the source revision: git's in a checkout, the one that `git archive`
# wrote into an archive, and zeros for a copy that has neither.
function(talmir_source_revision out)
    set(revision "")
    if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(COMMAND git rev-parse HEAD
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT revision)
        file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/archive-revision.txt revision)
    endif()
    string(LENGTH "${revision}" length)
    if(NOT length EQUAL 40 OR NOT revision MATCHES "^[0-9a-f]+$")
        string(REPEAT 0 40 revision)
    endif()
    set(${out} ${revision} PARENT_SCOPE)
endfunction()
