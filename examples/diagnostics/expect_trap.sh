#!/usr/bin/env bash
# expect_trap.sh [--refuse REFUSED] MESSAGE PROGRAM [ARGS...]: passes when
# PROGRAM stops with a failure and its output matches the Perl regular
# expression MESSAGE, which may span lines (\n), and not REFUSED: a check's
# negative control runs the program where the culprit is another, with the
# check as REFUSED.
refused=
if [[ $1 == --refuse ]]; then
    refused="$2"; shift 2
fi
message="$1"; shift
out=$("$@" 2>&1); rc=$?
out=${out//$'\r'/}  # a Windows program's text-mode line ends, under Wine
printf '%s\n' "$out"
((rc != 0)) || { echo "expect_trap: $1 ran to the end" >&2; exit 1; }
grep -Pzq -- "$message" <<<"$out" || { echo "expect_trap: no line matches: $message" >&2; exit 1; }
if [[ -n $refused ]] && grep -Pzq -- "$refused" <<<"$out"; then
    echo "expect_trap: the output matches what it must not: $refused" >&2
    exit 1
fi
exit 0
