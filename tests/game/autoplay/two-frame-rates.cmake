# Plays a level (LEVEL, 0 by default; from TIME_OF_DAY if given) with each seed at 30 and at 60
# frames per second, without a player (Santa aims and fires by himself), and checks that the
# --json results agree in everything but the frame and step counts and the wall time. With
# -DAUTOPLAY=ON the built-in player plays, and Santa must have walked:
#   cmake -DPROGRAM=snowball-siege -DDATA_DIR=dir -DLEVEL=1 "-DSEEDS=1;2" -DSECONDS=120 -P two-frame-rates.cmake
# Quality level 2 keeps the physics step at 1/60 s: on levels 0 and 1 a slow
# frame rate halves it, as the graphics settings mean it to.

if(NOT DEFINED LEVEL)
  set(LEVEL 0)
endif()
set(clock)
if(DEFINED TIME_OF_DAY)
  set(clock --time-of-day ${TIME_OF_DAY})
endif()
set(busy_keys snowmenDefeated presentsGone)
if(AUTOPLAY)
  list(APPEND clock --autoplay)
  set(busy_keys snowmenDefeated travelledMeters)
endif()

function(fail message)
  message(FATAL_ERROR "${message}")
endfunction()

foreach(seed ${SEEDS})
  set(results)
  set(frames)
  foreach(fps 30 60)
    set(dir ${DATA_DIR}/seed${seed}-fps${fps})
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    file(WRITE ${dir}/config "2\n0\n100\n100\n0\n1\n-\n")
    execute_process(
      COMMAND ${EMULATOR} ${PROGRAM} --headless --level ${LEVEL} ${clock} --seed ${seed} --fps ${fps}
              --max-game-seconds ${SECONDS} --json --data-dir ${dir}
      OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      fail("level ${LEVEL} seed ${seed} at ${fps} fps exited with ${rc}\n${out}")
    endif()
    string(STRIP "${out}" out)
    string(REGEX MATCH "[^\n]*$" result "${out}")
    string(JSON n GET "${result}" frames)
    list(APPEND frames ${n})
    foreach(busy ${busy_keys})
      string(JSON n GET "${result}" ${busy})
      if(NOT n GREATER 0)
        fail("level ${LEVEL} seed ${seed} at ${fps} fps: ${busy} is ${n}, too quiet a game to compare\n${result}")
      endif()
    endforeach()
    foreach(key frames fixedSteps wallSeconds)
      string(JSON result REMOVE "${result}" ${key})
    endforeach()
    list(APPEND results "${result}")
  endforeach()
  list(GET frames 0 at30)
  list(GET frames 1 at60)
  # About half as many frames (the loading cover lifts over a fixed number of frames).
  math(EXPR scaled30 "100 * ${at30}")
  math(EXPR scaled60 "55 * ${at60}")
  if(scaled30 GREATER scaled60)
    fail("level ${LEVEL} seed ${seed}: ${at30} frames at 30 fps and ${at60} at 60 fps: --fps took no effect")
  endif()
  list(GET results 0 slow)
  list(GET results 1 fast)
  if(NOT slow STREQUAL fast)
    fail("level ${LEVEL} seed ${seed} played differently at 30 and 60 fps:\n${slow}\n${fast}")
  endif()
  message(STATUS "level ${LEVEL} seed ${seed}, ${at30} and ${at60} frames: ${fast}")
endforeach()
