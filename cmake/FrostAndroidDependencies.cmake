# The Android build's outside libraries, built from source with the NDK and
# offered under the same imported target names as FrostDependencies.cmake.
# The sources are Debian bookworm's (the versions the desktop build uses),
# fetched by URL and checked against their SHA-256 before anything is built.
# Our add_compile_options (-ffp-contract=off) reach every library built here,
# so Bullet and Detour compute as on every other target.
include(FetchContent)
include(ExternalProject)
set(FETCHCONTENT_QUIET OFF)
set(frost_debian_pool https://deb.debian.org/debian/pool/main)

function(frost_fetch name url sha256)
  FetchContent_Declare(${name} URL ${url} URL_HASH SHA256=${sha256} DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
endfunction()

frost_fetch(SDL2 ${frost_debian_pool}/libs/libsdl2/libsdl2_2.26.5+dfsg.orig.tar.gz
            b3f2c822151804125d08db94c65852f711c2e5df2145a59da120748dc32eb9c3)
frost_fetch(bullet ${frost_debian_pool}/b/bullet/bullet_3.24+dfsg.orig.tar.xz
            43c1edae2024ba18bb5d7bfd3bb2394b066a79151a29789504a2d8efcdc333d7)
frost_fetch(recast ${frost_debian_pool}/r/recastnavigation/recastnavigation_1.5.1+git20210215.e75adf8.orig.tar.gz
            c647e307d6cc62ba00bfd888e82da83844bf1e72f2c98bed2f1d95bac229b950)
frost_fetch(freetype ${frost_debian_pool}/f/freetype/freetype_2.12.1+dfsg.orig.tar.xz
            7dedb6b9adf331559daea614a83b8de42a753e685ec8e1c4bdb4529eb880b0d1)
frost_fetch(openal ${frost_debian_pool}/o/openal-soft/openal-soft_1.19.1.orig.tar.gz
            9f3536ab2bb7781dbafabc6a61e0b34b17edd16bd6c2eaf2ae71bc63078f98c7)
frost_fetch(glm ${frost_debian_pool}/g/glm/glm_0.9.9.8+ds.orig.tar.xz
            0e678af38374a9d49dbd19f206bbc31564ddcd91449fe48ea8967a51ab3ccd69)
frost_fetch(nlohmann_json ${frost_debian_pool}/n/nlohmann-json3/nlohmann-json3_3.11.2.orig.tar.gz
            d69f9deb6a75e2580465c6c4c5111b89c4dc2fa94e3a85fcd2ffcd9a143d9273)
frost_fetch(stb ${frost_debian_pool}/libs/libstb/libstb_0.0~git20220908.8b5f1f3+ds.orig.tar.xz
            6949c8ff9f86d982cff1b384f1301a731cbaf3b3fa4d1728c7b48a02386d31d8)

# SDL2: the shared library SDLActivity loads; libmain links it.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
# Bullet: only the four libraries of its pkg-config file, single precision as Debian's.
set(USE_DOUBLE_PRECISION OFF CACHE BOOL "" FORCE)
foreach(option BUILD_BULLET2_DEMOS BUILD_CPU_DEMOS BUILD_OPENGL3_DEMOS BUILD_EXTRAS BUILD_UNIT_TESTS
               BUILD_BULLET3 BUILD_PYBULLET INSTALL_LIBS BUILD_SHARED_LIBS)
  set(${option} OFF CACHE BOOL "" FORCE)
endforeach()
# Recast/Detour, FreeType, OpenAL Soft: libraries only.
foreach(option RECASTNAVIGATION_DEMO RECASTNAVIGATION_TESTS RECASTNAVIGATION_EXAMPLES
               FT_DISABLE_HARFBUZZ FT_DISABLE_BROTLI FT_DISABLE_PNG FT_DISABLE_BZIP2
               ALSOFT_UTILS ALSOFT_EXAMPLES ALSOFT_TESTS ALSOFT_INSTALL)
  if(option MATCHES "^FT_DISABLE")
    set(${option} ON CACHE BOOL "" FORCE)
  else()
    set(${option} OFF CACHE BOOL "" FORCE)
  endif()
endforeach()
set(LIBTYPE STATIC CACHE STRING "" FORCE)
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
FetchContent_MakeAvailable(SDL2 bullet recast freetype openal glm nlohmann_json)
FetchContent_Populate(stb)

find_package(Threads REQUIRED)

add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::BULLET INTERFACE BulletSoftBody BulletDynamics BulletCollision LinearMath)
target_include_directories(PkgConfig::BULLET INTERFACE ${bullet_SOURCE_DIR}/src)

# Our code includes <recastnavigation/...> as the Debian package lays it out.
set(frost_recast_include ${CMAKE_BINARY_DIR}/recast-include)
file(GLOB recast_headers ${recast_SOURCE_DIR}/*/Include/*.h)
file(COPY ${recast_headers} DESTINATION ${frost_recast_include}/recastnavigation)
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
  add_library(Recast::${lib} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(Recast::${lib} INTERFACE ${lib})
  target_include_directories(Recast::${lib} INTERFACE ${frost_recast_include})
endforeach()

add_library(Stb::stb INTERFACE IMPORTED GLOBAL)
file(COPY ${stb_SOURCE_DIR}/ DESTINATION ${CMAKE_BINARY_DIR}/stb-include/stb FILES_MATCHING PATTERN "*.h")
target_include_directories(Stb::stb INTERFACE ${CMAKE_BINARY_DIR}/stb-include)

add_library(Freetype::Freetype ALIAS freetype)
add_library(OpenAL::OpenAL ALIAS OpenAL)

# OpenSSL (libcrypto only) with its own Configure for android-arm64.
set(frost_openssl ${CMAKE_BINARY_DIR}/openssl)
ExternalProject_Add(openssl_build
  URL ${frost_debian_pool}/o/openssl/openssl_3.0.17.orig.tar.gz
  URL_HASH SHA256=dfdd77e4ea1b57ff3a6dbde6b0bdc3f31db5ac99e7fdd4eaf9e1fbb6ec2db8ce
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env ANDROID_NDK_ROOT=${ANDROID_NDK}
                    PATH=${ANDROID_TOOLCHAIN_ROOT}/bin:$ENV{PATH} CFLAGS=-ffp-contract=off
                    perl <SOURCE_DIR>/Configure android-arm64 -D__ANDROID_API__=${ANDROID_PLATFORM_LEVEL}
                    no-shared no-tests no-apps no-docs --prefix=${frost_openssl} --libdir=lib
  BUILD_COMMAND ${CMAKE_COMMAND} -E env PATH=${ANDROID_TOOLCHAIN_ROOT}/bin:$ENV{PATH} make -j4 build_libs
  INSTALL_COMMAND make install_dev
  BUILD_BYPRODUCTS ${frost_openssl}/lib/libcrypto.a)
file(MAKE_DIRECTORY ${frost_openssl}/include)
add_library(OpenSSL::Crypto STATIC IMPORTED GLOBAL)
set_target_properties(OpenSSL::Crypto PROPERTIES IMPORTED_LOCATION ${frost_openssl}/lib/libcrypto.a
                      INTERFACE_INCLUDE_DIRECTORIES ${frost_openssl}/include)
add_dependencies(OpenSSL::Crypto openssl_build)

# SQLite: the amalgamation, generated from Debian's source tree by its own
# makefile (needs tclsh and a host C compiler), compiled with the NDK.
set(frost_sqlite ${CMAKE_BINARY_DIR}/sqlite)
ExternalProject_Add(sqlite_source
  URL ${frost_debian_pool}/s/sqlite3/sqlite3_3.40.1.orig.tar.xz
  URL_HASH SHA256=aaa776260ab4dc976db34aa7891819484c8676b5b2783123ebc6301e2ca5d655
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE
  BINARY_DIR ${frost_sqlite}
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env CC=cc <SOURCE_DIR>/configure --disable-tcl
  BUILD_COMMAND make sqlite3.c
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${frost_sqlite}/sqlite3.c ${frost_sqlite}/sqlite3.h)
add_library(frost_sqlite3 STATIC ${frost_sqlite}/sqlite3.c)
add_dependencies(frost_sqlite3 sqlite_source)
target_include_directories(frost_sqlite3 PUBLIC ${frost_sqlite})
target_compile_definitions(frost_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS frost_sqlite3)

# libepoxy (meson) with the NDK's compilers: GLES and EGL only.
set(frost_epoxy ${CMAKE_BINARY_DIR}/epoxy)
file(WRITE ${frost_epoxy}-cross.txt "[binaries]
c = '${CMAKE_C_COMPILER}'
ar = '${CMAKE_AR}'
strip = '${CMAKE_STRIP}'
[built-in options]
c_args = ['--target=aarch64-none-linux-android${ANDROID_PLATFORM_LEVEL}', '-ffp-contract=off']
c_link_args = ['--target=aarch64-none-linux-android${ANDROID_PLATFORM_LEVEL}']
[host_machine]
system = 'android'
cpu_family = 'aarch64'
cpu = 'armv8-a'
endian = 'little'
")
ExternalProject_Add(epoxy_build
  URL ${frost_debian_pool}/libe/libepoxy/libepoxy_1.5.10.orig.tar.gz
  URL_HASH SHA256=a7ced37f4102b745ac86d6a70a9da399cc139ff168ba6b8002b4d8d43c900c15
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE
  CONFIGURE_COMMAND meson setup <BINARY_DIR> <SOURCE_DIR> --cross-file ${frost_epoxy}-cross.txt
                    --prefix ${frost_epoxy} --libdir lib --default-library static
                    -Dglx=no -Degl=yes -Dx11=false -Dtests=false -Ddocs=false
  BUILD_COMMAND ninja -C <BINARY_DIR>
  INSTALL_COMMAND ninja -C <BINARY_DIR> install
  BUILD_BYPRODUCTS ${frost_epoxy}/lib/libepoxy.a)
file(MAKE_DIRECTORY ${frost_epoxy}/include)
add_library(PkgConfig::EPOXY STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::EPOXY PROPERTIES IMPORTED_LOCATION ${frost_epoxy}/lib/libepoxy.a
                      INTERFACE_INCLUDE_DIRECTORIES ${frost_epoxy}/include INTERFACE_LINK_LIBRARIES "EGL;GLESv3;dl")
add_dependencies(PkgConfig::EPOXY epoxy_build)
