#!/usr/bin/env bash
# Whole-process start-up and run times, side by side: a Classic run of the
# 24-element example through elemira-cli, plain nec2c on the deck that
# export-nec writes for the same design, and the engine program's own
# start-up (trxnec2 in an empty folder, which only prints its usage).
# Median wall time of RUNS runs each, in milliseconds.
#   bench/whole_process.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/bin
runs=${2:-31}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
design=examples/long_yagi_2m_24el.yag
"$bin/elemira-cli" export-nec "$design" -o "$work/long.nec" > /dev/null
mkdir "$work/empty"

median_ms() {  # command...
    local times=() start end
    "$@" > /dev/null 2>&1 || true  # warm-up
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        "$@" > /dev/null 2>&1 || true
        end=$EPOCHREALTIME
        times+=("$(echo "($end - $start) * 1000" | bc -l)")
    done
    printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR] = $1} END {printf "%.2f", a[int((NR + 1) / 2)]}'
}

cli=$(median_ms "$bin/elemira-cli" basic "$design")
nec=$(median_ms nec2c -i "$work/long.nec" -o "$work/long.out")
engine=$(cd "$work/empty" && median_ms "$OLDPWD/$bin/trxnec2")
echo "elemira-cli basic (Classic, 24 elements): $cli ms"
echo "nec2c on the same design's deck:          $nec ms"
echo "trxnec2 start-up:                         $engine ms"
echo "CLI / nec2c: $(echo "$cli / $nec" | bc -l | cut -c1-6)   CLI / engine start-up: $(echo "$cli / $engine" | bc -l | cut -c1-6)"
