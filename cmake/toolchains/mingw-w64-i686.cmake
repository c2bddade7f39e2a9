# 32-bit Windows (i686-w64-mingw32), where the COM methods are __stdcall;
# tests in a 32-bit Wine prefix (32-bit Wine, wine32:i386, installed).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZEVOROREZA_MINGW_TRIPLET i686-w64-mingw32)
set(ZEVOROREZA_WINEARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
