# Configures parent/ (which takes the library in with add_subdirectory) twice:
#  - as is: the parent's empty build type stays empty, there are no install
#    rules of the library, no tests, and the warning options suit the compiler;
#  - with -DZEVOROREZA_INSTALL=ON: the install rules are there.
foreach(var SOURCE_DIR WORK_DIR GENERATOR CXX)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check.cmake: ${var} is not set")
    endif()
endforeach()

# The parent is configured for this build's target: its toolchain, if any.
set(toolchain "")
if(TOOLCHAIN)
    set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()

function(configure_parent dir)
    file(REMOVE_RECURSE ${dir})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/parent -B ${dir} -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CXX} ${toolchain} -DZEVOROREZA_SOURCE_DIR=${SOURCE_DIR} ${ARGN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "configuring the parent failed:\n${out}")
    endif()
endfunction()

set(fail "")
configure_parent(${WORK_DIR}/default)
include(${WORK_DIR}/default/seen.cmake)
if(NOT seen_build_type STREQUAL "")
    string(APPEND fail "the parent's build type became '${seen_build_type}'\n")
endif()
if(seen_install OR seen_tests)
    string(APPEND fail "ZEVOROREZA_INSTALL='${seen_install}' ZEVOROREZA_BUILD_TESTS='${seen_tests}' under a parent\n")
endif()
file(READ ${WORK_DIR}/default/zevororeza/cmake_install.cmake rules)
if(rules MATCHES "libzevororeza|zevororezaTargets")
    string(APPEND fail "install rules of the library exist although ZEVOROREZA_INSTALL is off\n")
endif()
if(NOT seen_warnings MATCHES "-Wall" OR seen_warnings MATCHES "/W4")
    string(APPEND fail "warning options for GCC/Clang expected, got '${seen_warnings}'\n")
endif()

configure_parent(${WORK_DIR}/install -DZEVOROREZA_INSTALL=ON)
file(READ ${WORK_DIR}/install/zevororeza/cmake_install.cmake rules)
if(NOT rules MATCHES "zevororezaTargets")
    string(APPEND fail "ZEVOROREZA_INSTALL=ON gave no install rules\n")
endif()

if(fail)
    message(FATAL_ERROR "${fail}")
endif()
message(STATUS "subproject: build type, install rules and warnings left to the parent")
