#!/usr/bin/env bash
# Builds client modules against an installed zevororeza and runs them:
#   tests/clients/run_matrix.sh PREFIX [BUILD_DIR]
# - idioms.cpp with g++ and clang++-14, as C++17 and C++20, at -O0 and -O2,
#   with -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror;
# - refused.cpp with each setting the headers must refuse (before C++17,
#   _GLIBCXX_DEBUG, _GLIBCXX_USE_CXX11_ABI=0, libc++ where its headers are
#   installed), each expected to fail with its own message.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$(cd "$1" && pwd)"
out="${2:-$PWD/build/clients}"
mkdir -p "$out"

pc="$(find "$prefix" -name zevororeza.pc | head -n 1)"
[[ -n "$pc" ]] || { echo "run_matrix: no zevororeza.pc under $prefix" >&2; exit 1; }
export PKG_CONFIG_PATH="$(dirname "$pc")"
cflags=$(pkg-config --cflags zevororeza)
libs=$(pkg-config --libs zevororeza)
libdir=$(pkg-config --variable=libdir zevororeza)
warnings=(-Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)

failed=0
compilers=()
for cxx in g++ clang++-14; do
    if command -v "$cxx" >/dev/null; then compilers+=("$cxx"); else echo "run_matrix: $cxx not found" >&2; failed=1; fi
done

for cxx in "${compilers[@]}"; do
    for std in 17 20; do
        for opt in O0 O2; do
            name="idioms-${cxx}-c++${std}-${opt}"
            # shellcheck disable=SC2086
            if "$cxx" -std=c++$std -$opt "${warnings[@]}" $cflags "$here/idioms.cpp" -o "$out/$name" \
                $libs -Wl,-rpath,"$libdir" && "$out/$name"; then
                echo "ok      $name"
            else
                echo "FAILED  $name"
                failed=1
            fi
        done
    done
done

# refuse NAME REGEX COMPILER FLAGS...: compiling must fail, naming the cause.
refuse() {
    local name="$1" regex="$2" cxx="$3"
    shift 3
    local log="$out/refused-$name.log"
    # shellcheck disable=SC2086
    if "$cxx" -std=c++17 "${warnings[@]}" $cflags "$@" -fsyntax-only "$here/refused.cpp" >"$log" 2>&1; then
        echo "FAILED  refused-$name: it compiled"
        failed=1
    elif grep -m 1 'error' "$log" | grep -Eq "$regex"; then
        echo "ok      refused-$name: $(grep -m 1 -o '#error.*' "$log" | cut -c1-90)..."
    else
        echo "FAILED  refused-$name: another first error:"
        head -n 5 "$log"
        failed=1
    fi
}
for cxx in "${compilers[@]}"; do
    refuse "$cxx-c++14" 'zevororeza needs C\+\+17 or later' "$cxx" -std=c++14
    refuse "$cxx-glibcxx-debug" '_GLIBCXX_DEBUG' "$cxx" -D_GLIBCXX_DEBUG
    refuse "$cxx-old-string-abi" '_GLIBCXX_USE_CXX11_ABI' "$cxx" -D_GLIBCXX_USE_CXX11_ABI=0
done
if command -v clang++-14 >/dev/null; then
    if echo '#include <cstddef>' | clang++-14 -stdlib=libc++ -x c++ -fsyntax-only - 2>/dev/null; then
        refuse "clang++-14-libc++" 'built with libstdc\+\+ but this module uses libc\+\+' clang++-14 -stdlib=libc++
    else
        echo "skipped refused-libc++: libc++ headers are not installed (libc++-14-dev)"
    fi
fi

if ((failed)); then
    echo "run_matrix: failures above" >&2
    exit 1
fi
echo "run_matrix: all clients built and ran, all bad settings refused"
