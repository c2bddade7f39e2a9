#!/usr/bin/env bash
# Renews the ABI baselines from the current tree, one per architecture: builds
# the `abi` preset (g++, RelWithDebInfo, amd64) and the `abi-i386` preset (the
# same, g++ -m32) and writes abidw's description of each library
# (abi/zevororeza.abi, abi/zevororeza-i386.abi, each with the compiler it was
# built by), and the Debian symbols file of the runtime package, from the amd64
# library, each symbol at the version that first exported it. Run it only for
# an intended change: after raising the major version for an incompatible one
# (see abi/check.sh), the minor version for added members; commit the
# baselines together with the change.
#
#   abi/renew.sh
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in abi abi-i386; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    lib=$(find "build/$preset" -maxdepth 1 -name 'libzevororeza.so.*.*' | head -n 1)
    [[ -n "$lib" ]] || { echo "abi/renew: no library built in build/$preset" >&2; exit 1; }
    baseline=$(abi/check.sh --baseline "$lib")
    # Options that keep the file free of build paths and source locations, so
    # it is the same from any checkout.
    abidw --no-corpus-path --no-comp-dir-path --no-show-locs --type-id-style hash "$lib" >"$baseline"
    # The compiler and its version, which abi/check.sh requires of a compared library.
    readelf --debug-dump=info "$lib" |
        awk '/DW_AT_producer/ && !seen {sub(/.*: /, ""); print $1, $2, $3; seen = 1}' >"${baseline%.abi}.compiler"
    echo "abi/renew: wrote $baseline from $lib ($(wc -c <"$baseline") bytes, $(cat "${baseline%.abi}.compiler"))"
done
lib=$(find build/abi -maxdepth 1 -name 'libzevororeza.so.*.*' | head -n 1)

# The symbols file, in demangled form so that it reads the same on every
# architecture whose types have the same names. A symbol already listed keeps
# the version it first appeared in; a new one gets the current version.
version=$(sed -n 's/^ *VERSION \([0-9][0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1)
major=${version%%.*}
symbols=debian/libzevororeza$major.symbols
raw=$(mktemp)
trap 'rm -f "$raw"' EXIT
dpkg-gensymbols -q -v"$version" -plibzevororeza$major -e"$lib" -O"$raw"
{
    head -n 1 "$raw"
    echo "* Build-Depends-Package: libzevororeza-dev"
    sed -n 's/^ \(_Z[^@]*\)@Base .*/\1/p' "$raw" | c++filt | LC_ALL=C sort -u |
        awk -v version="$version" -v old="$symbols" '
            BEGIN {
                while ((getline line <old) > 0) {
                    if (match(line, /^ \(c\+\+\)".*@Base" /)) {
                        since[substr(line, 8, RLENGTH - 14)] = substr(line, RLENGTH + 1)
                    }
                }
            }
            { print " (c++)\"" $0 "@Base\" " ($0 in since ? since[$0] : version) }'
} >"$symbols.new"
mv "$symbols.new" "$symbols"
echo "abi/renew: wrote $symbols ($(($(wc -l <"$symbols") - 1)) symbols, $(grep -c " $version\$" "$symbols") of them new at $version)"
