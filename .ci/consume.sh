#!/usr/bin/env bash
# Builds the client module tests/consumer against an installed zevororeza,
# with find_package and with pkg-config, runs it, and checks the exports of
# the installed library.
#   .ci/consume.sh                                  the system package
#   .ci/consume.sh PREFIX                           a tree from cmake --install --prefix PREFIX
#   .ci/consume.sh PREFIX TOOLCHAIN [WINEPREFIX]    a MinGW-w64 cross build's tree; the programs
#                                                   run under Wine in WINEPREFIX, of the
#                                                   toolchain's ZEVOROREZA_WINEARCH (win32 for i686)
# On Linux each program must load the installed library, not another copy.
# The programs are built in build/consumer-<PREFIX's name, or system>.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:+$(realpath "$1")}
toolchain=${2:+$(realpath "$2")}
out="$PWD/build/consumer-$(basename "${prefix:-system}")"
main=tests/consumer/main.cpp
flags=(-std=c++17 -Wall -Wextra -Wpedantic -Werror)
rm -rf "$out"

if [[ -z "$toolchain" ]]; then
    cmake -S tests/consumer -B "$out" -DCMAKE_BUILD_TYPE=Release ${prefix:+"-DCMAKE_PREFIX_PATH=$prefix"} >/dev/null
    cmake --build "$out"
    if [[ -n "$prefix" ]]; then
        pc=$(find "$prefix" -name zevororeza.pc | head -n 1)
        [[ -n "$pc" ]] || { echo "consume: no zevororeza.pc under $prefix" >&2; exit 1; }
        PKG_CONFIG_PATH=$(dirname "$pc")
        export PKG_CONFIG_PATH
    fi
    libdir=$(pkg-config --variable=libdir zevororeza)
    # shellcheck disable=SC2046
    g++ "${flags[@]}" "$main" -o "$out/consumer_pc" $(pkg-config --cflags --libs zevororeza) -Wl,-rpath,"$libdir"
    library=$(readlink -f "$libdir/libzevororeza.so.1")
    for client in "$out/consumer" "$out/consumer_pc"; do
        echo "$client:"
        "$client"
        loaded=$(ldd "$client" | awk '$1 == "libzevororeza.so.1" {print $3}')
        [[ -n "$loaded" && "$(readlink -f "$loaded")" == "$library" ]] ||
            { echo "consume: $client loaded '$loaded', not $library" >&2; exit 1; }
    done
    # The counts it expects, from the class lists of the installed headers.
    tests/check_exports.py --include-dir "$(pkg-config --variable=includedir zevororeza)" "$library"
    exit 0
fi

# The compiler, the target and the Wine prefix's architecture, as the
# toolchain file sets them (read by CMake itself).
while IFS='=' read -r name value; do
    case "$name" in
    CMAKE_CXX_COMPILER) cxx=$value ;;
    ZEVOROREZA_MINGW_TRIPLET) triplet=$value ;;
    ZEVOROREZA_WINEARCH) winearch=$value ;;
    esac
done < <(cmake -DTOOLCHAIN="$toolchain" "-DNAMES=CMAKE_CXX_COMPILER;ZEVOROREZA_MINGW_TRIPLET;ZEVOROREZA_WINEARCH" \
    -P cmake/toolchain-values.cmake)
[[ -n "${cxx:-}" && -n "${triplet:-}" && -n "${winearch:-}" ]] ||
    { echo "consume: cannot read the compiler, target and Wine architecture of $toolchain" >&2; exit 1; }

# The toolchain confines package searches to the target's root, so the
# package is named by its directory.
cmake -S tests/consumer -B "$out" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -Dzevororeza_DIR="$prefix/lib/cmake/zevororeza" >/dev/null
cmake --build "$out"
tests/check_exports.py --include-dir "$prefix/include" --compiler "$cxx" "$prefix/bin/libzevororeza.dll"

# With pkg-config, by MinGW-w64 GCC and by Clang for the same target (with
# GCC's standard library), unoptimised (inline members called out of line)
# and optimised. Without clang++-14 the Clang clients are left out, saying so;
# under CI that fails.
if ! command -v clang++-14 >/dev/null; then
    [[ "${CI:-}" != true ]] || { echo "consume: the Clang clients need clang++-14: install clang-14" >&2; exit 1; }
    echo "consume: Clang clients left out: install clang-14"
fi
runtime=$(dirname "$("$cxx" -print-file-name=libstdc++-6.dll)")
pc_flags=$(PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" pkg-config --cflags --libs zevororeza)
clients=("$out/consumer.exe")
for level in O0 O2; do
    # shellcheck disable=SC2086
    "$cxx" "${flags[@]}" -$level "$main" -o "$out/consumer_gcc_$level.exe" $pc_flags
    clients+=("$out/consumer_gcc_$level.exe")
    if command -v clang++-14 >/dev/null; then
        # shellcheck disable=SC2086
        clang++-14 --target="${triplet%%-*}-w64-windows-gnu" "${flags[@]}" -$level \
            -isystem "$runtime/include/c++" -isystem "$runtime/include/c++/$triplet" -L"$runtime" \
            "$main" -o "$out/consumer_clang_$level.exe" $pc_flags
        clients+=("$out/consumer_clang_$level.exe")
    fi
done

# The programs find the DLL where it was installed, the MinGW runtime where
# the cross compiler keeps it. The prefix has the toolchain's architecture, as
# the tests' prefix has (cmake/WineTests.cmake): Wine refuses a prefix made
# for the other one.
wine_prefix=$(realpath -m "${3:-$out/wineprefix}")
environment=$(WINEARCH=$winearch bash cmake/wine-prefix.sh env "$wine_prefix" "$prefix/bin" "$runtime" "/usr/$triplet/lib")
while IFS= read -r variable; do export "${variable?}"; done <<<"$environment"
bash cmake/wine-prefix.sh start "$WINEPREFIX"
trap 'bash cmake/wine-prefix.sh stop "$WINEPREFIX"' EXIT
for client in "${clients[@]}"; do
    echo "$client:"
    wine "$client"
done
