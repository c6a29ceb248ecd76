# Takes one content file away (or puts a folder in its place) in a copy of the
# content folder and starts level 0 on it: the game must name the file and the
# reason and exit with 1, never crash.
#   cmake -DPROGRAM=... -DCONTENT=content -DWORK=dir -P missing-content.cmake
set(cases
  "scenes/Level0.json|remove|scenes/Level0.json: no such scene"
  "templates/Santa.json|remove|templates/Santa.json: no such template"
  "templates/Santa.json|folder|templates/Santa.json: no such template"
  "config/input-bindings.json|remove|input-bindings.json: no such file"
  "config/input-bindings.json|folder|input-bindings.json: is a folder"
  "strings/locales.json|remove|locales.json: no such file")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 how)
  list(GET fields 2 expected)
  file(REMOVE_RECURSE ${WORK})
  file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
  file(REMOVE ${WORK}/content/${file})
  if(how STREQUAL "folder")
    file(MAKE_DIRECTORY ${WORK}/content/${file})
  endif()
  set(ENV{SNOWBALL_CONTENT_DIR} ${WORK}/content)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} --headless --level 0 --frames 30 --data-dir ${WORK}/data
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${file} (${how}): exit ${rc}, expected 1\n${out}${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} (${how}): the game does not say \"${expected}\":\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
