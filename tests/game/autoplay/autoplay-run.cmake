# Plays level 0 twice with the same seed and the built-in player, each time in
# a fresh data folder, and checks the --json results:
#   cmake -DPROGRAM=snowball-siege -DDATA_DIR=dir -DSEED=1 -DSECONDS=310 -P autoplay-run.cmake
# Both games run at least 300 s of game clock and end in game over with the
# records and upgrades files written; snowmen fall to three weapons or more and
# presents are brought back; the two results agree in everything but wall time.

function(fail message)
  message(FATAL_ERROR "${message}\n${result}")
endfunction()

set(weapons Pistol ShotGun MachineGun Sniper Flare Bubble)
set(results)
foreach(run 1 2)
  set(dir ${DATA_DIR}/run${run})
  file(REMOVE_RECURSE ${dir})
  execute_process(
    COMMAND ${EMULATOR} ${PROGRAM} --headless --level 0 --seed ${SEED} --autoplay --max-game-seconds ${SECONDS} --json
            --data-dir ${dir}
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}\n${out}")
  endif()
  # The result is the last line of standard output.
  string(STRIP "${out}" out)
  string(REGEX MATCH "[^\n]*$" result "${out}")

  string(JSON over GET "${result}" gameOver)
  if(NOT over)
    fail("run ${run} did not end in game over")
  endif()
  string(JSON time GET "${result}" gameTime)
  string(REGEX REPLACE "[.].*" "" seconds "${time}")
  if(NOT seconds GREATER_EQUAL 300)
    fail("run ${run} lasted ${time} s of game clock")
  endif()
  foreach(file records upgrades)
    if(NOT EXISTS ${dir}/${file})
      fail("run ${run} wrote no ${file} file")
    endif()
  endforeach()
  set(used 0)
  foreach(w ${weapons})
    string(JSON n GET "${result}" statistics defeatedSnowmans${w})
    if(n GREATER 0)
      math(EXPR used "${used} + 1")
    endif()
  endforeach()
  if(NOT used GREATER_EQUAL 3)
    fail("run ${run} defeated snowmen with ${used} weapons")
  endif()
  string(JSON returned GET "${result}" statistics presentsTakenToTree)
  if(NOT returned GREATER 0)
    fail("run ${run} brought no present back")
  endif()

  string(JSON result REMOVE "${result}" wallSeconds)
  list(APPEND results "${result}")
endforeach()

list(GET results 0 first)
list(GET results 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed played differently:\n${first}\n${second}")
endif()
message(STATUS "level 0, seed ${SEED}: ${first}")
