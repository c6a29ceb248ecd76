# SNOWBALL_LINKER: lld (or mold) links our big test binaries about five times
# faster than GNU ld. A linker that is asked for but missing stops the configure.
if(SNOWBALL_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=${SNOWBALL_LINKER} FROST_LINKER_${SNOWBALL_LINKER}_WORKS)
  if(NOT FROST_LINKER_${SNOWBALL_LINKER}_WORKS)
    message(FATAL_ERROR "SNOWBALL_LINKER=${SNOWBALL_LINKER}: the compiler cannot link with it (scripts/install-deps)")
  endif()
  add_link_options(-fuse-ld=${SNOWBALL_LINKER})
endif()
