#!/usr/bin/env bash
# What AddressSanitizer sees of a client's over-release, against the library
# built with ZEVOROREZA_SANITIZE=address and against the normal library:
#   tests/sanitize/check_instrumented.sh SOURCE_DIR NORMAL_BUILD_DIR WORK_DIR [CXX [WERROR]]
# builds and installs the instrumented library from SOURCE_DIR into
# WORK_DIR/asan, installs NORMAL_BUILD_DIR (a normal build of the library)
# into WORK_DIR/normal, builds the client tests/sanitize/client against each
# and runs its mistakes:
# - with the same client flags (-fsanitize=address, at -O0 and -O2), the
#   instrumented library reports both over-releases; the normal one reports
#   neither where the release runs in the library's code (a list releasing
#   its element, or the handle's destructor of an unoptimised client), and
#   the handle's over-release where an optimised client inlines the handle;
# - clients that ask for no sanitizer themselves, through find_package and
#   through pkg-config, are instrumented by the package's usage requirements.
# Every client also runs clean without a mistake, and loads the library it
# was built against.
#   tests/sanitize/check_instrumented.sh refuse SOURCE_DIR WORK_DIR VALUE [CXX]
# configures SOURCE_DIR with ZEVOROREZA_SANITIZE=VALUE, printing what CMake
# says; the caller checks for the refusal.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [[ "${1:-}" == refuse ]]; then
    source_dir=$2 work=$3 value=$4 cxx=${5:-c++}
    rm -rf "$work"
    cmake -S "$source_dir" -B "$work" -DCMAKE_CXX_COMPILER="$cxx" -DZEVOROREZA_BUILD_TESTS=OFF \
        -DZEVOROREZA_BUILD_EXAMPLES=OFF "-DZEVOROREZA_SANITIZE=$value" 2>&1 || exit 1
    echo "check_instrumented: ZEVOROREZA_SANITIZE=$value configured"
    exit 0
fi

source_dir=$(cd "$1" && pwd)
normal_build=$(cd "$2" && pwd)
mkdir -p "$3"
work=$(cd "$3" && pwd)
cxx=${4:-c++}
werror=${5:-OFF}
jobs=${ZEVOROREZA_CHECK_JOBS:-2}
export ASAN_OPTIONS=detect_leaks=1

# The instrumented library, unoptimised: the instrumentation is what counts,
# and -O0 builds in a third of the time.
cmake -S "$source_dir" -B "$work/asan-build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DZEVOROREZA_SANITIZE=address -DZEVOROREZA_WERROR="$werror" \
    -DZEVOROREZA_BUILD_TESTS=OFF -DZEVOROREZA_BUILD_EXAMPLES=OFF -DZEVOROREZA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$work/asan-build" -j "$jobs" >/dev/null
rm -rf "$work/asan" "$work/normal"
cmake --install "$work/asan-build" --prefix "$work/asan" >/dev/null
cmake --install "$normal_build" --prefix "$work/normal" >/dev/null

# build NAME PREFIX FLAGS...: the client through find_package.
build() {
    local name=$1 prefix=$2
    shift 2
    local flags
    flags=$(
        IFS=';'
        echo "$*"
    )
    cmake -S "$here/client" -B "$work/$name" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE= "-DCLIENT_FLAGS=$flags" >/dev/null
    cmake --build "$work/$name" >/dev/null
    loads "$work/$name/mistakes" "$prefix"
}

# loads PROGRAM PREFIX: PROGRAM loads the library installed in PREFIX.
loads() {
    local loaded
    loaded=$(ldd "$1" | awk '$1 == "libzevororeza.so.1" {print $3}')
    if [[ -z "$loaded" || "$(readlink -f "$loaded")" != "$(readlink -f "$2/lib/libzevororeza.so.1")" ]]; then
        echo "check_instrumented: $1 loads '$loaded', not the library of $2" >&2
        exit 1
    fi
}

failed=0
# expect CLIENT MISTAKE reported|clean
expect() {
    local client=$1 mistake=$2 verdict=$3 status=0
    local log="$work/$client-${mistake:-none}.log"
    # shellcheck disable=SC2086
    "$work/$client/mistakes" $mistake >"$log" 2>&1 || status=$?
    local seen=clean
    if ((status != 0)) && grep -Eq 'ERROR: AddressSanitizer: (heap-use-after-free|attempting double-free)' "$log"; then
        seen=reported
    elif ((status != 0)) || grep -q 'Sanitizer' "$log"; then
        seen="failed otherwise (exit $status)"
    fi
    if [[ "$seen" == "$verdict" ]]; then
        echo "ok      $client ${mistake:-(no mistake)}: $seen"
    else
        echo "FAILED  $client ${mistake:-(no mistake)}: expected $verdict, $seen; $log:"
        head -n 12 "$log"
        failed=1
    fi
}

client_flags=(-fsanitize=address -fno-omit-frame-pointer -g)
for opt in O0 O2; do
    build "asan-$opt" "$work/asan" "${client_flags[@]}" "-$opt"
    build "normal-$opt" "$work/normal" "${client_flags[@]}" "-$opt"
done
# No sanitizer flag of the client's own: the package's usage requirements
# compile and link it instrumented.
build asan-package "$work/asan" -O0
# Compiled and linked apart, as a makefile does: Cflags and Libs each carry
# the sanitizer.
pc_dir="$work/asan-pc"
mkdir -p "$pc_dir"
export PKG_CONFIG_PATH="$work/asan/lib/pkgconfig"
# shellcheck disable=SC2046
"$cxx" -std=c++17 -O0 $(pkg-config --cflags zevororeza) -c "$here/client/main.cpp" -o "$pc_dir/main.o"
# shellcheck disable=SC2046
"$cxx" "$pc_dir/main.o" -o "$pc_dir/mistakes" $(pkg-config --libs zevororeza) -Wl,-rpath,"$work/asan/lib"
loads "$pc_dir/mistakes" "$work/asan"

for client in asan-O0 asan-O2 normal-O0 normal-O2 asan-package asan-pc; do
    expect "$client" "" clean
done
for client in asan-O0 asan-O2 asan-package asan-pc; do
    expect "$client" over-release reported
    expect "$client" over-release-held reported
done
# The normal library: what its own code does with the destroyed record is
# not instrumented.
expect normal-O0 over-release clean
expect normal-O0 over-release-held clean
expect normal-O2 over-release-held clean
# An optimised client inlines the handle's destructor: that release is the
# client's own code, instrumented.
expect normal-O2 over-release reported
# The client's own read of a destroyed record: instrumented only if the
# package's compile options reached it.
expect asan-package use-after-release reported
expect asan-pc use-after-release reported

if ((failed)); then
    echo "check_instrumented: failures above" >&2
    exit 1
fi
echo "check_instrumented: the instrumented library reports every over-release, the normal one only the client's own"
