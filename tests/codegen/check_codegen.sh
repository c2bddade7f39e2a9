#!/usr/bin/env bash
# Fails unless a client's handle code is at the floor, judged from the
# disassembly of handle_probe.cpp built as a shared object of its own:
#  zprobe_copy_drop  exactly one locked increment, then the release: the
#                    count tested for 1, and where it is not, one locked
#                    decrement; on every path from the entry, no call before
#                    the test or the decrement (an i386 module's PIC set-up
#                    aside), the paths taken when the decrement leaves the
#                    count above zero reach the return without any call or
#                    jump out of the function, and where the count reads 1
#                    no locked instruction and no call but the destroy.
#  zprobe_create_drop
#                    a default handle made and dropped: after the call to
#                    CreateInstance, no locked increment (the first count is
#                    a plain store) and the same release as above, with its
#                    one locked decrement only where the count is not 1.
#  zprobe_push_back  with every function of the module it calls: locked
#                    increments only, one per function (the new element, on
#                    the fast path and on the growing one), no indirect call
#                    (relocated handles are moved and their husks destroyed
#                    inline), and no call out of the module other than the
#                    allocator and the throw helpers.
#
#  zprobe_collection_push_back
#                    with every function of the module it calls: one locked
#                    increment, no indirect call, and no call out of the module
#                    but the library's growPushBack: the array's growth, its
#                    allocation among it, runs in the library.
#
#   check_codegen.sh OBJDUMP PROBE
#   check_codegen.sh --collection-only OBJDUMP PROBE
# The second form, for a probe built without optimisation, judges the
# collection's push_back alone and also lets it call the library's own
# push_back, which an unoptimised client calls instead of inlining it.
set -euo pipefail
collection_only=0
if [[ "${1:-}" == --collection-only ]]; then
    collection_only=1
    shift
fi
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

# reach ENTRY: the listing of ENTRY and of every function of the module it
# calls or jumps to, into $listing ("name:" lines, then the instructions), and
# the functions it calls outside the module, one per line, into $foreign.
reach() {
    listing=""
    foreign=""
    local todo=("$1") f b callee
    local -A seen=()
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
}

