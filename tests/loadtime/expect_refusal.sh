#!/usr/bin/env bash
# Runs a check on a library it must refuse, and passes only if the check
# fails as a refusal: exit status 1 and a message matching REGEX (its lines
# joined with spaces, so REGEX may span them). A check that
# fails for any other reason (a tool missing, a crash, another rule) fails
# here too.
#
#   expect_refusal.sh [--strip STRIP] REGEX CHECK LIBRARY [ARGS...]
#
# --strip runs the check on a copy of LIBRARY stripped with STRIP, as packaged.
set -uo pipefail
strip=
if [[ "${1:-}" == --strip ]]; then
    strip="$2"
    shift 2
fi
regex="$1" check="$2" lib="$3"
shift 3
if [[ -n "$strip" ]]; then
    stripped="$(dirname "$lib")/stripped-$(basename "$lib")"
    "$strip" --strip-all -o "$stripped" "$lib" || { echo "expect_refusal: $strip failed on $lib" >&2; exit 1; }
    lib="$stripped"
fi
message=$("$check" "$lib" "$@" 2>&1)
status=$?
printf '%s\n' "$message"
if ((status != 1)); then
    echo "expect_refusal: $(basename "$check") exited with status $status on $lib, not 1 (a refusal)" >&2
    exit 1
fi
if ! tr '\n' ' ' <<<"$message" | grep -qE -- "$regex"; then
    echo "expect_refusal: $(basename "$check") refused $lib, but not with /$regex/" >&2
    exit 1
fi
echo "expect_refusal: $(basename "$check") refused $(basename "$lib") as expected"
