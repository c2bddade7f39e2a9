#!/usr/bin/env bash
# Checks what a built zevororeza DLL exports and runs at load:
#  - one vtable for each exported class and explicit instantiation, and
#    CreateInstance for each counted class, as many as the public headers of
#    the source tree declare (check_classes.sh --counts);
#  - nothing else but member functions, vtables and typeinfo of those classes
#    (no standard-library code, no data of the library's own);
#  - no constructors of its own at load: the constructor list holds only the
#    toolchain's frame registration, the destructor list nothing.
# usage: check_exports_pe.sh DLL [TOOL_PREFIX [SOURCE_DIR]]   (TOOL_PREFIX: x86_64-w64-mingw32-)
set -euo pipefail
dll="$1"
tools="${2:-x86_64-w64-mingw32-}"
root="${3:-$(dirname "$0")/..}"
fail() { echo "check_exports_pe: $*" >&2; exit 1; }
read -r want_vtables want_factories < <("$(dirname "$0")/check_classes.sh" --counts "$root")

exports=$("${tools}objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk 'NR > 1 && NF {print $NF}')
[[ -n "$exports" ]] || fail "no export table in $dll"
demangled=$(c++filt <<<"$exports")

vtables=$(grep -c '^vtable for ' <<<"$demangled" || true)
factories=$(grep -c '::CreateInstance()$' <<<"$demangled" || true)
[[ "$vtables" == "$want_vtables" ]] || fail "expected $want_vtables exported vtables, found $vtables"
[[ "$factories" == "$want_factories" ]] || fail "expected $want_factories exported CreateInstance, found $factories"

# Everything else must be a member function of the library's classes: a
# demangled name with a parameter list, not in std:: or __gnu_cxx::.
others=$(grep -Ev '^(vtable|typeinfo|typeinfo name) for ' <<<"$demangled" || true)
foreign=$(grep -E '^([a-z_ ]+ )?(std::|__gnu_cxx::|operator (new|delete))' <<<"$others" || true)
[[ -z "$foreign" ]] || fail "standard-library code is exported:"$'\n'"$foreign"
data=$(grep -v '(' <<<"$others" || true)
[[ -z "$data" ]] || fail "data or unknown symbols are exported:"$'\n'"$data"
std_types=$(grep -E '^(vtable|typeinfo|typeinfo name) for (std::|__gnu_cxx::)' <<<"$demangled" || true)
[[ -z "$std_types" ]] || fail "standard-library type information is exported:"$'\n'"$std_types"

# Load-time code: static initialisers would be _GLOBAL__sub_I functions listed
# between __CTOR_LIST__ (-1, entries..., 0) and its end.
symbols=$("${tools}nm" "$dll")
if grep -qE ' _GLOBAL__sub_[ID]_' <<<"$symbols"; then
    fail "the library has static initialisers of its own: $(grep -E ' _GLOBAL__sub_[ID]_' <<<"$symbols" | awk '{print $3}' | tr '\n' ' ')"
fi
list_entries() {
    local start
    start=$(awk -v s="$1" '$3 == s {print $1; exit}' <<<"$symbols")
    [[ -n "$start" ]] || return 0
    # 8-byte words after the leading -1, up to the terminating 0.
    "${tools}objdump" -s --start-address=0x"$start" --stop-address=$(printf '0x%x' $((16#$start + 256))) "$dll" |
        awk '/^ [0-9a-f]+ / {for (i = 2; i <= 5; ++i) if ($i ~ /^[0-9a-f]{8}$/) printf "%s", $i}' |
        fold -w 16 | while read -r word; do
            # little-endian 64-bit word
            le=$(sed -E 's/(..)(..)(..)(..)(..)(..)(..)(..)/\8\7\6\5\4\3\2\1/' <<<"$word")
            [[ "$le" == ffffffffffffffff ]] && continue
            [[ "$le" == 0000000000000000 ]] && break
            echo "$le"
        done
}
for list in __CTOR_LIST__ __DTOR_LIST__; do
    for addr in $(list_entries "$list"); do
        name=$(awk -v a="$addr" '$1 == a && $2 ~ /^[Tt]$/ && $3 !~ /^\./ {print $3; exit}' <<<"$symbols")
        [[ "$name" == register_frame_ctor || "$name" == __gcc_register_frame ]] ||
            fail "$list runs ${name:-unknown code at 0x$addr}: the library has code of its own at load or unload"
    done
done
echo "check_exports_pe: ok ($vtables vtables, $factories factories, no foreign exports, no data, no load-time code)"
