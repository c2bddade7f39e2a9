#!/usr/bin/env bash
# Checks what a built libzevororeza exports and runs at load:
#  - one vtable for each of the 159 classes, CreateInstance for the 79 counted ones;
#  - nothing else of its own but members, vtables and typeinfo of those classes
#    (no standard-library code, no global data);
#  - no constructors of its own at load: .init_array holds only the toolchain's
#    frame_dummy, .fini_array only its __do_global_dtors_aux.
set -euo pipefail
lib="$1"
fail() { echo "check_exports: $*" >&2; exit 1; }

symbols=$(nm -DC --defined-only "$lib")
vtables=$(grep -c ' vtable for ' <<<"$symbols" || true)
factories=$(grep -c '::CreateInstance()$' <<<"$symbols" || true)
[[ "$vtables" == 159 ]] || fail "expected 159 exported vtables, found $vtables"
[[ "$factories" == 79 ]] || fail "expected 79 exported CreateInstance, found $factories"

foreign=$(grep -E '^[0-9a-f]+ [A-Za-z] (void |bool )?(std::|__gnu_cxx::)' <<<"$symbols" || true)
[[ -z "$foreign" ]] || fail "standard-library code is exported:"$'\n'"$foreign"

# Data objects exported: only vtables and typeinfo.
data=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[BbDdGgSsRr]$/ {print $3}' | grep -Ev '^_ZT[VIS]' || true)
[[ -z "$data" ]] || fail "global data is exported: $data"

# Load-time code: every .init_array/.fini_array entry must be the toolchain's
# own (frame_dummy, __do_global_dtors_aux from crtbegin), never the library's.
allowed='^(frame_dummy|__do_global_dtors_aux)$'
for section in .init_array .fini_array; do
    read -r addr size < <(readelf -S -W "$lib" | sed -n "s/.*\\$section  *[A-Z_]*  *\([0-9a-f]*\)  *[0-9a-f]*  *\([0-9a-f]*\) .*/\1 \2/p")
    [[ -n "${addr:-}" ]] || continue
    for ((off = 0; off < 16#$size; off += 8)); do
        slot=$(printf '%016x' $((16#$addr + off)))
        target=$(readelf -r -W "$lib" | awk -v s="$slot" '$1 == s {print $NF}')
        name=$(nm "$lib" | awk -v t="$(printf '%016x' $((16#${target:-0})))" '$1 == t {print $3}' | head -n 1)
        [[ "$name" =~ $allowed ]] || fail "$section runs ${name:-unknown code at 0x$target}: the library has code of its own at load or unload"
    done
done
echo "check_exports: ok ($vtables vtables, $factories factories, no foreign exports, no data, no load-time code)"
