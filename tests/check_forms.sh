#!/usr/bin/env bash
# Reads the JSON reports of the two test programs of a split run (the DLL
# form and the static form) and checks that they list the same cases and that
# each case ran in exactly one of them: a case left to the other program by
# both, or by neither, is reported by name.
set -euo pipefail
export LC_ALL=C
dll=$1 static=$2

# One line per case, "<suite>.<name> <result>", sorted; the result is FORM
# for a case the program left to the other one (its property "form"), so a
# case that skips itself (GTEST_SKIP in its body) counts as run where it ran.
cases() {
    [[ -s $1 ]] || { echo "check_forms: no report $1" >&2; exit 1; }
    tr -d '\r' <"$1" | awk '
        function value(line) { sub(/^ *"[a-z_]+": "/, "", line); sub(/",?$/, "", line); return line }
        function flush() { if (suite != "") print suite "." name " " (other ? "FORM" : result); suite = ""; other = 0 }
        /^ *"name": /      { flush(); name = value($0) }
        /^ *"result": /    { result = value($0) }
        /^ *"classname": / { suite = value($0) }
        /^ *"form": /      { other = 1 }
        END                { flush() }
    ' | sort
}

cases "$dll" >"$dll.cases"
cases "$static" >"$static.cases"

status=0
if ! listed=$(diff <(cut -d' ' -f1 "$dll.cases") <(cut -d' ' -f1 "$static.cases")); then
    echo "the two programs list different cases:"
    head -20 <<<"$listed"
    status=1
fi
# Joined on the case: both results side by side.
bad=$(join "$dll.cases" "$static.cases" | awk '($2 == "FORM") == ($3 == "FORM") { print }')
if [[ -n $bad ]]; then
    echo "cases not run by exactly one program (case, DLL form, static form):"
    head -20 <<<"$bad"
    status=1
fi
total=$(wc -l <"$dll.cases")
in_dll=$(grep -vc ' FORM$' "$dll.cases" || true)
in_static=$(grep -vc ' FORM$' "$static.cases" || true)
echo "$total cases: $in_dll against the DLL, $in_static against the static form"
[[ $total -gt 0 ]] || status=1
exit $status
