#!/usr/bin/env bash
# Instructions per operation, counted by callgrind: deterministic where
# timings on a shared machine are not. For each case and side, runs the
# kernel N and 2N times and reports (Ir(2N) - Ir(N)) / N, which leaves out
# start-up and the kernel's state building.
#
#   bench/callgrind.sh build/default/bench/zevororeza_bench 20000 \
#       'create/CGroupData/make_shared' 'vector_push/1024/vector_shared_ptr'
set -euo pipefail
bench="$1"; n="$2"; shift 2
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bench" --zbench_fixed="$1:$2:$3" 2>&1 |
        sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}
printf '%-50s %12s %12s %8s\n' case lib_ir peer_ir ratio
for c in "$@"; do
    per=()
    for side in lib peer; do
        a=$(count "$c" "$side" "$n"); b=$(count "$c" "$side" $((2 * n)))
        per+=("$(awk -v a="$a" -v b="$b" -v n="$n" 'BEGIN {printf "%.1f", (b - a) / n}')")
    done
    printf '%-50s %12s %12s %8s\n' "$c" "${per[0]}" "${per[1]}" "$(awk -v l="${per[0]}" -v p="${per[1]}" 'BEGIN {printf "%.3f", l / p}')"
done
