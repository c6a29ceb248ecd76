# Installs the build into a fresh prefix and plays a short headless game from
# there, away from the source tree: the installed content must be the one read.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${err}")
endif()
foreach(f bin/snowball-siege share/snowball-siege/scenes/Level0.json share/snowball-siege/config/input-bindings.json
          share/snowball-siege/sounds/index.txt
          share/applications/snowball-siege.desktop share/icons/hicolor/scalable/apps/snowball-siege.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# A scene only the installed copy has: found only if the game reads share/snowball-siege.
file(WRITE ${PREFIX}/share/snowball-siege/scenes/InstalledOnly.json "{\n  \"objects\": []\n}\n")
set(ENV{SNOWBALL_CONTENT_DIR} "")
set(ENV{SNOWBALL_GENERATED_DIR} "")
set(run ${EMULATOR} ${PREFIX}/bin/snowball-siege --headless --seed 5 --data-dir ${PREFIX}/data --json)
execute_process(COMMAND ${run} --scene InstalledOnly --frames 5 WORKING_DIRECTORY ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"scene\":\"InstalledOnly\"")
  message(FATAL_ERROR "the installed game did not read its installed content (exit ${rc}):\n${out}${err}")
endif()
if(err MATCHES "No sounds found")
  message(FATAL_ERROR "the installed game did not find its installed sounds:\n${err}")
endif()
execute_process(COMMAND ${run} --level 0 --autoplay --max-game-seconds 20 WORKING_DIRECTORY ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"level\":0" OR NOT EXISTS ${PREFIX}/data/records)
  message(FATAL_ERROR "the installed game did not play level 0 to its end (exit ${rc}):\n${out}${err}")
endif()
