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

# With pkg-config, by MinGW-w64 GCC and by Clang for the same target (with
# GCC's standard library), unoptimised (inline members called out of line)
# and optimised.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pc_flags=$(PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" pkg-config --cflags --libs zevororeza)
clients=()
for level in O0 O2; do
    x86_64-w64-mingw32-g++-posix -std=c++17 -$level -Wall -Wextra -Wpedantic -Werror tests/consumer/main.cpp \
        -o build/consumer-windows/consumer_gcc_$level.exe $pc_flags
    clients+=(build/consumer-windows/consumer_gcc_$level.exe)
    if command -v clang++-14 >/dev/null; then
        clang++-14 --target=x86_64-w64-windows-gnu -std=c++17 -$level -Wall -Wextra -Wpedantic -Werror \
            -isystem "$runtime/include/c++" -isystem "$runtime/include/c++/x86_64-w64-mingw32" -L"$runtime" \
            tests/consumer/main.cpp -o build/consumer-windows/consumer_clang_$level.exe $pc_flags
        clients+=(build/consumer-windows/consumer_clang_$level.exe)
    fi
done

# The consumers find the DLL where it was installed, the MinGW runtime where
# the cross compiler keeps it.
export WINEPREFIX="$PWD/build/windows/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="$prefix/bin;$runtime;/usr/x86_64-w64-mingw32/lib"
bash cmake/wine-prefix.sh start "$WINEPREFIX"
trap 'bash cmake/wine-prefix.sh stop "$WINEPREFIX"' EXIT
for client in build/consumer-windows/consumer.exe "${clients[@]}"; do
    echo "$client:"
    wine "$client"
done
