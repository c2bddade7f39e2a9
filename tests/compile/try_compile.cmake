# Compiles one source file and checks the outcome: run with
#   cmake -DCOMPILER=... -DSOURCE=... -DFLAGS="a;b" -DEXPECT=refused|clean
#         [-DMESSAGE=regex] -P try_compile.cmake
# It compiles to an object file (in the working directory), so the warnings
# of the optimiser are part of the outcome.
# refused: the compiler must fail, and its first error must match MESSAGE.
# clean:   the compiler must succeed without a single diagnostic.
foreach(var COMPILER SOURCE EXPECT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "try_compile.cmake: ${var} is not set")
    endif()
endforeach()

execute_process(
    COMMAND ${COMPILER} ${FLAGS} -c ${SOURCE} -o try_compile_out.o
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)

if(EXPECT STREQUAL "refused")
    if(rc EQUAL 0)
        message(FATAL_ERROR "expected a refusal, but it compiled:\n${out}")
    endif()
    string(REGEX MATCH "[^\n]*error[^\n]*" first_error "${out}")
    if(NOT first_error MATCHES "${MESSAGE}")
        message(FATAL_ERROR "refused, but the first error does not match '${MESSAGE}':\n${out}")
    endif()
    message(STATUS "refused as expected: ${first_error}")
elseif(EXPECT STREQUAL "clean")
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
        message(FATAL_ERROR "expected a clean compile (exit ${rc}):\n${out}")
    endif()
    message(STATUS "compiled clean")
else()
    message(FATAL_ERROR "try_compile.cmake: EXPECT must be refused or clean")
endif()
