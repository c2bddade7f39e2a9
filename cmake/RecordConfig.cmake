# Records, at configure time, the settings of the standard library that the
# library is built with, in a generated header installed with the others.
# core/config_check.h compares every module (the library's own sources
# included) with these values, so a module whose standard-library types would
# have another layout than the library's does not compile.
#
# One more setting: detect it here, add its line to config.h.in, and add a
# comparison to core/config_check.h.
include(CheckCXXSourceCompiles)
include(CMakePushCheckState)

cmake_push_check_state(RESET)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([[
#include <cstddef>
#if !defined(__GLIBCXX__) || defined(_LIBCPP_VERSION)
#error not libstdc++
#endif
int main() { return 0; }]] ZEVOROREZA_USES_LIBSTDCXX)
check_cxx_source_compiles([[
#include <cstddef>
#if !defined(_LIBCPP_VERSION)
#error not libc++
#endif
int main() { return 0; }]] ZEVOROREZA_USES_LIBCXX)
check_cxx_source_compiles([[
#include <cstddef>
#if !defined(_MSVC_STL_VERSION)
#error not the MSVC standard library
#endif
int main() { return 0; }]] ZEVOROREZA_USES_MSVC_STL)
check_cxx_source_compiles([[
#include <cstddef>
#if !defined(_GLIBCXX_USE_CXX11_ABI) || !_GLIBCXX_USE_CXX11_ABI
#error old string ABI
#endif
int main() { return 0; }]] ZEVOROREZA_USES_CXX11_ABI)
check_cxx_source_compiles([[
#include <cstddef>
#if !defined(_GLIBCXX_DEBUG)
#error normal containers
#endif
int main() { return 0; }]] ZEVOROREZA_USES_GLIBCXX_DEBUG)
cmake_pop_check_state()

if(ZEVOROREZA_USES_LIBCXX)
    set(ZEVOROREZA_BUILT_STDLIB 2)
elseif(ZEVOROREZA_USES_LIBSTDCXX)
    set(ZEVOROREZA_BUILT_STDLIB 1)
elseif(ZEVOROREZA_USES_MSVC_STL)
    set(ZEVOROREZA_BUILT_STDLIB 3)
else()
    set(ZEVOROREZA_BUILT_STDLIB 0)
endif()
foreach(setting CXX11_ABI GLIBCXX_DEBUG)
    if(ZEVOROREZA_USES_${setting})
        set(ZEVOROREZA_BUILT_${setting} 1)
    else()
        set(ZEVOROREZA_BUILT_${setting} 0)
    endif()
endforeach()

# Microsoft's compilers: the iterator debug level and the C runtime (static or
# DLL, release or debug) of this build type, which change the layout of the
# containers and which heap a module frees into. An import library carries
# no linker directive, so config_check.h compares them at compile time.
set(ZEVOROREZA_BUILT_ITERATOR_DEBUG_LEVEL -1)
set(ZEVOROREZA_BUILT_RUNTIME 0)
if(CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
    cmake_push_check_state(RESET)
    set(CMAKE_REQUIRED_QUIET ON)
    set(CMAKE_TRY_COMPILE_CONFIGURATION ${CMAKE_BUILD_TYPE})
    foreach(level 0 1 2)
        check_cxx_source_compiles("
#include <cstddef>
#if __has_include(<yvals.h>)
#include <yvals.h>
#endif
#if !defined(_ITERATOR_DEBUG_LEVEL) || _ITERATOR_DEBUG_LEVEL != ${level}
#error another level
#endif
int main() { return 0; }" ZEVOROREZA_ITERATOR_DEBUG_LEVEL_${level})
        if(ZEVOROREZA_ITERATOR_DEBUG_LEVEL_${level})
            set(ZEVOROREZA_BUILT_ITERATOR_DEBUG_LEVEL ${level})
        endif()
    endforeach()
    # 1 /MT, 2 /MTd, 3 /MD, 4 /MDd
    foreach(kind 1 2 3 4)
        math(EXPR dll "(${kind} - 1) / 2")
        math(EXPR debug "(${kind} - 1) % 2")
        check_cxx_source_compiles("
#if defined(_DLL) != ${dll} || defined(_DEBUG) != ${debug}
#error another runtime
#endif
int main() { return 0; }" ZEVOROREZA_RUNTIME_${kind})
        if(ZEVOROREZA_RUNTIME_${kind})
            set(ZEVOROREZA_BUILT_RUNTIME ${kind})
        endif()
    endforeach()
    cmake_pop_check_state()
endif()

# The diagnostics build (option ZEVOROREZA_DIAGNOSTICS): its headers route the
# counting through the library's hooks, so every module must agree with it.
if(ZEVOROREZA_DIAGNOSTICS)
    set(ZEVOROREZA_BUILT_DIAGNOSTICS 1)
else()
    set(ZEVOROREZA_BUILT_DIAGNOSTICS 0)
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/config.h.in
    ${PROJECT_BINARY_DIR}/include/zevororeza/config.h @ONLY)
