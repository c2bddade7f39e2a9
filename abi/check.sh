#!/usr/bin/env bash
# The ABI gate: compares a built libzevororeza with the committed baseline of
# its architecture and fails on any change abidiff reports (added symbols
# aside).
#
#   abi/check.sh LIBRARY [BASELINE]      # compare
#   abi/check.sh --baseline LIBRARY      # print the baseline LIBRARY is compared with
#
# There is one baseline per architecture, since the sizes and offsets differ:
# abi/zevororeza.abi for amd64 (preset `abi`), abi/zevororeza-i386.abi for
# i386 (preset `abi-i386`); BASELINE defaults to the library's. abi/renew.sh
# writes both from the same sources. Other architectures have no gate.
#
# The library must be built as the baseline was, by the `abi` presets: g++ of
# the version recorded in the baseline's .compiler file, RelWithDebInfo. abidiff reads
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
fail() { echo "abi/check: $*" >&2; exit 1; }
print_baseline=false
if [[ "${1:-}" == --baseline ]]; then
    print_baseline=true
    shift
fi
lib="${1:?usage: abi/check.sh [--baseline] LIBRARY [BASELINE]}"
[[ -f "$lib" ]] || fail "no library at $lib"

# The library's architecture, as readelf names the ELF machine and as abidw
# names it in the baseline.
machine=$(readelf -h "$lib" | sed -n 's/^ *Machine: *//p')
case "$machine" in
"Advanced Micro Devices X86-64") arch=amd64 corpus=elf-amd-x86_64 own="$here/zevororeza.abi" ;;
"Intel 80386") arch=i386 corpus=elf-intel-80386 own="$here/zevororeza-i386.abi" ;;
*) fail "$lib is for '$machine': there are ABI baselines for amd64 and i386 only" ;;
esac
if $print_baseline; then
    echo "$own"
    exit 0
fi
baseline="${2:-$own}"
[[ -f "$baseline" ]] || fail "no baseline at $baseline (abi/renew.sh makes one)"
baseline_corpus=$(sed -n "1,3s/.*<abi-corpus [^>]*architecture='\([^']*\)'.*/\1/p" "$baseline")
[[ "$baseline_corpus" == "$corpus" ]] ||
    fail "$(basename "$baseline") is a baseline for ${baseline_corpus:-no architecture}, the library is $arch ($corpus): compare it with $(basename "$own")"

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
echo "abi/check: ok, no change against $(basename "$baseline") ($arch)"