# -- copy and drop, create and drop -------------------------------------------
# release_paths NAME FROM: judges the release in NAME's listing, from the
# instruction after the one at line FROM (1: the entry).
release_paths() {
    awk -F'\t' -v self="$1" -v from="$2" '
    function target(ins) { if (match(ins, /^(j[a-z]+|call) +[0-9a-f]+ </)) { split(ins, p, / +/); return p[2] } return "" }
    function local(ins) { return index(ins, "<" self ">") > 0 || index(ins, "<" self "+") > 0 }
    # the set-up of a position-independent i386 module: a call to a pc
    # thunk, or to the next instruction
    function pic(i) { return ins[i] ~ /^call [0-9a-f]+ <__x86\.get_pc_thunk\.[a-z]+>$/ || (ins[i] ~ /^call / && local(ins[i]) && target(ins[i]) == addr[i + 1]) }
    function out(i) { return (ins[i] ~ /^call/ && !pic(i)) || (ins[i] ~ /^jmp/ && !local(ins[i])) || (ins[i] ~ /\*/ && ins[i] ~ /^(call|j)/) }
    # successors of instruction i, into succ[]; returns their number
    function next_of(i,    n, t) {
        n = 0
        if (ins[i] ~ /^(ret|ud2|hlt)/) return 0
        if (ins[i] ~ /^j/ && local(ins[i])) { t = target(ins[i]); if (t in at) succ[++n] = at[t] }
        if (ins[i] ~ /^jmp/) return n
        if (i < NR) succ[++n] = i + 1
        return n
    }
    # walks every instruction reachable from start without passing the
    # instructions in stop[]; a call (other than the PIC set-up), a jump out
    # or an indirect jump fails with what, and so does a locked instruction
    # when nolock is set; returns 1 if a return was reached
    function walk(start, stop, what, nolock,    queue, head, tail, seen, i, n, k, returned) {
        head = 1; tail = 0; queue[++tail] = start; returned = 0
        while (head <= tail) {
            i = queue[head++]
            if (i in seen || i in stop) continue
            seen[i] = 1
            if (ins[i] ~ /^ret/) returned = 1
            if (nolock && ins[i] ~ /^lock /) { print what ": locked instruction " addr[i] " " ins[i]; exit 1 }
            if (out(i)) { print what ": " addr[i] " " ins[i]; exit 1 }
            n = next_of(i)
            for (k = 1; k <= n; ++k) queue[++tail] = succ[k]
        }
        return returned
    }
    { addr[NR] = $1; ins[NR] = $2; at[$1] = NR }
    END {
        first = from + 1
        for (dec = first; dec <= NR && ins[dec] !~ /^lock (sub|dec|xadd)/; ++dec) {}
        if (dec > NR) { print "no locked decrement"; exit 1 }
        # The test for a count of 1: the first compare with a constant before
        # the decrement.
        for (c = first; c < dec && ins[c] !~ /^cmp[lq]? \$/; ++c) {}
        if (c == dec || ins[c] !~ /^cmp[lq]? \$(0x)?1,/ || ins[c + 1] !~ /^j(e|ne) /) {
            print "no test of the count for 1 before the decrement: " (c < dec ? ins[c] " " ins[c + 1] : "none"); exit 1
        }
        if (ins[c + 1] ~ /^je /) { one = at[target(ins[c + 1])]; more = c + 2 } else { one = c + 2; more = at[target(ins[c + 1])] }
        if (more != dec) { print "the decrement is not where the count is not 1: " addr[more] " " ins[more]; exit 1 }
        stop[dec] = 1; stop[one] = 1
        walk(first, stop, "call before the decrement", 0)
        # Where the count reads 1, on every path: no locked instruction, and
        # the first call out the destroy (a virtual call, or the inlined
        # destructor ending in operator delete).
        head = 1; tail = 0; queue[++tail] = one
        while (head <= tail) {
            i = queue[head++]
            if (i in done) continue
            done[i] = 1
            if (ins[i] ~ /^lock /) { print "locked instruction where the count reads 1: " addr[i] " " ins[i]; exit 1 }
            if (ins[i] ~ /^(ret|ud2|hlt)/) { print "a path where the count reads 1 destroys nothing: " addr[i]; exit 1 }
            if (out(i)) {
                if (ins[i] !~ /\*/ && ins[i] !~ /operator delete/) { print "call before the destroy where the count reads 1: " addr[i] " " ins[i]; exit 1 }
                continue
            }
            n = next_of(i)
            for (k = 1; k <= n; ++k) queue[++tail] = succ[k]
        }
        j = ins[dec + 1]
        if (j ~ /^jne /) keep = at[target(j)]
        else if (j ~ /^je /) keep = dec + 2
        else { print "no branch on the decremented count after: " ins[dec]; exit 1 }
        delete stop; stop[dec] = 1
        if (!walk(keep, stop, "call on the path that keeps the object", 0)) { print "the path that keeps the object does not return"; exit 1 }
    }' <<<"$listing" >&2
}

if ((!collection_only)); then
listing=$(body zprobe_copy_drop)
[[ -n "$listing" ]] || fail "zprobe_copy_drop not found"
locks=$(grep -c $'\tlock ' <<<"$listing" || true)
[[ "$locks" == 2 ]] || fail "zprobe_copy_drop: expected 2 locked operations, found $locks"
first=$(grep $'\tlock ' <<<"$listing" | sed -n 1p | cut -f2)
second=$(grep $'\tlock ' <<<"$listing" | sed -n 2p | cut -f2)
[[ "$first" =~ ^lock\ (add[lq]?\ \$(0x)?1,|inc[lq]?\ ) ]] || fail "first locked operation is not an increment: $first"
[[ "$second" =~ ^lock\ (sub[lq]?\ \$(0x)?1,|dec[lq]?\ |xadd) ]] || fail "second locked operation is not a decrement: $second"
# The paths are followed from the entry, branch by branch, so code the
# compiler moved out of line (a speculatively devirtualised call placed
# after the return, say) is judged where it runs, not where it sits.
release_paths zprobe_copy_drop 0 || fail "zprobe_copy_drop: see above"

