# Boost's static archives allocate through the library's private operators; its shared ones would not.
set(Boost_USE_STATIC_LIBS ON)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem iostreams thread)
find_package(Freetype 2.10 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Highway REQUIRED IMPORTED_TARGET libhwy>=1.0.3)

# The text layer's built-in character tables are generated from the Unicode Character Database.
find_path(TALMIR_UNICODE_DIR Unihan_Variants.txt.bz2 PATHS /usr/share/unicode REQUIRED)
find_program(TALMIR_BZIP2 bzip2 REQUIRED)
