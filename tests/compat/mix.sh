#!/usr/bin/env bash
# Client code of the oldest supported release and of today, each run against
# the library of both: builds that release's library from the repository's
# history, compiles tests/compat/counting_cases.cpp against each release's
# headers, and runs all four mixes of client headers and library.
#
#   mix.sh SOURCE_DIR BUILD_DIR WORK_DIR CXX RELEASE_COMMIT
# BUILD_DIR is this build tree (its libzevororeza.so.1 and generated headers).
set -euo pipefail
src="$1"; build="$2"; work="$3"; cxx="$4"; commit="$5"
jobs="${ZEVOROREZA_CHECK_JOBS:-2}"

old_src="$work/old-src"; old_build="$work/old-build"
if [[ ! -f "$old_build/libzevororeza.so.1" ]]; then
    rm -rf "$old_src" "$old_build"
    mkdir -p "$old_src"
    git -C "$src" archive "$commit" </dev/null | tar -x -C "$old_src"
    cmake -S "$old_src" -B "$old_build" -DCMAKE_BUILD_TYPE=Release -DZEVOROREZA_BUILD_TESTS=OFF \
        -DZEVOROREZA_BUILD_EXAMPLES=OFF -DZEVOROREZA_BUILD_BENCHMARKS=OFF >/dev/null </dev/null
    cmake --build "$old_build" -j "$jobs" --target zevororeza >/dev/null </dev/null
fi

cases="$src/tests/compat/counting_cases.cpp"
compile() { # OUT INCLUDE... : the cases against those headers
    local out="$1"; shift
    "$cxx" -std=c++17 -O2 -pthread -Wall -Wextra -Werror "${@/#/-I}" "$cases" -o "$out" \
        -L"$(dirname "$out")/lib" -lzevororeza </dev/null
}
mkdir -p "$work/old-client/lib" "$work/new-client/lib"
ln -sf "$old_build/libzevororeza.so.1" "$work/old-client/lib/libzevororeza.so"
ln -sf "$build/libzevororeza.so.1" "$work/new-client/lib/libzevororeza.so"
compile "$work/old-client/cases" "$old_src/include" "$old_build/include"
compile "$work/new-client/cases" "$src/include" "$build/include"

status=0
for client in old new; do
    for library in old new; do
        [[ $library == old ]] && dir="$old_build" || dir="$build"
        # The library the loader picks must be the one named.
        loaded=$(LD_LIBRARY_PATH="$dir" ldd "$work/$client-client/cases" | awk '$1 == "libzevororeza.so.1" { print $3 }')
        if [[ "$(realpath "$loaded")" != "$(realpath "$dir/libzevororeza.so.1")" ]]; then
            echo "mix: $client client loads $loaded, not the $library library" >&2
            status=1
            continue
        fi
        if out=$(LD_LIBRARY_PATH="$dir" "$work/$client-client/cases" 2>&1 </dev/null); then
            echo "mix: $client client code, $library library: $out"
        else
            echo "mix: $client client code, $library library: FAILED" >&2
            echo "$out" >&2
            status=1
        fi
    done
done
exit $status
