# Compiles one source file and checks the outcome: run with
#   cmake -DCOMPILER=... -DSOURCE=... -DFLAGS="a;b" -DEXPECT=refused|clean
#         -DLIBRARY=<the library> [-DMESSAGE=regex] -P try_compile.cmake
# It compiles to an object file (in the working directory), so the warnings
# of the optimiser are part of the outcome.
# refused: the compiler must fail, and its first error must match MESSAGE.
# clean:   the compiler must succeed without a single diagnostic, and its
#          object must be for the library's target (an ELF library's class
#          and machine): flags that miss the target's would check a module
#          that no client of this library builds.
foreach(var COMPILER SOURCE EXPECT LIBRARY)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "try_compile.cmake: ${var} is not set")
    endif()
endforeach()

# One object per case: the cases share a working directory and run in parallel.
string(MD5 case_tag "${COMPILER};${SOURCE};${FLAGS}")
set(object try_compile_${case_tag}.o)
execute_process(
    COMMAND ${COMPILER} ${FLAGS} -c ${SOURCE} -o ${object}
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
    # ELF: the class (32 or 64 bits) at byte 4, the machine at bytes 18-19.
    file(READ ${LIBRARY} library_header LIMIT 20 HEX)
    file(READ ${object} object_header LIMIT 20 HEX)
    if(library_header MATCHES "^7f454c46")
        string(SUBSTRING "${library_header}" 8 2 library_class)
        string(SUBSTRING "${library_header}" 36 4 library_machine)
        string(SUBSTRING "${object_header}" 8 2 object_class)
        string(SUBSTRING "${object_header}" 36 4 object_machine)
        if(NOT object_header MATCHES "^7f454c46" OR NOT object_class STREQUAL library_class
           OR NOT object_machine STREQUAL library_machine)
            message(FATAL_ERROR "compiled for another target than the library's: ELF class and machine "
                "${object_class}/${object_machine} against ${library_class}/${library_machine} of ${LIBRARY}")
        endif()
    endif()
    message(STATUS "compiled clean")
else()
    message(FATAL_ERROR "try_compile.cmake: EXPECT must be refused or clean")
endif()
