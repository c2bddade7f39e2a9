#!/usr/bin/env bash
# The ABI gate's negative controls: abi/check.sh must refuse each planted
# fault, and for its own reason (its message), not by failing anyhow.
#   abi/refuses.sh CASE LIBRARY WORKDIR
# CASE is one of
#   moved-field        the library's own baseline with one field of
#                      CGroupData 32 bits further on: abidiff must see it
#   other-architecture the baseline of the other architecture (amd64 or i386)
#   no-debug-info      the library without .debug_info, which abidiff would
#                      compare as if nothing had changed
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case=${1:?usage: abi/refuses.sh CASE LIBRARY WORKDIR}
lib=${2:?usage: abi/refuses.sh CASE LIBRARY WORKDIR}
work=${3:?usage: abi/refuses.sh CASE LIBRARY WORKDIR}
mkdir -p "$work"
baseline=$("$here/check.sh" --baseline "$lib")

case "$case" in
moved-field)
    planted="$work/moved-field.abi"
    awk '/<class-decl name=.CGroupData. size-in-bits/ { inside = 1 }
         inside && /<data-member .*layout-offset-in-bits=/ {
             match($0, /layout-offset-in-bits=.[0-9]+/)
             offset = substr($0, RSTART + 23, RLENGTH - 23)
             sub(/layout-offset-in-bits=.[0-9]+/, "layout-offset-in-bits=\047" (offset + 32))
             inside = 0; moved = 1 }
         { print }
         END { exit !moved }' "$baseline" >"$planted" ||
        { echo "refuses: no field of CGroupData in $baseline to move" >&2; exit 1; }
    cp "${baseline%.abi}.compiler" "${planted%.abi}.compiler"
    arguments=("$lib" "$planted")
    expected="the binary interface differs from the baseline"
    ;;
other-architecture)
    other="$here/zevororeza.abi"
    [[ "$baseline" != "$other" ]] || other="$here/zevororeza-i386.abi"
    arguments=("$lib" "$other")
    expected="is a baseline for .*, the library is"
    ;;
no-debug-info)
    objcopy --strip-debug "$lib" "$work/stripped.so"
    arguments=("$work/stripped.so")
    expected="has no .debug_info"
    ;;
*)
    echo "refuses: unknown case '$case'" >&2
    exit 2
    ;;
esac

status=0
output=$("$here/check.sh" "${arguments[@]}" 2>&1) || status=$?
if ((status == 0)); then
    printf '%s\n' "$output" | tail -n 5
    echo "refuses: abi/check.sh accepted the $case plant" >&2
    exit 1
fi
if ! grep -q -- "abi/check: .*$expected" <<<"$output"; then
    printf '%s\n' "$output" | tail -n 20
    echo "refuses: abi/check.sh refused the $case plant, but not with '$expected'" >&2
    exit 1
fi
echo "refuses: abi/check.sh refused the $case plant: $(grep -m 1 'abi/check: ' <<<"$output")"
