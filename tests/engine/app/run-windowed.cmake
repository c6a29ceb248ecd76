# Runs PROGRAM with ARGS; fails unless it exits 0 and its log says EXPECT_LOG.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}, expected 0\n${out}${err}")
endif()
string(FIND "${err}" "${EXPECT_LOG}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the log does not say \"${EXPECT_LOG}\":\n${err}")
endif()
