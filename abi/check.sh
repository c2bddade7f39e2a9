#!/usr/bin/env bash
# The ABI gate: compares a built libzevororeza with the committed baseline and
# fails on any change abidiff reports (added symbols aside).
#
#   abi/check.sh LIBRARY [BASELINE]      # BASELINE defaults to abi/zevororeza.abi
#
# The library must be built as the baseline was, by the `abi` presets: g++ of
# the version recorded in abi/zevororeza.compiler, RelWithDebInfo. abidiff reads
# the types from .debug_info, and without it compares nothing and still exits
# 0, so that is checked first.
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
# The same compiler, version and optimisation as the baseline: another
# compiler describes the same types differently and shows false changes.
producer=$(readelf --debug-dump=info "$lib" 2>/dev/null | awk '/DW_AT_producer/ && !seen {sub(/.*: /, ""); print; seen = 1}')
compiler=$(awk '{print $1, $2, $3}' <<<"$producer")
expected=$(cat "${baseline%.abi}.compiler" 2>/dev/null || true)
[[ -n "$expected" ]] || fail "no ${baseline%.abi}.compiler next to the baseline (abi/renew.sh writes it)"
[[ "$compiler" == "$expected" ]] ||
    fail "$lib was compiled by '$compiler', the baseline by '$expected': build it with the abi preset, or renew the baseline for the new compiler"
[[ " $producer " == *" -O2 "* ]] || fail "$lib is not an -O2 build as the baseline is (RelWithDebInfo): $producer"

status=0
abidiff --no-added-syms "$baseline" "$lib" || status=$?
if ((status != 0)); then
    fail "the binary interface differs from the baseline (abidiff exit $status, see above). If the change is intended: bump the major version and run abi/renew.sh"
fi
echo "abi/check: ok, no change against $(basename "$baseline")"
