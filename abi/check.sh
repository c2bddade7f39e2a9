#!/usr/bin/env bash
# The ABI gate: compares a built libzevororeza with the committed baseline and
# fails on any change abidiff reports (added symbols aside).
#
#   abi/check.sh LIBRARY [BASELINE]      # BASELINE defaults to abi/zevororeza.abi
#
# The library must be a g++ RelWithDebInfo build, as the baseline is (the
# `abi` presets make one): abidiff reads the types from .debug_info, and without
# it compares nothing and still exits 0, so that is checked first.
#
# Renewal, when a change of the binary interface is intended: raise the major
# version in CMakeLists.txt's project(VERSION) (a new SONAME; rename the
# libzevororeza<N> package in debian/ to match) and run `abi/renew.sh`, then
# commit the new baseline with the change. Only before a release has shipped
# with the current baseline may it be renewed without the bump.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lib="${1:?usage: abi/check.sh LIBRARY [BASELINE]}"
baseline="${2:-$here/zevororeza.abi}"
fail() { echo "abi/check: $*" >&2; exit 1; }

[[ -f "$lib" ]] || fail "no library at $lib"
[[ -f "$baseline" ]] || fail "no baseline at $baseline (abi/renew.sh makes one)"

size=$(readelf -S -W "$lib" | awk '$2 == ".debug_info" {print $6}')
[[ -n "$size" && $((16#$size)) -gt 0 ]] ||
    fail "$lib has no .debug_info: abidiff would compare no types; build it with the abi preset (RelWithDebInfo)"
producer=$(readelf --debug-dump=info "$lib" 2>/dev/null | grep -m 1 'DW_AT_producer' || true)
[[ "$producer" == *"GNU C++"* ]] ||
    fail "$lib was not compiled by g++ (${producer##*: }): the baseline is a g++ build, another compiler's types differ"

status=0
abidiff --no-added-syms "$baseline" "$lib" || status=$?
if ((status != 0)); then
    fail "the binary interface differs from the baseline (abidiff exit $status, see above). If the change is intended: bump the major version and run abi/renew.sh"
fi
echo "abi/check: ok, no change against $(basename "$baseline")"
