# Prints variables a toolchain file sets, one NAME=VALUE line each, for the
# scripts that build against a cross build's tree without configuring one:
#   cmake -DTOOLCHAIN=FILE "-DNAMES=NAME;NAME..." -P cmake/toolchain-values.cmake
# The file is read as CMake reads it, so what it derives or includes counts.
if(NOT TOOLCHAIN OR NOT NAMES)
    message(FATAL_ERROR "usage: cmake -DTOOLCHAIN=FILE \"-DNAMES=NAME;...\" -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
include(${TOOLCHAIN})
foreach(name IN LISTS NAMES)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "${TOOLCHAIN} sets no ${name}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name}=${${name}}")
endforeach()
