# Floating point: no fused multiply-add contraction and no fast-math, so seeded
# games give the same numbers on every architecture (GCC contracts a*b+c by
# default on aarch64, never on x86-64).
add_compile_options(-ffp-contract=off -fno-fast-math)

# The test presets point TMPDIR here, so that tests which name a fixed folder
# under it never meet the same test of another build tree running at once.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tmp)

# Shared target settings. Every library, tool, test and benchmark of ours goes
# through these so that warnings and include roots stay the same everywhere.

function(frost_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# frost_library(name SOURCES ... DEPS ...)
function(frost_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  frost_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# frost_test(name SOURCES ... DEPS ...): one GoogleTest binary, its cases listed in CTest.
# In a unity build (CMAKE_UNITY_BUILD) four test files make one compile: each
# parses GoogleTest and the game's headers, so batches save most of that, and
# four keep the batches many enough for the cores and short enough for a rebuild.
function(frost_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  frost_defaults(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 4)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SNOWBALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SNOWBALL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# frost_test_on_gles(name): the GL test binary's cases once more, on an OpenGL
# ES 3.0 context (SNOWBALL_GLES=1), named "gles30.<case>".
function(frost_test_on_gles name)
  gtest_discover_tests(${name} TEST_PREFIX "gles30." DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SNOWBALL_GLES=1;SNOWBALL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# frost_bench(name SOURCES ... DEPS ...)
function(frost_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  frost_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE SNOWBALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# Adds every direct subfolder of the current folder (and of its subfolders, to
# the given depth) that has a CMakeLists.txt, so modules join without editing us.
function(frost_add_present_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
