#!/usr/bin/env bash
# The Windows build: cross-built with MinGW-w64, every test under Wine (the
# DLL form and the static form), then the installed package consumed by a
# separate client project, with find_package and with pkg-config, run under
# Wine, and the installed DLL's export table checked.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset windows

prefix="$PWD/build/install-windows"
rm -rf "$prefix"
cmake --install build/windows --prefix "$prefix" >/dev/null
# The consumers run in the prefix the tests ran in.
bash .ci/consume.sh "$prefix" cmake/toolchains/mingw-w64-x86_64.cmake build/windows/wineprefix
