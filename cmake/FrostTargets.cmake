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

# The long game and picture tests carry the label "long": whole games, windowed
# runs and look tests, minutes each under an emulator. Without
# SNOWBALL_LONG_TESTS the test binaries that hold nothing else are not built, and
# `ctest -LE long` leaves out the long cases of the others (scripts/test-arm64 --unit).
option(SNOWBALL_LONG_TESTS "Build the test binaries that hold only long tests" ON)

# frost_test(name SOURCES ... DEPS ... [LONG] [LONG_CASES regex...]): one GoogleTest
# binary, its cases listed in CTest. LONG labels every case long; LONG_CASES those
# whose names match.
# In a unity build (CMAKE_UNITY_BUILD) four test files make one compile: each
# parses GoogleTest and the game's headers, so batches save most of that, and
# four keep the batches many enough for the cores and short enough for a rebuild.
function(frost_test name)
  cmake_parse_arguments(ARG "LONG" "" "SOURCES;DEPS;LONG_CASES" ${ARGN})
  if(ARG_LONG)
    if(NOT SNOWBALL_LONG_TESTS)
      return()
    endif()
    set(ARG_LONG_CASES ".*")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  frost_defaults(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 4)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SNOWBALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS
    PROPERTIES ENVIRONMENT "SNOWBALL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  set_property(TARGET ${name} PROPERTY FROST_LONG_CASES "${ARG_LONG_CASES}")
  frost_label_long_cases(${name} ${name}_TESTS "")
endfunction()

# frost_test_on_gles(name): the GL test binary's cases once more, on an OpenGL
# ES 3.0 context (SNOWBALL_GLES=1), named "gles30.<case>".
function(frost_test_on_gles name)
  if(NOT TARGET ${name})
    return()
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "gles30." DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_GLES_TESTS
    PROPERTIES ENVIRONMENT "SNOWBALL_GLES=1;SNOWBALL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  frost_label_long_cases(${name} ${name}_GLES_TESTS "gles30\\.")
endfunction()

# The discovered cases are known only when CTest reads the folder: a file it
# includes after the discovery's own labels the long ones from its list.
function(frost_label_long_cases name list prefix)
  get_property(cases TARGET ${name} PROPERTY FROST_LONG_CASES)
  if(NOT cases)
    return()
  endif()
  list(JOIN cases "|" cases)
  string(REPLACE "\\" "\\\\" pattern "^${prefix}(${cases})")
  # Under an emulator a long case draws or plays through emulated code: more time.
  set(properties "LABELS long")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND properties " TIMEOUT 1800")
  endif()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${list}_labels.cmake)
  file(WRITE ${file} "foreach(t IN LISTS ${list})\n"
                     "  if(t MATCHES \"${pattern}\")\n"
                     "    set_tests_properties(\"\${t}\" PROPERTIES ${properties})\n"
                     "  endif()\n"
                     "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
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
