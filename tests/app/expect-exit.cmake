# Runs PROGRAM with ARGS and fails unless it exits with EXPECT.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL ${EXPECT})
  message(FATAL_ERROR "exit ${rc}, expected ${EXPECT}\n${out}${err}")
endif()
if(EXPECT EQUAL 2 AND NOT err MATCHES "usage:")
  message(FATAL_ERROR "no usage text on stderr:\n${err}")
endif()
