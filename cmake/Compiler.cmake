set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_STANDARD 99)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

if(PROJECT_IS_TOP_LEVEL AND NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()

# Results are the same on every processor only while no multiply and add are fused.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-math-errno -ffunction-sections -fdata-sections)

if(TALMIR_SANITIZERS)
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fsanitize=${TALMIR_SANITIZERS} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${TALMIR_SANITIZERS})
endif()

# The library compares pixels, never the fuzzer's bytes, so tracing comparisons would only slow it down.
if(TALMIR_SANITIZERS MATCHES fuzzer)
    add_compile_options(-fno-sanitize-coverage=trace-cmp)
endif()
