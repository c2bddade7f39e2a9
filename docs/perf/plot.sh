#!/usr/bin/env bash
# Plots of one benchmark run, from the CSV that zevororeza_bench writes:
#
#   build/default/bench/zevororeza_bench --zbench_csv=docs/perf/ratios.csv
#   docs/perf/plot.sh docs/perf/ratios.csv docs/perf
#
# Writes collection_copy.png (cost per element by N), contended_copy.png
# (handle copies by thread count) and ratios.png (library against peers).
# Needs gnuplot (Debian: gnuplot-nox).
set -euo pipefail
csv="$1"; out="$2"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# collection copy, push and iterate: ns per element, library and peer, by N
for op in vector_copy list_copy vector_push list_push; do
    awk -F, -v op="$op" '$1 ~ "^" op "/.*_shared_ptr$" { printf "%s %.4f %.4f\n", $2, $4 / $2, $5 / $2 }' "$csv" >"$tmp/$op.dat"
done
# the best counted array and the bandwidth floor, as peers of the vector copy
awk -F, '$1 ~ /^vector_copy\/.*\/vector_intrusive_ptr$/ { printf "%s %.4f\n", $2, $5 / $2 }' "$csv" >"$tmp/intrusive_copy.dat"
awk -F, '$1 ~ /^vector_copy\/.*\/bytes_floor$/ { printf "%s %.4f\n", $2, $5 / $2 }' "$csv" >"$tmp/bytes_copy.dat"
# contended copies: ns per copy (per thread), by thread count
awk -F, '$1 ~ /^contended_copy\/.*shared_atomic$/ { print $3, $4, $5 }' "$csv" >"$tmp/atomic.dat"
awk -F, '$1 ~ /^contended_copy\/.*shared_ptr$/ { print $3, $4, $5 }' "$csv" >"$tmp/shared.dat"
# every ratio, one bar per case
awk -F, 'NR > 1 { print NR - 2, $6, $1 }' "$csv" >"$tmp/ratios.dat"
rows=$(wc -l <"$tmp/ratios.dat")

gnuplot <<GP
set terminal pngcairo noenhanced size 1000,600 font "DejaVu Sans,11"
set grid
set key top left

set output "$out/collection_copy.png"
set title "Collections: cost per element by size (lower is better)"
set logscale x 2
set logscale y 2
set xlabel "elements N"
set ylabel "ns per element"
set format x "%.0f"
set xtics ("16" 16, "1024" 1024, "65536" 65536, "1M" 1048576)
set xrange [12:1400000]
plot "$tmp/vector_copy.dat" using 1:2 with linespoints lw 2 pt 7 title "CIMTextMessageVector copy", \
     "$tmp/vector_copy.dat" using 1:3 with linespoints lw 2 pt 6 dt 2 title "vector<shared_ptr> copy (heap-owned)", \
     "$tmp/list_copy.dat" using 1:2 with linespoints lw 2 pt 5 title "CIMTextMessageList copy", \
     "$tmp/list_copy.dat" using 1:3 with linespoints lw 2 pt 4 dt 2 title "list<shared_ptr> copy (heap-owned)", \
     "$tmp/vector_push.dat" using 1:2 with linespoints lw 2 pt 9 lc rgb "#c08000" title "CIMTextMessageVector push_back", \
     "$tmp/vector_push.dat" using 1:3 with linespoints lw 2 pt 8 dt 2 title "vector<shared_ptr> push_back", \
     "$tmp/intrusive_copy.dat" using 1:2 with linespoints lw 1 pt 3 dt 3 title "vector<intrusive_ptr> copy (8-byte elements)", \
     "$tmp/bytes_copy.dat" using 1:2 with linespoints lw 1 pt 1 dt 4 lc rgb "black" title "bytes of the array copied (floor)"

set output "$out/contended_copy.png"
set title "One handle copied and dropped by every thread at once (lower is better)"
unset logscale
set logscale x 2
set logscale y 2
set format x "%g"
set xlabel "threads"
set ylabel "ns per copy+drop, per thread"
set xtics ("1" 1, "2" 2, "4" 4, "8" 8)
set xrange [0.9:9]
plot "$tmp/atomic.dat" using 1:2 with linespoints lw 2 pt 7 title "CGroupDataPtr (library)", \
     "$tmp/atomic.dat" using 1:3 with linespoints lw 2 pt 6 dt 2 title "raw shared atomic pair", \
     "$tmp/shared.dat" using 1:2 with linespoints lw 2 pt 5 title "CGroupDataPtr (library), paired with shared_ptr", \
     "$tmp/shared.dat" using 1:3 with linespoints lw 2 pt 4 dt 3 title "std::shared_ptr"

set output "$out/ratios.png"
set terminal pngcairo noenhanced size 1000,$((rows * 16 + 120)) font "DejaVu Sans,9"
set title "Library time / peer time, median of interleaved slices (lower is better; 1 = equal)"
unset logscale
set xtics autofreq
set format x "%g"
set xlabel "ratio"
unset ylabel
set yrange [-1:$rows]
set xrange [0:*]
set ytics nomirror
set key off
set style fill solid 0.6
set arrow from 1, graph 0 to 1, graph 1 nohead lw 2 lc rgb "red"
plot "$tmp/ratios.dat" using (\$2 / 2):1:(\$2 / 2):(0.35):ytic(3) with boxxyerror lc rgb "#3060a0"
GP
echo "plots written to $out"
