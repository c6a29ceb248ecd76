# Recast/Detour ship neither a CMake config nor a pkg-config file on Debian.
find_path(Recast_INCLUDE_DIR recastnavigation/DetourCommon.h)
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
  find_library(Recast_${lib}_LIBRARY NAMES ${lib})
endforeach()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast REQUIRED_VARS Recast_INCLUDE_DIR
  Recast_Recast_LIBRARY Recast_Detour_LIBRARY Recast_DetourCrowd_LIBRARY)
if(Recast_FOUND)
  foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
    if(Recast_${lib}_LIBRARY AND NOT TARGET Recast::${lib})
      add_library(Recast::${lib} UNKNOWN IMPORTED)
      set_target_properties(Recast::${lib} PROPERTIES
        IMPORTED_LOCATION ${Recast_${lib}_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES "${Recast_INCLUDE_DIR}/recastnavigation")
    endif()
  endforeach()
endif()
