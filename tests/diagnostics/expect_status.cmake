# cmake "-DCOMMAND=program;args..." -DSTATUS=n [-DMESSAGE=regex] [-DREFUSED=regex] -P expect_status.cmake:
# runs the program, shows its output and passes when it exits with status n,
# its output matches MESSAGE and does not match REFUSED (a check's negative
# control: the check, run where the culprit is another).
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "expect_status: exit status ${status}, not ${STATUS}")
endif()
if(DEFINED MESSAGE AND NOT "${out}${err}" MATCHES "${MESSAGE}")
    message(FATAL_ERROR "expect_status: the output does not match: ${MESSAGE}")
endif()
if(DEFINED REFUSED AND "${out}${err}" MATCHES "${REFUSED}")
    message(FATAL_ERROR "expect_status: the output matches what it must not: ${REFUSED}")
endif()
