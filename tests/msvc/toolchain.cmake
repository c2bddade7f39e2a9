# clang-cl in the Microsoft ABI, from Debian packages only: libc++'s headers,
# Wine's C runtime and Windows headers, and the compiler-runtime stand-ins in
# standins/. Nothing links (there is no C++ library for this target here), so
# the configure checks build static libraries and the check compiles objects.
#   -DZEVOROREZA_MSVC_ARCH=x86_64 (default) or i686
set(CMAKE_SYSTEM_NAME Windows)
if(NOT ZEVOROREZA_MSVC_ARCH)
    set(ZEVOROREZA_MSVC_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${ZEVOROREZA_MSVC_ARCH})
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEVOROREZA_MSVC_ARCH)
set(CMAKE_CXX_COMPILER clang-cl-14)
set(CMAKE_C_COMPILER clang-cl-14)
set(CMAKE_CXX_COMPILER_TARGET ${ZEVOROREZA_MSVC_ARCH}-pc-windows-msvc)
set(CMAKE_C_COMPILER_TARGET ${ZEVOROREZA_MSVC_ARCH}-pc-windows-msvc)
set(CMAKE_LINKER lld-link-14)
set(CMAKE_AR llvm-lib-14)
set(CMAKE_MT llvm-mt-14)
set(CMAKE_RC_COMPILER llvm-rc-14)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(zevororeza_msvc_includes
    /usr/lib/llvm-14/include/c++/v1 ${CMAKE_CURRENT_LIST_DIR}/standins
    /usr/include/wine/wine/msvcrt /usr/include/wine/wine/windows)
set(zevororeza_msvc_flags "/W4 /WX /utf-8 /Zc:__cplusplus /EHsc")
foreach(dir IN LISTS zevororeza_msvc_includes)
    string(APPEND zevororeza_msvc_flags " -imsvc ${dir}")
endforeach()
set(CMAKE_CXX_FLAGS_INIT "${zevororeza_msvc_flags}")
set(CMAKE_C_FLAGS_INIT "${zevororeza_msvc_flags}")
