#!/usr/bin/env bash
# Checks what a built libzevororeza exports and runs at load:
#  - one vtable for each exported class and explicit instantiation, and
#    CreateInstance for each counted class, as many as the class lists of
#    the public headers give (tests/class_counts.cpp, computed by CMake), and
#    growPushBack and CreateCopy for each vector collection;
#  - nothing else of its own but members, vtables and typeinfo of those classes
#    (no standard-library code, no global data);
#  - no inline code that only an unoptimised build emits out of line (the
#    records' own constructors, placement new and delete), so that the list is
#    the same at -O0 as at -O2;
#  - no constructors of its own at load: .init_array holds only the toolchain's
#    frame_dummy, .fini_array only its __do_global_dtors_aux.
# Works on ELF32 and ELF64, and on a stripped library, as packaged: it reads
# the dynamic symbol table, the dynamic relocations and the slots they fill,
# and names the load-time entries from the static symbol table where there
# still is one.
#
#   check_exports.sh [--except REGEX] [--with-load-code] LIBRARY --counts VTABLES FACTORIES VECTORS
#
# The counts are tests/class_counts.cpp's (options go before or after LIBRARY).
#
# --except leaves the exports whose demangled names start with REGEX to the
# caller, and --with-load-code skips the load-time rule: the diagnostics
# build's check uses both for its own hooks and state.
set -euo pipefail
except=
load_rule=1
lib=
while [[ $# -gt 0 ]]; do
    case "$1" in
    --except) except="$2"; shift 2 ;;
    --with-load-code) load_rule=; shift ;;
    --counts) want_vtables=$2 want_factories=$3 want_vectors=$4; shift 4 ;;
    --*) echo "check_exports: unknown option $1" >&2; exit 2 ;;
    *) lib="$1"; shift ;;
    esac
done
fail() { echo "check_exports: $*" >&2; exit 1; }
[[ -n "${want_vectors:-}" ]] || fail "the counts to expect are not given (--counts)"

symbols=$(nm -DC --defined-only "$lib")
if [[ -n "$except" ]]; then
    symbols=$(grep -Ev "^[0-9a-f]+ [A-Za-z] $except" <<<"$symbols" || true)
fi
vtables=$(grep -c ' vtable for ' <<<"$symbols" || true)
factories=$(grep -c '::CreateInstance()$' <<<"$symbols" || true)
[[ "$vtables" == "$want_vtables" ]] || fail "expected $want_vtables exported vtables, found $vtables"
[[ "$factories" == "$want_factories" ]] || fail "expected $want_factories exported CreateInstance, found $factories"
for member in growPushBack CreateCopy; do
    found=$(grep -cE "::$member\([^()]*\)\$" <<<"$symbols" || true)
    [[ "$found" == "$want_vectors" ]] || fail "expected $want_vectors exported $member, found $found"
done
# The vector collections' push_back of a handle copy, inline in clients
# where the platform allows it, stays exported for the clients that call it.
found=$(grep -cE 'VectorCollection<[^>]*>::push_back\(zevororeza::Ptr<[^>]*> const&\)$' <<<"$symbols" || true)
[[ "$found" == "$want_vectors" ]] || fail "expected $want_vectors exported VectorCollection push_back(const&), found $found"

foreign=$(grep -E '^[0-9a-f]+ [A-Za-z] (void |bool )?(std::|__gnu_cxx::)' <<<"$symbols" || true)
[[ -z "$foreign" ]] || fail "standard-library code is exported:"$'\n'"$foreign"

placement=$(grep -E '^[0-9a-f]+ [A-Za-z] operator (new|delete)' <<<"$symbols" || true)
[[ -z "$placement" ]] || fail "operator new or delete is exported:"$'\n'"$placement"
# A record's constructors are inline: exported only where an unoptimised build
# emitted them, which a module then binds to instead of its own copy.
ctors=$(grep -E '^[0-9a-f]+ [A-Za-z] ([A-Za-z_0-9]+)::\1\(' <<<"$symbols" || true)
[[ -z "$ctors" ]] || fail "inline constructors of records are exported:"$'\n'"$ctors"

