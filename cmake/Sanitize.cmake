# The library built instrumented by sanitizers, for a test machine:
#
#   -DZEVOROREZA_SANITIZE=address | undefined | thread | address,undefined
#
# compiles and links the library with -fsanitize=<list> and makes the same
# options a usage requirement: the exported target carries them as
# INTERFACE compile and link options and the pkg-config file in Cflags and
# Libs, so a client found through either is built and linked with the same
# sanitizers. The handles' code instantiated in the library then checks the
# client's mistakes too (an over-release is seen where the library's handle
# releases). The build keeps the library's name and SONAME: it is the same
# library, to be installed in a prefix of its own on a test machine.
#
# Sets ZEVOROREZA_SANITIZE_FLAG (-fsanitize=<list>, empty when off) and
# ZEVOROREZA_INSTRUMENTED (TRUE when this option or CMAKE_CXX_FLAGS
# instruments the library). Empty, the default, changes nothing.
include_guard(GLOBAL)

set(ZEVOROREZA_SANITIZE "" CACHE STRING
    "Build the library instrumented with these sanitizers, as a usage requirement of the package: address, undefined, thread or address,undefined")
set_property(CACHE ZEVOROREZA_SANITIZE PROPERTY STRINGS "" address undefined thread "address,undefined")

# The sanitizers named in a comma-separated list, lower case, each once.
function(_zevororeza_sanitizer_list text out)
    string(REPLACE "," ";" items "${text}")
    set(names)
    foreach(item IN LISTS items)
        string(STRIP "${item}" item)
        string(TOLOWER "${item}" item)
        if(NOT item STREQUAL "")
            list(APPEND names ${item})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

set(ZEVOROREZA_SANITIZE_FLAG "")
_zevororeza_sanitizer_list("${ZEVOROREZA_SANITIZE}" zevororeza_sanitizers)
if(zevororeza_sanitizers)
    foreach(name IN LISTS zevororeza_sanitizers)
        if(NOT name MATCHES "^(address|undefined|thread)$")
            message(FATAL_ERROR "ZEVOROREZA_SANITIZE=${ZEVOROREZA_SANITIZE}: unknown sanitizer '${name}'; "
                "give address, undefined, thread or address,undefined")
        endif()
    endforeach()
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
        message(FATAL_ERROR "ZEVOROREZA_SANITIZE needs GCC or Clang with the GNU command line, "
            "found ${CMAKE_CXX_COMPILER_ID} (${CMAKE_CXX_COMPILER})")
    endif()
    # The sanitizers of the whole build: this option's and any that
    # CMAKE_CXX_FLAGS already enables. ThreadSanitizer cannot share a
    # process with AddressSanitizer or LeakSanitizer.
    set(all_sanitizers ${zevororeza_sanitizers})
    string(REGEX MATCHALL "-fsanitize=[^ ]+" flag_sanitizers "${CMAKE_CXX_FLAGS}")
    foreach(flag IN LISTS flag_sanitizers)
        string(REPLACE "-fsanitize=" "" flag "${flag}")
        _zevororeza_sanitizer_list("${flag}" names)
        list(APPEND all_sanitizers ${names})
    endforeach()
    if("thread" IN_LIST all_sanitizers AND ("address" IN_LIST all_sanitizers OR "leak" IN_LIST all_sanitizers))
        set(from "ZEVOROREZA_SANITIZE=${ZEVOROREZA_SANITIZE}")
        if(flag_sanitizers)
            string(APPEND from " with CMAKE_CXX_FLAGS ${flag_sanitizers}")
        endif()
        message(FATAL_ERROR "${from}: ThreadSanitizer cannot be combined with AddressSanitizer "
            "or LeakSanitizer in one process; build one or the other")
    endif()
    list(JOIN zevororeza_sanitizers "," joined)
    set(ZEVOROREZA_SANITIZE_FLAG "-fsanitize=${joined}")
    message(STATUS "The library is instrumented with ${ZEVOROREZA_SANITIZE_FLAG}, a usage requirement of its package")
endif()

if(ZEVOROREZA_SANITIZE_FLAG OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(ZEVOROREZA_INSTRUMENTED TRUE)
else()
    set(ZEVOROREZA_INSTRUMENTED FALSE)
endif()

# zevororeza_sanitize(<target>): the options on <target>, for it and for
# everything that links it. Clang links the sanitizer runtimes into
# executables only, so a shared library built by Clang leaves the runtime's
# symbols to the executable that loads it (see the --no-undefined rule).
function(zevororeza_sanitize target)
    if(NOT ZEVOROREZA_SANITIZE_FLAG)
        return()
    endif()
    target_compile_options(${target} PUBLIC ${ZEVOROREZA_SANITIZE_FLAG} -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC ${ZEVOROREZA_SANITIZE_FLAG})
endfunction()
