#!/usr/bin/env bash
# Checks what a built zevororeza DLL exports and runs at load:
#  - one vtable for each exported class and explicit instantiation, and
#    CreateInstance for each counted class, as many as the class lists of
#    the public headers give (tests/class_counts.cpp, computed by CMake), and
#    growPushBack and CreateCopy for each vector collection;
#  - nothing else but member functions, vtables and typeinfo of those classes
#    (no standard-library code, no data of the library's own);
#  - no constructors of its own at load: the constructor list holds only the
#    toolchain's frame registration, the destructor list nothing.
# Works on pei-i386 and pei-x86-64 DLLs, stripped or not, in either ABI: a
# DLL whose exports have Microsoft names (?...) is read with LLVM 14's tools
# and checked by the rules of ms_names.sh, its load-time code by the C
# runtime's initialiser tables (section .CRT), whatever TOOLS says.
# usage: check_exports_pe.sh DLL [TOOLS] --class-counts VTABLES FACTORIES VECTORS
#        check_exports_pe.sh DLL [TOOLS] --counts VTABLES FACTORIES
# (the options go before or after the DLL)
#   TOOLS: x86_64-w64-mingw32- or i686-w64-mingw32- (GNU binutils), or
#   llvm-14 (LLVM 14's tools, which read a DLL linked by lld-link)
#   --class-counts: the library's counts (tests/class_counts.cpp)
#   --counts: the vtables and factories of a DLL with no vector collections
set -euo pipefail
positional=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --counts) want_vtables=$2 want_factories=$3 want_vectors=0; shift 3 ;;
    --class-counts) want_vtables=$2 want_factories=$3 want_vectors=$4; shift 4 ;;
    *) positional+=("$1"); shift ;;
    esac
done
dll="${positional[0]}"
tools="${positional[1]:-x86_64-w64-mingw32-}"
fail() { echo "check_exports_pe: $*" >&2; exit 1; }
[[ -n "${want_vtables:-}" ]] || fail "the counts to expect are not given (--class-counts)"

# A Microsoft DLL. Exports are classed as data when their address lies
# outside every executable section, as the objects' directives mark them.
# Its load-time code is what the C runtime's initialiser tables list: the
# compiler puts a pointer to each dynamic initialiser in .CRT$XCU (C's in
# .CRT$XI*, TLS callbacks in .CRT$XL*), and the linker merges them into
# .CRT, between the runtime's null sentinels. A DLL of the library has no
# such pointer: .CRT is absent or all zero. (A link that merges .CRT into
# .rdata, as Microsoft's runtime asks, hides the tables: this reads .CRT.)
check_microsoft() {
    local readobj=llvm-readobj-14
    local format word
    format=$("$readobj" --file-headers "$dll" | sed -n 's/^Format: //p')
    case "$format" in
    COFF-i386) word=4 ;;
    COFF-x86-64) word=8 ;;
    *) fail "$dll is neither COFF-i386 nor COFF-x86-64 (${format:-no format})" ;;
    esac
    # Each section as "NAME START END EXECUTABLE FILE_OFFSET FILE_SIZE", in
    # decimal: its addresses relative to the image base, whether it holds
    # code, and where its bytes are in the file (the rest of it is zeros).
    local hex='function hex(s,   v, i) { v = 0; s = tolower(substr(s, 3)); for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }'
    local sections
    sections=$("$readobj" --sections "$dll" | awk "$hex"'
        /^  Section \{/ { name = ""; exe = 0 }
        /^    Name: / { name = $2 }
        /^    VirtualSize: / { size = hex($2) }
        /^    VirtualAddress: / { start = hex($2) }
        /^    RawDataSize: / { raw = $2 }
        /^    PointerToRawData: / { at = hex($2) }
        /IMAGE_SCN_MEM_EXECUTE/ { exe = 1 }
        /^  \}/ { print name, start, start + size, exe, at, (raw < size ? raw : size) }')
    [[ -n "$sections" ]] || fail "no sections in $dll"
    local names=$scratch/names
    "$readobj" --coff-exports "$dll" | awk -v sections="$sections" "$hex"'
        BEGIN {
            n = split(sections, line, "\n")
            for (i = 1; i <= n; ++i) { split(line[i], f, " "); lo[i] = f[2]; hi[i] = f[3]; exe[i] = f[4] }
        }
        /^  Name: / { name = substr($0, 9) }
        /^  RVA: / {
            rva = hex($2)
            # lld-link lists an unnamed entry without an address at ordinal 0.
            if (name == "" && rva == 0) next
            if (name == "") name = "(unnamed at " $2 ")"
            code = 0
            for (i = 1; i <= n; ++i) if (rva >= lo[i] && rva < hi[i]) code = exe[i]
            print name (code ? "" : ",DATA")
            name = ""
        }' >"$names"
    [[ -s "$names" ]] || fail "no export table in $dll"
    local summary
    summary=$(ms_check_names "$names" "$want_vtables" "$want_factories" "$want_vectors") || exit 1

    # The non-zero words of .CRT (or of its unmerged parts, .CRT$...).
    local entries=0 name at size
    while read -r name _ _ _ at size; do
        [[ "$name" == .CRT || "$name" == .CRT\$* ]] || continue
        ((size > 0)) || continue
        entries=$((entries + $(od -An -v -t x1 -w$word -j "$at" -N "$size" "$dll" | tr -d ' ' | grep -cv '^0*$' || true)))
    done <<<"$sections"
    ((entries == 0)) ||
        fail "the C runtime's initialiser tables (.CRT) have $entries entries: the library has code of its own at load or unload"
    echo "check_exports_pe: ok ($summary, no load-time code, $format, Microsoft names)"
}

