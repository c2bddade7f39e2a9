# Cross build for Windows with Debian's MinGW-w64 GCC, posix thread model
# (the win32 flavour has no std::thread), included by the toolchain file of
# each architecture after it sets CMAKE_SYSTEM_PROCESSOR,
# ZEVOROREZA_MINGW_TRIPLET and ZEVOROREZA_WINEARCH. Programs built here run
# under Wine, which CTest uses as the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${ZEVOROREZA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEVOROREZA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEVOROREZA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZEVOROREZA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# What is missing is named by its Debian package.
string(REPLACE "_" "-" _zevororeza_package_arch "${CMAKE_SYSTEM_PROCESSOR}")
find_program(_zevororeza_mingw_cxx ${CMAKE_CXX_COMPILER})
if(NOT _zevororeza_mingw_cxx)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} not found: install g++-mingw-w64-${_zevororeza_package_arch}-posix")
endif()
find_program(ZEVOROREZA_WINE NAMES wine wine64)
if(NOT ZEVOROREZA_WINE)
    if(ZEVOROREZA_WINEARCH STREQUAL "win32")
        message(FATAL_ERROR "Wine not found: install wine wine32:i386")
    endif()
    message(FATAL_ERROR "Wine not found: install wine wine64")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEVOROREZA_WINE})

# Where the MinGW runtime DLLs (libstdc++, libgcc, winpthread) live, for
# running the programs under Wine.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE _zevororeza_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(_zevororeza_gcc_dlls "${_zevororeza_libstdcxx}" DIRECTORY)
set(ZEVOROREZA_WINE_DLL_PATH "${_zevororeza_gcc_dlls};/usr/${ZEVOROREZA_MINGW_TRIPLET}/lib")