listing=$(body zprobe_create_drop)
[[ -n "$listing" ]] || fail "zprobe_create_drop not found"
create=$(grep -n $'\tcall .*CGroupData::CreateInstance()' <<<"$listing" | cut -d: -f1 | head -1)
[[ -n "$create" ]] || fail "zprobe_create_drop: no call to CGroupData::CreateInstance"
locks=$(grep -c $'\tlock ' <<<"$listing" || true)
[[ "$locks" == 1 ]] || fail "zprobe_create_drop: expected 1 locked operation (the decrement where the count is not 1), found $locks"
release_paths zprobe_create_drop "$create" || fail "zprobe_create_drop: see above"

# -- push_back into the embedded array ----------------------------------------
reach zprobe_push_back
incs=$(grep -cE $'\tlock (add[lq]? \\$(0x)?1,|inc)' <<<"$listing" || true)
locks=$(grep -c $'\tlock ' <<<"$listing" || true)
[[ "$incs" -ge 1 && "$locks" == "$incs" ]] || fail "push_back: expected locked increments only (the new element), found $locks locked operations, $incs of them increments"
per=$(awk '/^[^0-9]/ { if (n > 1) bad = 1; n = 0; next } /\tlock / { ++n } END { if (n > 1) bad = 1; print bad + 0 }' <<<"$listing")
[[ "$per" == 0 ]] || fail "push_back: more than one locked increment in one function"
indirect=$(grep -E $'\t(call|jmp) +\\*' <<<"$listing" || true)
[[ -z "$indirect" ]] || fail "push_back: indirect call (a handle destroyed through its vtable?): $indirect"
foreign=$(grep -vE '^(operator new|operator delete|std::__throw_[a-z_]+)\(' <<<"$foreign" | grep -v '^$' || true)
[[ -z "$foreign" ]] || fail "push_back: call out of the module: $foreign"

embedded="$incs locked increments in $(grep -c '^[^0-9]' <<<"$listing") functions"
fi

# -- push_back on the collection ----------------------------------------------
reach zprobe_collection_push_back
[[ -n "$listing" ]] || fail "zprobe_collection_push_back not found"
incs=$(grep -cE $'\tlock (add[lq]? \\$(0x)?1,|inc)' <<<"$listing" || true)
locks=$(grep -c $'\tlock ' <<<"$listing" || true)
grow='zevororeza::VectorCollection<CIMTextMessage>::growPushBack(zevororeza::Ptr<CIMTextMessage> const&)'
allowed=("$grow")
((!collection_only)) || allowed+=("${grow/growPushBack/push_back}")
calls=$(grep -v '^$' <<<"$foreign" | sort -u || true)
others=$(grep -vxF -f <(printf '%s\n' "${allowed[@]}") <<<"$calls" || true)
[[ -n "$calls" && -z "$others" ]] ||
    fail "collection push_back: calls out of the module other than the library's growPushBack:"$'\n'"${others:-none at all}"
# Unoptimised, the whole push_back may be the library's: no locked operation.
[[ "$locks" == "$incs" && ("$incs" == 1 || ("$collection_only" == 1 && "$incs" == 0)) ]] ||
    fail "collection push_back: expected one locked increment (the new element), found $locks locked operations, $incs of them increments"
indirect=$(grep -E $'\t(call|jmp) +\\*' <<<"$listing" || true)
[[ -z "$indirect" ]] || fail "collection push_back: indirect call: $indirect"
if ((collection_only)); then
    echo "check_codegen: ok (collection push_back: $incs locked increments, calls into the library only: $(tr '\n' ';' <<<"$calls"))"
    exit 0
fi

echo "check_codegen: ok (handle copy: 2 locked operations, no call while the object lives; create and drop: no locked operation where the count reads 1; embedded push_back: $embedded, no indirect call; collection push_back: 1 locked increment, growth only through growPushBack)"