if [[ "$tools" == llvm-14 ]]; then
    exports=$(llvm-readobj-14 --coff-exports "$dll" | sed -n 's/^  Name: //p' | grep . || true)
else
    exports=$("${tools}objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk 'NR > 1 && NF {print $NF}')
fi
[[ -n "$exports" ]] || fail "no export table in $dll"
if grep -q '^?' <<<"$exports"; then
    # shellcheck source=msvc/ms_names.sh
    . "$(dirname "$0")/msvc/ms_names.sh"
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    check_microsoft
    exit 0
fi
[[ "$tools" != llvm-14 ]] || fail "$dll has names in MinGW's mangling: read it with binutils (x86_64-w64-mingw32- or i686-w64-mingw32-)"
demangled=$(c++filt <<<"$exports")

vtables=$(grep -c '^vtable for ' <<<"$demangled" || true)
factories=$(grep -c '::CreateInstance()$' <<<"$demangled" || true)
[[ "$vtables" == "$want_vtables" ]] || fail "expected $want_vtables exported vtables, found $vtables"
[[ "$factories" == "$want_factories" ]] || fail "expected $want_factories exported CreateInstance, found $factories"
for member in growPushBack CreateCopy; do
    found=$(grep -cE "::$member\([^()]*\)\$" <<<"$demangled" || true)
    [[ "$found" == "$want_vectors" ]] || fail "expected $want_vectors exported $member, found $found"
done
# The vector collections' push_back of a handle copy, inline in clients
# where the platform allows it, stays exported for the clients that call it.
found=$(grep -cE 'VectorCollection<[^>]*>::push_back\(zevororeza::Ptr<[^>]*> const&\)$' <<<"$demangled" || true)
[[ "$found" == "$want_vectors" ]] || fail "expected $want_vectors exported VectorCollection push_back(const&), found $found"

# Everything else must be a member function of the library's classes: a
# demangled name with a parameter list, not in std:: or __gnu_cxx::.
others=$(grep -Ev '^(vtable|typeinfo|typeinfo name) for ' <<<"$demangled" || true)
foreign=$(grep -E '^([a-z_ ]+ )?(std::|__gnu_cxx::|operator (new|delete))' <<<"$others" || true)
[[ -z "$foreign" ]] || fail "standard-library code is exported:"$'\n'"$foreign"
data=$(grep -v '(' <<<"$others" || true)
[[ -z "$data" ]] || fail "data or unknown symbols are exported:"$'\n'"$data"
std_types=$(grep -E '^(vtable|typeinfo|typeinfo name) for (std::|__gnu_cxx::)' <<<"$demangled" || true)
[[ -z "$std_types" ]] || fail "standard-library type information is exported:"$'\n'"$std_types"

# Load-time code. The DLL's start-up code runs the functions listed between
# __CTOR_LIST__ (-1, entries..., 0) and __DTOR_LIST__ (-1, entries..., 0),
# which the linker lays out one after the other in .text, in words of the
# image's address size. They are found by their symbols where the DLL has a
# symbol table, and by that layout where it is stripped: both are used when
# there are symbols, so the search is checked against them. The toolchain's
# crtbegin puts one entry in the constructor list, its frame registration
# (register_frame_ctor), and none in the destructor list; with symbols every
# entry must have that name, without them only that many entries are allowed.
format=$("${tools}objdump" -f "$dll" | sed -n 's/.*file format //p')
case "$format" in
pei-i386) word=4 ;;
pei-x86-64) word=8 ;;
*) fail "$dll is neither pei-i386 nor pei-x86-64 (${format:-no format})" ;;
esac
# i686 symbols carry a leading underscore that x86-64 ones do not: drop it,
# so that the names below are the same for both.
symbols=$("${tools}nm" "$dll" 2>/dev/null || true)
if ((word == 4)); then
    symbols=$(sed -E 's/^([0-9a-f]+ [A-Za-z] )_/\1/' <<<"$symbols")
