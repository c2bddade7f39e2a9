#!/usr/bin/env bash
# Runs a fuzzer for a bounded time on a scratch copy of the seed corpus.
#
#   run.sh FUZZER WORK_DIR [SECONDS]
#
# WORK_DIR receives corpus/ (the seeds plus whatever the run adds) and
# artifacts/ (inputs that failed); both are emptied first. The seeds in
# fuzz/corpus are only read. SECONDS defaults to $FUZZ_SECONDS, else 60.
# Extra libFuzzer flags may be given in $FUZZ_FLAGS. Exits non-zero when the
# fuzzer reports anything: a failed check, a sanitizer error, a leak, a
# timeout or running out of memory.
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
    echo "usage: $0 FUZZER WORK_DIR [SECONDS]" >&2
    exit 2
fi
fuzzer=$1
work=$2
seconds=${3:-${FUZZ_SECONDS:-60}}
seeds=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/corpus

mkdir -p "$work"
work=$(cd "$work" && pwd)
if [[ $work == "$seeds" || $work == "$seeds"/* ]]; then
    echo "$0: the work directory must not be the seed corpus" >&2
    exit 2
fi
rm -rf "$work/corpus" "$work/artifacts"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$seeds"/* "$work/corpus/"

status=0
# shellcheck disable=SC2086  # FUZZ_FLAGS is a list of flags
"$fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" ${FUZZ_FLAGS:-} \
    "$work/corpus" || status=$?

if [[ $status -ne 0 ]] || [[ -n $(ls -A "$work/artifacts") ]]; then
    echo "$0: the fuzzer reported a finding (exit status $status); inputs in $work/artifacts" >&2
    exit $((status == 0 ? 1 : status))
fi
echo "$0: no finding in ${seconds}s; corpus in $work/corpus"
