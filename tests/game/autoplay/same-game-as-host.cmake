# Plays seeded autoplay games of level 0 with this (cross) build and with the
# host's build of the same source; their --json results must agree in everything
# but wall time, and in the distance Santa walked to within METERS_TOLERANCE_MM
# (default 0: exactly). Then the host's save files must load and grow on this build.
#   cmake -DEMULATOR=... -DPROGRAM=... -DHOST_PROGRAM=... -DDATA_DIR=dir -DSEEDS=1;7 -DSECONDS=60
#         [-DMETERS_TOLERANCE_MM=10] -P ...
if(NOT DEFINED METERS_TOLERANCE_MM)
  set(METERS_TOLERANCE_MM 0)
endif()

# "123.4567" -> 123456 (millimetres, cut, not rounded).
function(millimetres value out)
  if(NOT value MATCHES "^(-?)([0-9]+)(\\.([0-9]*))?$")
    message(FATAL_ERROR "not a plain decimal distance: ${value}")
  endif()
  set(sign "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  string(SUBSTRING "${CMAKE_MATCH_4}000" 0 3 frac)
  string(REGEX REPLACE "^0+([0-9])" "\\1" whole "${whole}")
  string(REGEX REPLACE "^0+([0-9])" "\\1" frac "${frac}")
  math(EXPR mm "${whole} * 1000 + ${frac}")
  set(${out} "${sign}${mm}" PARENT_SCOPE)
endfunction()
function(play program emulator seed dir out)
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${emulator} ${program} --headless --level 0 --seed ${seed} --autoplay
                          --max-game-seconds ${SECONDS} --json --data-dir ${dir}
                  OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} seed ${seed} exited with ${rc}\n${text}")
  endif()
  string(STRIP "${text}" text)
  string(REGEX MATCH "[^\n]*$" json "${text}")
  string(JSON json REMOVE "${json}" wallSeconds)
  set(${out} "${json}" PARENT_SCOPE)
endfunction()

foreach(seed ${SEEDS})
  play(${PROGRAM} "${EMULATOR}" ${seed} ${DATA_DIR}/seed${seed}-target target)
  play(${HOST_PROGRAM} "" ${seed} ${DATA_DIR}/seed${seed}-host host)
  string(JSON target_m GET "${target}" travelledMeters)
  string(JSON host_m GET "${host}" travelledMeters)
  millimetres(${target_m} target_mm)
  millimetres(${host_m} host_mm)
  math(EXPR apart "${target_mm} - ${host_mm}")
  if(apart LESS 0)
    math(EXPR apart "-${apart}")
  endif()
  if(apart GREATER METERS_TOLERANCE_MM)
    message(FATAL_ERROR "seed ${seed}: Santa walked ${target_m} m here and ${host_m} m on the host")
  endif()
  string(JSON target REMOVE "${target}" travelledMeters)
  string(JSON host REMOVE "${host}" travelledMeters)
  string(JSON same EQUAL "${target}" "${host}")
  if(NOT same)
    message(FATAL_ERROR "seed ${seed} plays differently here and on the host:\nhere: ${target}\nhost: ${host}")
  endif()
endforeach()

# The host's records, read and added to by this build: plays 1 -> 2.
list(GET SEEDS 0 seed)
set(dir ${DATA_DIR}/seed${seed}-host)
file(READ ${dir}/records before HEX)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --headless --level 0 --seed ${seed} --autoplay
                        --max-game-seconds 5 --json --data-dir ${dir} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
file(READ ${dir}/records after HEX)
if(NOT rc EQUAL 0 OR before STREQUAL after)
  message(FATAL_ERROR "this build did not add to the host's records (exit ${rc})\n${text}")
endif()
