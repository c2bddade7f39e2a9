#!/usr/bin/env bash
# Fails if a C++ file git tracks differs from what clang-format makes of it
# with the committed .clang-format. `.ci/format.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == --fix ]]; then
    "$format" -i --style=file "${files[@]}"
else
    "$format" --dry-run --Werror --style=file "${files[@]}"
    echo "format: ${#files[@]} files as .clang-format has them"
fi
