# Cross build for 64-bit Arm Linux with Debian's cross compilers, against a
# sysroot of Debian's arm64 packages (scripts/make-arm64-sysroot). Programs the
# tests start run under qemu-user through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT CMAKE_SYSROOT)
  if(DEFINED ENV{SNOWBALL_ARM64_SYSROOT})
    set(CMAKE_SYSROOT $ENV{SNOWBALL_ARM64_SYSROOT})
  else()
    get_filename_component(CMAKE_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../../build/arm64-sysroot ABSOLUTE)
  endif()
endif()
if(NOT EXISTS ${CMAKE_SYSROOT}/usr/include)
  message(FATAL_ERROR "no arm64 sysroot at ${CMAKE_SYSROOT}: run scripts/make-arm64-sysroot")
endif()

set(CMAKE_FIND_ROOT_PATH ${CMAKE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and prefixes their paths.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})

# Under qemu-user, llvmpipe's JIT (LLVM 15) can place a shader's code and its
# constants more than 4 GB apart in the guest's address space; the page-relative
# loads between them then point at unmapped memory and any drawing program
# crashes. A guest address space below 4 GB (-R) keeps them in reach.
find_program(SNOWBALL_QEMU NAMES qemu-aarch64-static qemu-aarch64)
if(SNOWBALL_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SNOWBALL_QEMU} -L ${CMAKE_SYSROOT} -R 0xf0000000)
endif()