# Data objects exported: only vtables and typeinfo.
data=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[BbDdGgSsRr]$/ {print $3}' | grep -Ev '^_ZT[VIS]' || true)
[[ -z "$data" ]] || fail "global data is exported: $data"

# Load-time code: each .init_array/.fini_array slot is filled by a dynamic
# relative relocation (kept when the library is stripped) whose target is the
# function: the addend of a RELA entry (ELF64 x86-64), or the word stored in
# the slot itself for a REL entry (ELF32 i386). Slots are as wide as an
# address of the file's class. The toolchain's crtbegin puts exactly one
# entry in each, frame_dummy and __do_global_dtors_aux; a constructor or
# destructor of the library's own adds one. With a static symbol table every
# entry must also have one of those names.
allowed='^(frame_dummy|__do_global_dtors_aux)$'
if [[ -z "$load_rule" ]]; then
    echo "check_exports: ok ($vtables vtables, $factories factories, $want_vectors vectors' growPushBack and CreateCopy, no foreign exports, no data; load-time code not checked)"
    exit 0
fi
header=$(readelf -h "$lib")
case "$(awk '$1 == "Class:" {print $2}' <<<"$header")" in
ELF32) word=4 ;;
ELF64) word=8 ;;
*) fail "$lib is neither ELF32 nor ELF64" ;;
esac
case "$header" in
*"little endian"*) endian=little ;;
*"big endian"*) endian=big ;;
*) fail "$lib has no known byte order" ;;
esac
address() { printf "%0$((2 * word))x" "$1"; }
statics=$(nm "$lib" 2>/dev/null || true)
relocs=$(readelf -r -W "$lib")
sections=$(readelf -S -W "$lib")
for section in .init_array .fini_array; do
    # [Nr] Name Type Address Off Size ...: the fields after the name.
    read -r addr offset size < <(awk -v s="$section" '{sub(/^ *\[ *[0-9]+\] */, "")} $1 == s {print $3, $4, $5}' <<<"$sections")
    [[ -n "${addr:-}" ]] || continue
    entries=$((16#$size / word))
    for ((off = 0; off < 16#$size; off += word)); do
        slot=$(address $((16#$addr + off)))
        # "TYPE TARGET" for the relocation of the slot: TARGET is the addend
        # of a RELA entry, "-" for a REL one, the symbol for a symbolic one.
        read -r type target < <(awk -v s="$slot" '
            /^Relocation section / {rela = ($3 ~ /^.\.rela/)}
            $1 == s {
                if ($3 ~ /_RELATIVE$/) print $3, (rela ? $NF : "-")
                else print $3, $5
                exit
            }' <<<"$relocs")
        [[ -n "${type:-}" ]] || fail "$section slot at 0x$slot has no dynamic relocation"
        [[ "$type" == *_RELATIVE ]] ||
            fail "$section runs ${target:-a symbol} ($type): the library has code of its own at load or unload"
        if [[ "$target" == - ]]; then
            target=$(od -An -v -t x$word --endian=$endian -j $((16#$offset + off)) -N $word "$lib" | tr -d ' ')
        fi
        target=$(address $((16#$target)))
        [[ -n "$statics" ]] || continue
        name=$(awk -v t="$target" '$1 == t && $2 ~ /^[Tt]$/ {print $3; exit}' <<<"$statics")
        [[ "$name" =~ $allowed ]] || fail "$section runs ${name:-unknown code at 0x$target}: the library has code of its own at load or unload"
    done
    ((entries <= 1)) || fail "$section has $entries entries: the library has code of its own at load or unload"
done
echo "check_exports: ok ($vtables vtables, $factories factories, $want_vectors vectors' growPushBack and CreateCopy, no foreign exports, no data, no load-time code, ELF$((8 * word))$([[ -n "$statics" ]] || echo ", stripped"))"
