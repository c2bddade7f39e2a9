#!/usr/bin/env bash
# The ratio table of docs/performance.md, from one run's CSV:
#   docs/perf/table.sh docs/perf/ratios.csv
# Goal column: the ratio a case must not exceed, where one is set; a floor
# peer (a physical limit, no real alternative) has none.
set -euo pipefail
awk -F, '
    function goal(c) {
        if (c ~ /^create\/.*\/make_shared$/) return 1.10
        if (c ~ /^(vector|list)_(push|copy)\/.*_shared_ptr$/) return 1.05
        if (c ~ /^(vector|list)_iterate\/.*_shared_ptr$/) return 1.00
        if (c ~ /^string_map_copy\//) return 1.00
        if (c ~ /^handle_copy\/.*\/atomic_pair$/) return 1.05
        if (c ~ /^contended_copy\/8\/shared_atomic$/) return 1.25
        return 0
    }
    NR == 1 { print "| case | library ns/op | peer ns/op | ratio | goal |"; print "|---|---:|---:|---:|---|"; next }
    {
        g = goal($1)
        verdict = $1 ~ /_floor$/ ? "floor, no goal" : g == 0 ? "" : ($6 <= g ? sprintf("<= %.2f met", g) : sprintf("<= %.2f **missed by %.1f %%**", g, ($6 / g - 1) * 100))
        printf "| `%s` | %.1f | %.1f | %.3f | %s |\n", $1, $4, $5, $6, verdict
    }' "$1"
