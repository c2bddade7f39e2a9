#!/usr/bin/env bash
# A check whose tool is missing: the configure says so in one line, naming
# the package, and fails under CI. clang-cl-14 is hidden from CMake (a PATH
# of links to every program on it but that one, the directories they came
# from ignored), and the tree configured three times: without CI, with CI,
# and with CI and nothing hidden, which must register the check's tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "left-out test: $*" >&2
    exit 1
}

bin=$work/bin
mkdir "$bin"
ignored="/usr/local/bin;/usr/local/sbin;/usr/bin;/usr/sbin;/bin;/sbin"
IFS=: read -ra path <<<"$PATH"
for dir in "${path[@]}"; do
    [[ -d "$dir" && "$dir" != "$bin" ]] || continue
    # The first of each name on PATH wins, as in a search of PATH.
    ln -s "$dir"/* "$bin"/ 2>/dev/null || true
    ignored+=";$dir"
done
rm -f "$bin/clang-cl-14"
[[ -e "$bin/cmake" && -e "$bin/g++" ]] || fail "no cmake or g++ on PATH"

# configure NAME [ENV...] [-- CMAKE_OPTION...]: configures the tree into
# $work/NAME in the environment changed by ENV (env's arguments), the output
# in $work/NAME.log; the exit status is the configure's.
configure() {
    local name=$1 environment=()
    shift
    while (($#)) && [[ "$1" != -- ]]; do
        environment+=("$1")
        shift
    done
    [[ "${1:-}" != -- ]] || shift
    env "${environment[@]}" cmake -S "$root" -B "$work/$name" -DZEVOROREZA_BUILD_BENCHMARKS=OFF "$@" \
        </dev/null >"$work/$name.log" 2>&1
}
line="Microsoft-ABI check (msvc_\* tests)"

configure hidden -u CI PATH="$bin" -- -DCMAKE_IGNORE_PATH="$ignored" ||
    fail "the configure failed without CI:"$'\n'"$(cat "$work/hidden.log")"
said=$(grep -c "$line" "$work/hidden.log" || true)
[[ "$said" == 1 ]] || fail "expected one line on the Microsoft-ABI check, found $said:"$'\n'"$(cat "$work/hidden.log")"
grep -q "$line left out: install clang-tools-14\$" "$work/hidden.log" ||
    fail "the line does not name clang-tools-14: $(grep "$line" "$work/hidden.log")"
! (cd "$work/hidden" && ctest -N | grep -q ' msvc_') || fail "msvc_ tests registered without clang-cl-14"

if configure hidden-ci CI=true PATH="$bin" -- -DCMAKE_IGNORE_PATH="$ignored"; then
    fail "the configure passed under CI with clang-cl-14 hidden"
fi
# (CMake wraps an error's lines: read as one)
tr -s ' \n' '  ' <"$work/hidden-ci.log" | grep -q "$line cannot run here: install clang-tools-14" ||
    fail "the failure does not name clang-tools-14:"$'\n'"$(cat "$work/hidden-ci.log")"

configure all CI=true || fail "the configure failed under CI with nothing hidden:"$'\n'"$(cat "$work/all.log")"
msvc=$(cd "$work/all" && { ctest -N | grep -c ' msvc_' || true; })
((msvc > 0)) || fail "no msvc_ tests registered with clang-cl-14 installed"
echo "left-out test: ok (left out with one line, refused under CI; $msvc msvc_ tests once installed)"
