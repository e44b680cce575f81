# The Debian package of what `make install` installs, made by CPack (`make package`).
# Included from the top folder, where CPack has to be set up.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quobb3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quobb 3 team")
set(CPACK_PACKAGE_CONTACT "The Quobb 3 team <quobb3@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling puzzle-platformer in ten hard stages")
set(CPACK_PACKAGE_DESCRIPTION "Steer a little figure through ten stages of spikes, traps, mines, crumbling floors,
pushable blocks, water, moving platforms and monsters; collect every ring to open the
exit before the clock runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl1.2debian (>= 1.2.15), libsdl-mixer1.2 (>= 1.2.12), zlib1g, libpng16-16")
include(CPack)
