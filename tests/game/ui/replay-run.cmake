# Plays a seeded 60 s game in an offscreen window, started from the main menu
# by the keys of SCRIPT and recorded, then plays the recording back: both
# --json results agree in everything but the wall time.
#   cmake [-DEMULATOR=...] -DPROGRAM=snowball-siege -DSCRIPT=file -DDATA_DIR=dir
#         [-DGAME_SECONDS=60] -P replay-run.cmake
# The cheapest picture: the run is about the game, not the drawing.
if(NOT GAME_SECONDS)
  set(GAME_SECONDS 60)
endif()
# Ten seconds of frames beyond the game for the menus the script goes through.
math(EXPR frames "(${GAME_SECONDS} + 10) * 60")
set(common --autoplay --seed 9 --max-game-seconds ${GAME_SECONDS} --frames ${frames} --width 160 --height 90 --json
           --no-shadows --no-volumetricfog --no-postprocess --no-realtimereflection)
set(recording ${DATA_DIR}/recorded-input.txt)
foreach(run 1 2)
  file(REMOVE_RECURSE ${DATA_DIR}/run${run})
  if(run EQUAL 1)
    set(input --replay ${SCRIPT} --record-input ${recording})
  else()
    set(input --replay ${recording})
  endif()
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${common} ${input} --data-dir ${DATA_DIR}/run${run}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}\n${out}${err}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX MATCH "[^\n]*$" result "${out}")
  string(JSON over GET "${result}" gameOver)
  string(JSON time GET "${result}" gameTime)
  if(NOT over OR time LESS GAME_SECONDS)
    message(FATAL_ERROR "run ${run} did not play its ${GAME_SECONDS} s to the end: ${result}")
  endif()
  string(REGEX REPLACE "\"wallSeconds\":[^,}]*" "" result${run} "${result}")
endforeach()
file(STRINGS ${recording} lines REGEX "^[0-9]")
list(LENGTH lines events)
if(events LESS 4)
  message(FATAL_ERROR "the recording holds ${events} events, expected the script's 4 at least")
endif()
if(NOT result1 STREQUAL result2)
  message(FATAL_ERROR "the replay differs:\n${result1}\n${result2}")
endif()
