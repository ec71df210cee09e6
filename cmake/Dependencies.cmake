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

# The text layer's built-in character tables are generated from the Unicode Character Database.
find_path(TALMIR_UNICODE_DIR Unihan_Variants.txt.bz2 PATHS /usr/share/unicode REQUIRED)
find_program(TALMIR_BZIP2 bzip2 REQUIRED)
