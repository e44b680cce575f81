# The Debian package of what `make install` installs, made by CPack (`make package`).
# Included from the top folder, where CPack has to be set up.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quobb3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A native package: the project packages itself, so the version has no Debian revision
# and its changelog is changelog.gz (a changelog.Debian.gz belongs to a package of
# someone else's upstream release).
set(CPACK_PACKAGE_VENDOR "The Quobb 3 team")
set(CPACK_PACKAGE_CONTACT "The Quobb 3 team <team@quobb.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling puzzle-platformer in ten hard stages")
# Lines of the long description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Steer a little figure through ten stages of spikes, traps, mines, crumbling
floors, pushable blocks, water, moving platforms and monsters; collect every
ring to open the exit before the clock runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary really links, with the versions it needs, as dpkg-shlibdeps
# finds them: libc, libstdc++, SDL 1.2 (classic or sdl12-compat), SDL_mixer, zlib, libpng.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
