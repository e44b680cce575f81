# Cross build for the handheld: 32-bit ARM soft-float (Debian's armel, ARMv5TE, the nearest
# to the handheld's ARMv4T it has) with Debian's cross compiler. The libraries come from
# Debian's armel packages unpacked into QUOBB_SYSROOT (scripts/handheld-sysroot.sh); the C
# and C++ runtimes are the cross compiler's own, of the same release.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

if(NOT QUOBB_SYSROOT)
  set(QUOBB_SYSROOT ${CMAKE_BINARY_DIR}/sysroot)
endif()
set(QUOBB_SYSROOT ${QUOBB_SYSROOT} CACHE PATH "Unpacked armel packages")
# try_compile projects see the toolchain file again; let them know the sysroot.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUOBB_SYSROOT)
set(_lib ${QUOBB_SYSROOT}/usr/lib/arm-linux-gnueabi)

set(CMAKE_FIND_ROOT_PATH ${QUOBB_SYSROOT} /usr/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)

# pkg-config reads the sysroot's .pc files and puts the sysroot before their paths.
set(ENV{PKG_CONFIG_LIBDIR} ${_lib}/pkgconfig:${QUOBB_SYSROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${QUOBB_SYSROOT})
set(ENV{PKG_CONFIG_PATH} "")

# The libraries SDL and SDL_mixer load in turn are found there at link time too.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${_lib} -Wl,-rpath-link,${_lib}/pulseaudio -Wl,-rpath-link,${QUOBB_SYSROOT}/lib/arm-linux-gnueabi")
# -Wno-psabi: the notes on an ABI change of GCC 7.1 concern mixing with older compilers only.
set(CMAKE_CXX_FLAGS_INIT "-Wcast-align -Wno-psabi")

# Tests and test discovery run the ARM binaries under qemu-user in the same sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L ${QUOBB_SYSROOT})
