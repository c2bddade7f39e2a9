#!/usr/bin/env bash
# Prints what a built library must export, "VTABLES FACTORIES VECTORS", as
# the compiler counts them from the class lists of the headers in
# INCLUDE_DIR (tests/class_counts.cpp, compiled, not run: any target's
# compiler serves). CMake's builds compute the same (cmake/ClassCounts.cmake);
# this is for the checks of an installed tree.
#   class_counts.sh COMPILER INCLUDE_DIR
set -euo pipefail
compiler=$1 include=$2
object=$(mktemp --suffix=.o)
trap 'rm -f "$object"' EXIT
"$compiler" -std=c++17 -DZEVOROREZA_STATIC_DEFINE -I"$include" -c "$(dirname "$0")/class_counts.cpp" -o "$object"
marker=$(grep -ao 'zevororeza-counts:[0-9]* [0-9]* [0-9]*' "$object" | head -n 1)
[[ -n "$marker" ]] || { echo "class_counts: no counts in the object" >&2; exit 1; }
read -r vtables factories vectors <<<"${marker#zevororeza-counts:}"
echo "$((10#$vtables)) $((10#$factories)) $((10#$vectors))"
