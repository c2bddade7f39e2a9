#!/usr/bin/env bash
# .ci/format.sh on a small checkout of its own: it passes a formatted file,
# refuses a badly formatted one, and fails, saying why, with no file to check
# and without git. Standard input is a FIFO no one writes to: a script that
# read it would hang until the timeout.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "format test: $*" >&2
    exit 1
}

tree=$work/tree
mkdir -p "$tree/.ci" "$tree/src"
cp "$here/../format.sh" "$here/../source-files.sh" "$tree/.ci/"
cp "$here/../../.clang-format" "$tree/"
git -C "$tree" init -q
mkfifo "$work/input"
exec 3<>"$work/input"
timeout=$(command -v timeout)
# run EXPECTED_STATUS PATH: the output of .ci/format.sh run in the tree with PATH
run() {
    local status=0 out
    out=$(PATH=$2 "$timeout" 20 "$tree/.ci/format.sh" <&3 2>&1) || status=$?
    ((status != 124)) || fail "format.sh waited on standard input"
    if [[ "$1" == 0 ]]; then
        ((status == 0)) || fail "exit $status, expected success:"$'\n'"$out"
    else
        ((status != 0)) || fail "passed, expected a failure:"$'\n'"$out"
    fi
    printf '%s\n' "$out"
}
expect() { grep -q -- "$2" <<<"$1" || fail "expected '$2' in:"$'\n'"$1"; }

# No file at all, then a file git does not track yet: nothing to check.
out=$(run 1 "$PATH")
expect "$out" "no files matching"
printf 'int main() { return 0; }\n' >"$tree/src/good.cpp"
out=$(run 1 "$PATH")
expect "$out" "no files matching"

git -C "$tree" add src/good.cpp
out=$(run 0 "$PATH")
expect "$out" "format: 1 files as .clang-format has them"

printf 'int  f( ){return 1;}\n' >"$tree/src/bad.cpp"
git -C "$tree" add src/bad.cpp
out=$(run 1 "$PATH")
expect "$out" "src/bad.cpp"
git -C "$tree" rm -q --cached src/bad.cpp

# Without git: a PATH with only what the scripts need besides it.
bin=$work/bin
mkdir "$bin"
for tool in bash dirname clang-format-14 clang-format; do
    if found=$(command -v "$tool"); then ln -s "$found" "$bin/$tool"; fi
done
out=$(run 1 "$bin")
expect "$out" "install git"

# Outside a checkout (an unpacked archive): said so.
rm -rf "$tree/.git"
out=$(run 1 "$PATH")
expect "$out" "git init && git add -A"
echo "format test: ok"
