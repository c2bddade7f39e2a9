#!/usr/bin/env bash
# One CSV from several runs of zevororeza_bench --zbench_csv: for every case,
# the median of the runs' library times, peer times and ratios, each taken
# on its own (a single run's figure for the 1M collections or the contended
# copies moves by more than the differences it is meant to show).
#
#   docs/perf/median.sh run1.csv run2.csv run3.csv ... >docs/perf/ratios.csv
set -euo pipefail
(($# >= 1)) || { echo "usage: median.sh RUN.csv..." >&2; exit 2; }
awk -F, '
    function median(s,    v, k, i, j, t) {
        k = split(s, v, " ")
        for (i = 2; i <= k; ++i) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
    }
    FNR == 1 { if (NR == 1) print; next }
    {
        key = $1 SUBSEP $2 SUBSEP $3
        if (!(key in lib)) order[++n] = key
        lib[key] = lib[key] " " $4; peer[key] = peer[key] " " $5; ratio[key] = ratio[key] " " $6
    }
    END {
        for (i = 1; i <= n; ++i) {
            split(order[i], f, SUBSEP)
            printf "%s,%s,%s,%.4f,%.4f,%.4f\n", f[1], f[2], f[3], median(lib[order[i]]), median(peer[order[i]]), median(ratio[order[i]])
        }
    }' "$@"
