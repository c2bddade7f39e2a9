#!/usr/bin/env bash
# The Windows build: cross-built with MinGW-w64, every test under Wine (the
# DLL form and the static form), then the installed package consumed by a
# separate client project, with find_package and with pkg-config, run under
# Wine, and the installed DLL's export table checked.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset windows

prefix="$PWD/build/install-windows"
rm -rf "$prefix"
cmake --install build/windows --prefix "$prefix" >/dev/null
tests/check_exports_pe.sh "$prefix/bin/libzevororeza.dll"

toolchain="$PWD/cmake/toolchains/mingw-w64-x86_64.cmake"
rm -rf build/consumer-windows
cmake -S tests/consumer -B build/consumer-windows --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -Dzevororeza_DIR="$prefix/lib/cmake/zevororeza" >/dev/null
cmake --build build/consumer-windows
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -Wpedantic -Werror tests/consumer/main.cpp \
    -o build/consumer-windows/consumer_pc.exe \
    $(PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" pkg-config --cflags --libs zevororeza)

# The consumers find the DLL where it was installed, the MinGW runtime where
# the cross compiler keeps it.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPREFIX="$PWD/build/windows/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="$prefix/bin;$runtime;/usr/x86_64-w64-mingw32/lib"
bash cmake/wine-prefix.sh start "$WINEPREFIX"
trap 'bash cmake/wine-prefix.sh stop "$WINEPREFIX"' EXIT
wine build/consumer-windows/consumer.exe
wine build/consumer-windows/consumer_pc.exe
