#!/bin/sh
# Window start against an empty window: from process start to the window's first paint under a
# virtual display, each program started RUNS times, alternately, and the medians printed.
#
#   bench/window_start_vs_empty.sh BUILD [RUNS] [OTHER-BUILD...]
#
# BUILD is a build folder (configured with -DQUANTORA_BENCHMARKS=ON) holding empty_window,
# window_start and the shipped database. Each OTHER-BUILD's window_start is started in the same
# rounds (for example a build of an earlier commit), so before and after are measured under the
# same load. Needs xvfb-run when no display is set.
set -eu

if [ -z "${DISPLAY:-}" ] && [ -z "${WINDOW_START_INNER:-}" ]; then
    WINDOW_START_INNER=1 exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi
unset QT_QPA_PLATFORM

build=$(cd "$1" && pwd)
runs=${2:-30}
shift
[ $# -gt 0 ] && shift
others="$*"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$build/default.dat" "$folder/"
[ -f "$build/default.aliases" ] && cp "$build/default.aliases" "$folder/"
# No tip of the day: it would open a second window.
printf '[general]\ntipbox=0\n' > "$folder/quantora.ini"

# Milliseconds from the start of the command to its end.
elapsed() {
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'
}

# One start of each before measuring: the first start fills the file cache.
"$build/empty_window" > /dev/null 2>&1
"$build/window_start" "$folder" > /dev/null 2>&1
for other in $others; do
    "$other/window_start" "$folder" > /dev/null 2>&1
done

: > "$folder/empty.times"
: > "$folder/window.times"
index=0
for other in $others; do
    index=$((index + 1))
    : > "$folder/other$index.times"
done
round=0
while [ $round -lt "$runs" ]; do
    round=$((round + 1))
    elapsed "$build/empty_window" >> "$folder/empty.times"
    elapsed "$build/window_start" "$folder" >> "$folder/window.times"
    index=0
    for other in $others; do
        index=$((index + 1))
        elapsed "$other/window_start" "$folder" >> "$folder/other$index.times"
    done
done

empty=$(median "$folder/empty.times")
window=$(median "$folder/window.times")
echo "runs per program: $runs (alternated)"
printf 'empty window         %8s ms\n' "$empty"
printf 'window_start         %8s ms   ratio %s\n' "$window" "$(echo "$window $empty" | awk '{ printf "%.2f", $1 / $2 }')"
index=0
for other in $others; do
    index=$((index + 1))
    m=$(median "$folder/other$index.times")
    printf 'window_start (%s) %8s ms   ratio %s\n' "$other" "$m" "$(echo "$m $empty" | awk '{ printf "%.2f", $1 / $2 }')"
done
