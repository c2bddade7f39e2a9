#!/usr/bin/env bash
# Fails if a C++ file git tracks differs from what clang-format makes of it
# with the committed .clang-format. `.ci/format.sh --fix` rewrites them instead.
# No file to check is a failure too, and nothing is read from standard input
# (clang-format given no file would read it).
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
    echo "format: $*" >&2
    exit 1
}
format=$(command -v clang-format-14 || command -v clang-format) || fail "clang-format not found: install clang-format-14"
listed=$(.ci/source-files.sh -- '*.cpp' '*.h')
mapfile -t files <<<"$listed"
[[ -n "$listed" ]] || fail "no C++ files to check"
if [[ "${1:-}" == --fix ]]; then
    "$format" -i --style=file "${files[@]}" </dev/null
else
    "$format" --dry-run --Werror --style=file "${files[@]}" </dev/null
    echo "format: ${#files[@]} files as .clang-format has them"
fi
