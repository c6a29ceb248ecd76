# What `cmake --install` and CPack give a player: the game in bin/, its content in
# share/snowball-siege (where an installed executable looks for it), a desktop entry
# and an icon. Fonts come from the system's font packages.
install(TARGETS snowball-siege RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/snowball-siege)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/snowball-siege.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/snowball-siege.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snowball-siege)
set(CPACK_PACKAGE_VENDOR "Snowball Siege developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D winter action game: Santa defends the presents against snowmen")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Snowball Siege developers <snowball-siege@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri | libgl1")
include(CPack)
