include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zeps)
install(TARGETS zeps zidezor EXPORT zeps)
install(DIRECTORY include/ TYPE INCLUDE)
install(FILES zidezor/zidezor.h TYPE INCLUDE)
install(EXPORT zeps NAMESPACE zeps:: FILE zepsConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(zepsConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zepsConfigVersion.cmake DESTINATION ${package_dir})

# The pkg-config file finds the prefix from its own place, so `cmake --install --prefix` can choose any.
file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(cmake/zeps.pc.in zeps.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zeps.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
