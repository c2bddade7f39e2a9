# A client module compiled in the other mode than the library, then linked
# with it and run:
#   cmake -DCOMPILER=... -DSOURCE=... -DCONFIG=<the library's config.h>
#         -DINCLUDE=<include dirs, ;-separated> -DLIBRARY=<the library> -DMODE=0|1
#         -DEXPECT=link_refused|run_refused -DMESSAGE=regex -DWORK=dir
#         -DTARGET_FLAGS=<the build's target flags, ;-separated, maybe none> -P mode_mix.cmake
# The module sees the library's headers with a config.h whose diagnostics
# setting is MODE, as when it is built against another build tree's headers.
# link_refused: linking must fail and the linker must say MESSAGE.
# run_refused:  it links; running it must fail and say MESSAGE.
# TARGET_FLAGS must be given even when empty: a module built for another
# target than the library's fails to link for that reason alone.
foreach(var COMPILER SOURCE CONFIG INCLUDE LIBRARY MODE EXPECT MESSAGE WORK TARGET_FLAGS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "mode_mix.cmake: ${var} is not set")
    endif()
endforeach()

file(READ ${CONFIG} config)
string(REGEX REPLACE "#define ZEVOROREZA_BUILT_DIAGNOSTICS [01]" "#define ZEVOROREZA_BUILT_DIAGNOSTICS ${MODE}" other "${config}")
if(other STREQUAL config)
    message(FATAL_ERROR "mode_mix.cmake: ${CONFIG} already has ZEVOROREZA_BUILT_DIAGNOSTICS ${MODE}")
endif()
file(WRITE ${WORK}/include/zevororeza/config.h "${other}")
list(TRANSFORM INCLUDE PREPEND -I OUTPUT_VARIABLE include_flags)
get_filename_component(libdir ${LIBRARY} DIRECTORY)

execute_process(
    COMMAND ${COMPILER} ${TARGET_FLAGS} -std=c++17 -O2 -I${WORK}/include ${include_flags} ${SOURCE} -o ${WORK}/client
        ${LIBRARY} -Wl,-rpath,${libdir}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "link_refused")
    if(rc EQUAL 0)
        message(FATAL_ERROR "expected the link to fail, but it linked")
    endif()
    if(NOT out MATCHES "${MESSAGE}")
        message(FATAL_ERROR "the link failed, but without '${MESSAGE}':\n${out}")
    endif()
    message(STATUS "refused at link time as expected")
elseif(EXPECT STREQUAL "run_refused")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "expected the client to build:\n${out}")
    endif()
    execute_process(COMMAND ${WORK}/client RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(rc EQUAL 0)
        message(FATAL_ERROR "expected the client to be stopped, but it ran to the end:\n${out}")
    endif()
    if(NOT out MATCHES "${MESSAGE}")
        message(FATAL_ERROR "the client was stopped, but without '${MESSAGE}':\n${out}")
    endif()
    message(STATUS "stopped at run time as expected")
else()
    message(FATAL_ERROR "mode_mix.cmake: EXPECT must be link_refused or run_refused")
endif()
