# Installs libtalmir.so, talmir.h, talmir.pc and a CMake package with the target talmir::talmir.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/talmir)
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS talmir EXPORT talmir INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/talmir.h TYPE INCLUDE)
install(EXPORT talmir NAMESPACE talmir:: FILE talmir-config.cmake DESTINATION ${package_dir})

write_basic_package_version_file(talmir-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/talmir-config-version.cmake DESTINATION ${package_dir})

# talmir.pc finds the header from where it lies itself, so that any prefix works.
file(RELATIVE_PATH include_from_pkgconfig ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/talmir.pc.in talmir.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/talmir.pc DESTINATION ${pkgconfig_dir})
