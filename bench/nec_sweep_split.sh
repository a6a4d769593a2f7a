#!/usr/bin/env bash
# The 51-point NEC-2 sweep of the 24-element 2 m beam (144 to 146 MHz, the
# FR card the sweep writes), whole-process wall times side by side: one
# plain nec2c on the deck, and the engine program trxnec2 solving it in
# slices on JOBS processors. Median of RUNS runs each, in seconds, and the
# ratio split / plain.
#   bench/nec_sweep_split.sh [BUILD_DIR] [RUNS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build}/bin")
runs=${2:-5}
jobs=${3:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
design=examples/long_yagi_2m_24el.yag
"$bin/elemira-cli" export-nec "$design" -o "$work/basic.nec" > /dev/null
# The single-frequency card of the exported deck becomes the sweep's.
sed 's/^FR .*/FR 0 51 0 0  144.  0.04\r/' "$work/basic.nec" > "$work/sweep.nec"
grep -q '^FR 0 51 ' "$work/sweep.nec"
mkdir "$work/plain" "$work/split"
cp "$work/sweep.nec" "$work/plain/sweep.nec"

seconds() {  # command...: its wall time
    local start end
    start=$EPOCHREALTIME
    "$@" > /dev/null 2>&1
    end=$EPOCHREALTIME
    echo "$end - $start" | bc -l
}

median() { sort -g | awk '{a[NR] = $1} END {printf "%.3f", a[int((NR + 1) / 2)]}'; }

plain_run() { (cd "$work/plain" && nec2c -i sweep.nec -o sweep.out); }
split_run() {
    cp "$work/sweep.nec" "$work/split/sxinfil.nec"
    (cd "$work/split" && ELEMIRA_ENGINE_JOBS=$jobs "$bin/trxnec2")
}

# The two take turns, so that a change in the machine's load falls on both.
plain_times=() split_times=()
for ((i = 0; i < runs; i++)); do
    plain_times+=("$(seconds plain_run)")
    split_times+=("$(seconds split_run)")
done
plain=$(printf '%s\n' "${plain_times[@]}" | median)
split=$(printf '%s\n' "${split_times[@]}" | median)
test -s "$work/split/sxOutfil.txt"
echo "nec2c, whole sweep in one process:      $plain s"
echo "trxnec2, $jobs slices side by side:        $split s"
echo "split / plain: $(echo "$split / $plain" | bc -l | cut -c1-5)"
