#!/usr/bin/env bash
# expect_trap.sh MESSAGE PROGRAM [ARGS...]: passes when PROGRAM stops with a
# failure and its output matches the Perl regular expression MESSAGE, which
# may span lines (\n).
message="$1"; shift
out=$("$@" 2>&1); rc=$?
printf '%s\n' "$out"
((rc != 0)) || { echo "expect_trap: $1 ran to the end" >&2; exit 1; }
grep -Pzq -- "$message" <<<"$out" || { echo "expect_trap: no line matches: $message" >&2; exit 1; }
