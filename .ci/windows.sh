#!/usr/bin/env bash
# The Windows build of one architecture: cross-built with MinGW-w64, every
# test under Wine (the DLL form and the static form), then the installed
# package consumed by a separate client project, with find_package and with
# pkg-config, run under Wine, and the installed DLL's export table checked.
#   .ci/windows.sh [x86_64|i686]       x86_64 unless given
# i686 is 32-bit Windows, where the COM slots are __stdcall; its programs run
# in a 32-bit Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-x86_64}
case "$arch" in
x86_64) preset=windows ;;
i686) preset=windows-i686 ;;
*)
    echo "windows.sh: unknown architecture '$arch' (x86_64 or i686)" >&2
    exit 2
    ;;
esac

cmake --workflow --preset "$preset"

prefix="$PWD/build/install-$preset"
rm -rf "$prefix"
cmake --install "build/$preset" --prefix "$prefix" >/dev/null
# The consumers run in the prefix the tests ran in.
bash .ci/consume.sh "$prefix" "cmake/toolchains/mingw-w64-$arch.cmake" "build/$preset/wineprefix"