fi
if grep -qE ' _GLOBAL__sub_[ID]_' <<<"$symbols"; then
    fail "the library has static initialisers of its own: $(grep -E ' _GLOBAL__sub_[ID]_' <<<"$symbols" | awk '{print $3}' | tr '\n' ' ')"
fi
# .text's address, size and file offset, and its bytes, one per line.
read -r text_size text_vma text_off < <("${tools}objdump" -h "$dll" | awk '$2 == ".text" {print $3, $4, $6; exit}')
[[ -n "${text_vma:-}" ]] || fail "no .text section in $dll"
# Every position where the two lists could start: a word of ones, words
# inside .text, a zero word, a word of ones, words inside .text, a zero word.
# Prints "OFFSET c:ENTRY... d:ENTRY..." for each, OFFSET in .text, entries as
# nm prints addresses (hex strings of one width compare as the numbers do).
hex() { printf "%0$((2 * word))x" "$1"; }
lists=$(od -An -v -t x1 -w1 -j $((16#$text_off)) -N $((16#$text_size)) "$dll" |
    awk -v w=$word -v lo="$(hex $((16#$text_vma)))" -v hi="$(hex $((16#$text_vma + 16#$text_size)))" '
        function word_at(p,   s, i) { s = ""; for (i = w - 1; i >= 0; --i) s = s b[p + i]; return s }
        { b[n++] = $1 }
        END {
            ones = ""; zero = ""
            for (i = 0; i < w; ++i) { ones = ones "ff"; zero = zero "00" }
            for (p = 0; p + 4 * w <= n; ++p) {
                if (b[p] != "ff" || word_at(p) != ones) continue
                out = ""; q = p + w
                for (list = 0; list < 2; ++list) {
                    if (list == 1) {
                        if (q + w > n || word_at(q) != ones) break
                        q += w
                    }
                    while (q + w <= n && (v = word_at(q)) >= lo && v < hi) { out = out " " (list ? "d:" : "c:") v; q += w }
                    if (q + w > n || word_at(q) != zero) break
                    q += w
                }
                if (list == 2) print p out
            }
        }')
[[ $(grep -c . <<<"$lists") == 1 ]] ||
    fail "cannot tell the constructor and destructor lists in .text ($(grep -c . <<<"$lists") candidates)"
read -r at entries <<<"$lists"
at=$(hex $((16#$text_vma + at)))
expected=$(awk '$3 == "__CTOR_LIST__" {print $1; exit}' <<<"$symbols")
[[ -z "$symbols" || "$expected" == "$at" ]] ||
    fail "the constructor list found at 0x$at, the symbol table puts it at 0x${expected:-nowhere}"
ctors=$(tr ' ' '\n' <<<"$entries" | sed -n 's/^c://p')
dtors=$(tr ' ' '\n' <<<"$entries" | sed -n 's/^d://p')
for list in __CTOR_LIST__ __DTOR_LIST__; do
    [[ $list == __CTOR_LIST__ ]] && addrs=$ctors || addrs=$dtors
    for addr in $addrs; do
        [[ -n "$symbols" ]] || continue
        name=$(awk -v a="$addr" '$1 == a && $2 ~ /^[Tt]$/ && $3 !~ /^\./ {print $3; exit}' <<<"$symbols")
        [[ "$name" == register_frame_ctor || "$name" == __gcc_register_frame ]] ||
            fail "$list runs ${name:-unknown code at 0x$addr}: the library has code of its own at load or unload"
    done
done
count() { grep -c . <<<"$1" || true; }
(($(count "$ctors") <= 1)) ||
    fail "__CTOR_LIST__ has $(count "$ctors") entries: the library has code of its own at load or unload"
(($(count "$dtors") == 0)) ||
    fail "__DTOR_LIST__ has $(count "$dtors") entries: the library has code of its own at unload"
echo "check_exports_pe: ok ($vtables vtables, $factories factories, no foreign exports, no data, no load-time code, $format$([[ -n "$symbols" ]] || echo ", stripped"))"
