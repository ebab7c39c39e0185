# Runs one fuzz target from a fresh work corpus and its seeds; fails when the
# fuzzer finds a crash, a leak or a hang.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${FUZZER} ${OPTIONS} ${WORK} ${SEEDS}
                WORKING_DIRECTORY ${WORK}/..
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result})")
endif()
