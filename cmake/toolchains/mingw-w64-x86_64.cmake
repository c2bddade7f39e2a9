# 64-bit Windows (x86_64-w64-mingw32), tests in a 64-bit Wine prefix.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZEVOROREZA_MINGW_TRIPLET x86_64-w64-mingw32)
set(ZEVOROREZA_WINEARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
