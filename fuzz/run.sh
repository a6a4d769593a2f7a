#!/usr/bin/env bash
# Builds the fuzz harnesses with clang and runs each for SECONDS on its
# corpus (fuzz/corpus/NAME; new finds go to a scratch folder, the corpus in
# the repository stays as it is). Exits non-zero on the first finding.
#   fuzz/run.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-30}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$build"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for name in design_file options_file results_file listing number maa_file nec_deck yagiuda_file; do
  maxlen=65536
  [ "$name" = listing ] && maxlen=16384
  mkdir -p "$scratch/$name"
  echo "fuzzing $name for $seconds s"
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/${name}_fuzz" -max_total_time="$seconds" -max_len=$maxlen \
       -artifact_prefix="$build/${name}-" -print_final_stats=1 "$scratch/$name" "fuzz/corpus/$name" \
       > "$build/$name.log" 2>&1; then
    echo "finding in $name: see $build/$name.log and $build/${name}-*"
    tail -40 "$build/$name.log"
    status=1
  else
    grep -E "stat::number_of_executed_units" "$build/$name.log" | sed "s/^/  $name: /"
  fi
done
exit $status
