#!/usr/bin/env bash
# Fails unless a client's handle code is at the floor, judged from the
# disassembly of handle_probe.cpp built as a shared object of its own:
#  zprobe_copy_drop  exactly one locked increment, then one locked decrement;
#                    no call before the decrement, and the path taken when
#                    the decrement leaves the count above zero reaches the
#                    return without any call or jump out of the function.
#  zprobe_push_back  with every function of the module it calls: locked
#                    increments only, one per function (the new element, on
#                    the fast path and on the growing one), no indirect call
#                    (relocated handles are moved and their husks destroyed
#                    inline), and no call out of the module other than the
#                    allocator and the throw helpers.
set -euo pipefail
objdump="$1"; probe="$2"
fail() { echo "check_codegen: $*" >&2; echo "$listing" >&2; exit 1; }

# LLVM's objdump leaves PLT stubs mangled: c++filt, where there is one,
# gives them the names their definitions carry.
demangle() { if command -v c++filt >/dev/null; then c++filt; else cat; fi; }
disasm=$("$objdump" -d --no-show-raw-insn -C "$probe" | demangle)
# body NAME: the instructions of one function, "address<TAB>instruction".
body() {
    awk -v name="$1" '
        $0 ~ "^[0-9a-f]+ <" name ">:$" { on = 1; next }
        on && /^$/ { exit }
        on { sub(/^ +/, ""); addr = $1; sub(/:$/, "", addr); $1 = ""; sub(/^ /, ""); print addr "\t" $0 }
    ' <<<"$disasm" | normalise
}
# GNU and LLVM objdump spell the same code differently: one form for both
# (a lock prefix on its instruction's line, no q suffix on call, jmp and
# ret, branch targets without 0x, single spaces).
normalise() {
    awk -F'\t' '
        { gsub(/[ ]+/, " ", $2); sub(/^(call|jmp|ret)q/, substr($2, 1, index($2 "q", "q") - 1), $2)
          sub(/^(call|j[a-z]+) 0x/, substr($2, 1, index($2, " ")), $2) }
        held != "" { print held_addr "\t" held " " $2; held = ""; next }
        $2 == "lock" { held = "lock"; held_addr = $1; next }
        { print $1 "\t" $2 }'
}

# -- copy and drop -----------------------------------------------------------
listing=$(body zprobe_copy_drop)
[[ -n "$listing" ]] || fail "zprobe_copy_drop not found"
locks=$(grep -c $'\tlock ' <<<"$listing" || true)
[[ "$locks" == 2 ]] || fail "zprobe_copy_drop: expected 2 locked operations, found $locks"
first=$(grep $'\tlock ' <<<"$listing" | sed -n 1p | cut -f2)
second=$(grep $'\tlock ' <<<"$listing" | sed -n 2p | cut -f2)
[[ "$first" =~ ^lock\ (add[lq]?\ \$(0x)?1,|inc[lq]?\ ) ]] || fail "first locked operation is not an increment: $first"
[[ "$second" =~ ^lock\ (sub[lq]?\ \$(0x)?1,|dec[lq]?\ |xadd) ]] || fail "second locked operation is not a decrement: $second"

awk -F'\t' -v self="zprobe_copy_drop" '
    function out(ins) { return ins ~ /^(call|jmp)/ && (ins ~ /\*/ || index(ins, "<" self "+") == 0) }
    function target(ins) { if (match(ins, /^j[a-z]+ +[0-9a-f]+/)) { split(substr(ins, RSTART, RLENGTH), p, / +/); return p[2] } return "" }
    { addr[NR] = $1; ins[NR] = $2; at[$1] = NR }
    END {
        # entry up to the decrement: no call
        for (i = 1; i <= NR && ins[i] !~ /^lock (sub|dec|xadd)/; ++i)
            if (ins[i] ~ /^call/) { print "call before the decrement: " ins[i]; exit 1 }
        dec = i
        j = ins[dec + 1]
        if (j ~ /^jne /) pc = at[target(j)]
        else if (j ~ /^je /) pc = dec + 2
        else { print "no branch on the decremented count after: " ins[dec]; exit 1 }
        for (steps = 0; steps < 64 && pc >= 1 && pc <= NR; ++steps) {
            if (ins[pc] ~ /^ret/) exit 0
            if (out(ins[pc])) { print "call on the path that keeps the object: " ins[pc]; exit 1 }
            if (ins[pc] ~ /^jmp /) { pc = at[target(ins[pc])]; continue }
            ++pc
        }
        print "the path that keeps the object does not return"; exit 1
    }' <<<"$listing" >&2 || fail "zprobe_copy_drop: see above"

# -- push_back into the embedded array ----------------------------------------
listing=""
foreign=""
todo=(zprobe_push_back)
declare -A seen
while ((${#todo[@]})); do
    f="${todo[0]}"; todo=("${todo[@]:1}")
    [[ -z "${seen[$f]:-}" ]] || continue
    seen[$f]=1
    b=$(body "$(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$f")")
    [[ -n "$b" ]] || continue
    listing+="$f:"$'\n'"$b"$'\n'
    # Calls through the module's own PLT (a weak instantiation) count as
    # calls into the module when the module defines the function.
    while IFS= read -r callee; do
        if grep -qF "<$callee>:" <<<"$disasm"; then
            todo+=("$callee")
        else
            foreign+="$callee"$'\n'
        fi
    done < <(sed -n 's/^[0-9a-f]*\t\(call\|jmp\) *[0-9a-f]* <\(.*\)>$/\2/p' <<<"$b" | grep -v '+0x[0-9a-f]*$' | sed 's/@plt$//')
done
incs=$(grep -cE $'\tlock (add[lq]? \\$(0x)?1,|inc)' <<<"$listing" || true)
locks=$(grep -c $'\tlock ' <<<"$listing" || true)
[[ "$incs" -ge 1 && "$locks" == "$incs" ]] || fail "push_back: expected locked increments only (the new element), found $locks locked operations, $incs of them increments"
per=$(awk '/^[^0-9]/ { if (n > 1) bad = 1; n = 0; next } /\tlock / { ++n } END { if (n > 1) bad = 1; print bad + 0 }' <<<"$listing")
[[ "$per" == 0 ]] || fail "push_back: more than one locked increment in one function"
indirect=$(grep -E $'\t(call|jmp) +\\*' <<<"$listing" || true)
[[ -z "$indirect" ]] || fail "push_back: indirect call (a handle destroyed through its vtable?): $indirect"
foreign=$(grep -vE '^(operator new|operator delete|std::__throw_[a-z_]+)\(' <<<"$foreign" | grep -v '^$' || true)
[[ -z "$foreign" ]] || fail "push_back: call out of the module: $foreign"

echo "check_codegen: ok (handle copy: 2 locked operations, no call while the object lives; push_back: $incs locked increments in $(grep -c '^[^0-9]' <<<"$listing") functions, no indirect call)"
