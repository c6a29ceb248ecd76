# Unity builds (CMAKE_UNITY_BUILD, the ci and fuzz-smoke presets) compile a few
# files of a target as one. These files keep a compile of their own: a
# file-local helper of theirs shares its name with one of a neighbour's (vec,
# setEmission, play). Included once the engine and game folders are added.
set_source_files_properties(${PROJECT_SOURCE_DIR}/engine/navigation/Navigation.cpp
  DIRECTORY ${PROJECT_SOURCE_DIR}/engine/navigation PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(${PROJECT_SOURCE_DIR}/game/santa/SantaMovement.cpp
                            ${PROJECT_SOURCE_DIR}/game/santa/SantaPickups.cpp
  DIRECTORY ${PROJECT_SOURCE_DIR}/game/santa PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
