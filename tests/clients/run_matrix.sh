#!/usr/bin/env bash
# Builds client modules against an installed zevororeza and runs them:
#   tests/clients/run_matrix.sh PREFIX [BUILD_DIR [TARGET_FLAGS]]
# TARGET_FLAGS (one word list, e.g. "-m32" for an i386 library; default
# $ZEVOROREZA_TARGET_FLAGS, else none) are the flags that select the
# library's target: every compilation below gets them, and each compiler
# must build for the installed library's target with them, or nothing runs.
# - idioms.cpp with g++ and clang++-14, as C++17 and C++20, at -O0 and -O2,
#   with -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror;
# - refused.cpp with each setting the headers must refuse (before C++17,
#   _GLIBCXX_DEBUG, _GLIBCXX_USE_CXX11_ABI=0, libc++ where its headers are
#   installed), each expected to fail with its own message.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$(cd "$1" && pwd)"
out="${2:-$PWD/build/clients}"
read -r -a target <<<"${3:-${ZEVOROREZA_TARGET_FLAGS:-}}"
mkdir -p "$out"

pc="$(find "$prefix" -name zevororeza.pc | head -n 1)"
[[ -n "$pc" ]] || { echo "run_matrix: no zevororeza.pc under $prefix" >&2; exit 1; }
export PKG_CONFIG_PATH="$(dirname "$pc")"
cflags=$(pkg-config --cflags zevororeza)
libs=$(pkg-config --libs zevororeza)
libdir=$(pkg-config --variable=libdir zevororeza)
warnings=(-Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)

# elf_target FILE: an ELF file's class and machine (bytes 4 and 18-19).
elf_target() { od -An -tx1 -j4 -N16 "$1" | tr -s ' \n' ' ' | awk '{ print $1 "/" $15 $16 }'; }
library=$(find "$libdir" -maxdepth 1 -name 'libzevororeza.so*' -type f | head -n 1)
[[ -n "$library" ]] || { echo "run_matrix: no libzevororeza.so in $libdir" >&2; exit 1; }

failed=0
compilers=()
for cxx in g++ clang++-14; do
    if command -v "$cxx" >/dev/null; then compilers+=("$cxx"); else echo "run_matrix: $cxx not found (install ${cxx/clang++/clang})" >&2; failed=1; fi
done

# A compiler that builds for another target than the library's would check
# modules that no client of this library builds.
for cxx in "${compilers[@]}"; do
    echo 'int zmatrix_probe;' | "$cxx" "${target[@]}" -x c++ -c - -o "$out/target-$cxx.o"
    if [[ "$(elf_target "$out/target-$cxx.o")" != "$(elf_target "$library")" ]]; then
        echo "run_matrix: $cxx ${target[*]} builds for ELF class/machine $(elf_target "$out/target-$cxx.o"), the library is $(elf_target "$library"): give the library's target flags" >&2
        exit 1
    fi
done

for cxx in "${compilers[@]}"; do
    for std in 17 20; do
        for opt in O0 O2; do
            name="idioms-${cxx}-c++${std}-${opt}"
            # shellcheck disable=SC2086
            if "$cxx" "${target[@]}" -std=c++$std -$opt "${warnings[@]}" $cflags "$here/idioms.cpp" -o "$out/$name" \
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
    if "$cxx" "${target[@]}" -std=c++17 "${warnings[@]}" $cflags "$@" -fsyntax-only "$here/refused.cpp" >"$log" 2>&1; then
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
    if echo '#include <cstddef>' | clang++-14 "${target[@]}" -stdlib=libc++ -x c++ -fsyntax-only - 2>/dev/null; then
        refuse "clang++-14-libc++" 'built with libstdc\+\+ but this module uses libc\+\+' clang++-14 -stdlib=libc++
    else
        echo "skipped refused-libc++: libc++ headers are not installed (libc++-14-dev)"
        # Under CI no check is left out.
        [[ "${CI:-}" != true ]] || failed=1
    fi
fi

if ((failed)); then
    echo "run_matrix: failures above" >&2
    exit 1
fi
echo "run_matrix: all clients built and ran, all bad settings refused"
