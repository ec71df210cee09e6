# Boost's static archives allocate through the library's private operators; its shared ones would not.
set(Boost_USE_STATIC_LIBS ON)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem iostreams thread)
find_package(Freetype 2.10 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
# Highway is used for its headers alone: platform/vector_targets.cpp answers their questions at run time, so
# that Highway's shared library, and the shared C++ runtime that it needs, stay out of the host's process.
pkg_check_modules(Highway REQUIRED libhwy>=1.0.3)
add_library(talmir_highway INTERFACE)
target_include_directories(talmir_highway SYSTEM INTERFACE ${Highway_INCLUDE_DIRS})
# Only the targets that the tests run on every build machine are compiled: AVX2, SSE4, SSSE3 and the portable
# ones. The x86 targets above AVX2 are the AVX-512 family, in whichever forms this Highway knows, and not every
# machine that builds and tests the library has it; a processor with AVX-512 runs the AVX2 code. Every file of
# the project sees the one setting, so that no two of them disagree on the targets.
add_compile_definitions([=[HWY_DISABLED_TARGETS=(HWY_AVX2-1)]=])

# The text layer's built-in character tables are generated from the Unicode Character Database.
find_path(TALMIR_UNICODE_DIR Unihan_Variants.txt.bz2 PATHS /usr/share/unicode REQUIRED)
find_program(TALMIR_BZIP2 bzip2 REQUIRED)
